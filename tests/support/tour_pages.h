#pragma once

// The pages of a shipped tour file as the tour window shows them, and whether each page fits
// the window's boxes, measured in the window's own fonts. Every edition of the tour is held
// to the same boxes, so they are measured in one place.

#include "canvas/canvas.h"
#include "errors/app_error.h"
#include "tour/comma_text.h"
#include "tour/page_reader.h"
#include "tour/tour_file.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdint>

namespace tour_pages {

// The boxes of the tour window that page contents go into.
inline constexpr int kTextWidth = 473;
inline constexpr int kTextHeight = 161;
inline constexpr int kTitleWidth = 441;
inline constexpr int kGroupWidth = 249;
inline constexpr int kGroupHeight = 121;
// One radio button's row; the frame and margins the group adds below its caption; the room
// a button's indicator and the frame take beside its text. A fifth answer already squeezes
// the rows below the font's height.
inline constexpr int kAnswerRow = 20;
inline constexpr int kGroupFrame = 10;
inline constexpr int kAnswerIndent = 30;
// The room the group box keeps beside its caption.
inline constexpr int kCaptionIndent = 16;

struct PageContent {
    QString title;
    QStringList lines;
    bool hasQuestion = false;
    QString question;
    QStringList answers;
    std::int32_t correct = -1;
    QStringList pictures;
    std::int32_t action = -1;
};

class ContentSink final : public PageSink {
public:
    explicit ContentSink(PageContent& page) : page_(page) {}
    void title(const QString& text) override { page_.title = text; }
    void textLines(const QStringList& lines) override { page_.lines = lines; }
    void noQuestion() override {}
    void question(const QString& text) override {
        page_.hasQuestion = true;
        page_.question = text;
    }
    void answer(const QString& text) override { page_.answers << text; }
    void correctAnswer(std::int32_t index) override { page_.correct = index; }
    void noPicture() override {}
    void picture(const QString& fileName) override { page_.pictures << fileName; }
    void action(std::int32_t code) override { page_.action = code; }

private:
    PageContent& page_;
};

// One page line read the way the tour window reads it; throws AppError where the window
// would stop with an error.
inline PageContent readPage(const QString& line, int index) {
    PageContent page;
    ContentSink sink(page);
    readTourPage(splitCommaText(line), index, sink);
    return page;
}

// The pages of a tour file; none when it cannot be read or has no valid header.
inline QStringList readPages(const QString& fileName) {
    try {
        QStringList lines = readTourLines(fileName);
        return takePages(lines) == TourLoad::Pages ? lines : QStringList{};
    } catch (const AppError& e) {
        qWarning("%s", qPrintable(e.message()));
        return {};
    }
}

// What a label shows of a text with accelerator marks: "&&" is one ampersand, a single
// one vanishes and leaves the character after it.
inline QString shownText(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            ++i;
            if (i >= text.size()) {
                break;
            }
        }
        shown += text[i];
    }
    return shown;
}

inline QFont titleFont() {
    QFont bold = dialogFont();
    bold.setPixelSize(13);
    bold.setBold(true);
    return bold;
}

// Every box the page overflows, one message each; empty when the whole page fits.
inline QStringList overflows(const PageContent& page) {
    QStringList problems;
    const QFontMetrics text(dialogFont());
    const QString shown = shownText(page.lines.join(QLatin1Char('\n')));
    const QRect box = text.boundingRect(QRect(0, 0, kTextWidth, 100000), Qt::TextWordWrap, shown);
    if (box.height() > kTextHeight) {
        problems << QStringLiteral("text is %1 px high").arg(box.height());
    }

    const int titleWidth = QFontMetrics(titleFont()).horizontalAdvance(shownText(page.title));
    if (titleWidth > kTitleWidth) {
        problems << QStringLiteral("title is %1 px wide").arg(titleWidth);
    }

    if (page.hasQuestion) {
        const int height = text.height() + kGroupFrame + kAnswerRow * int(page.answers.size());
        if (height > kGroupHeight) {
            problems << QStringLiteral("answer group needs %1 px").arg(height);
        }
        const int captionWidth = text.horizontalAdvance(shownText(page.question));
        if (captionWidth + kCaptionIndent > kGroupWidth) {
            problems << QStringLiteral("question is %1 px wide").arg(captionWidth);
        }
        for (const QString& answer : page.answers) {
            const int width = text.horizontalAdvance(shownText(answer));
            if (width + kAnswerIndent > kGroupWidth) {
                problems << QStringLiteral("'%1' is %2 px wide").arg(answer).arg(width);
            }
        }
    }
    return problems;
}

} // namespace tour_pages
