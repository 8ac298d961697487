// The tour we ship, page by page: every page reads, stages a known action, asks answerable
// questions, names pictures that exist and fits the tour window's boxes, measured in the
// window's own fonts.

#include "canvas/canvas.h"
#include "errors/app_error.h"
#include "tour/comma_text.h"
#include "tour/page_reader.h"
#include "tour/tour_file.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QStringDecoder>
#include <QtTest>

namespace {

// The boxes of the tour window that page contents go into.
constexpr int kTextWidth = 473;
constexpr int kTextHeight = 161;
constexpr int kTitleWidth = 441;
constexpr int kGroupWidth = 249;
constexpr int kGroupHeight = 121;
// One radio button's row; the frame and margins the group adds below its caption; the room
// a button's indicator and the frame take beside its text. A fifth answer already squeezes
// the rows below the font's height.
constexpr int kAnswerRow = 20;
constexpr int kGroupFrame = 10;
constexpr int kAnswerIndent = 30;
// The room the group box keeps beside its caption.
constexpr int kCaptionIndent = 16;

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

// What a label shows of a text with accelerator marks: "&&" is one ampersand, a single
// one vanishes and leaves the character after it.
QString shownText(const QString& text) {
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

QString dataPath(const QString& name) {
    return QStringLiteral(DUOCULA_DATA_DIR "/") + name;
}

// The pages of the shipped file; none when it cannot be read or has no valid header.
QStringList shippedPages() {
    try {
        QStringList lines = readTourLines(dataPath(QStringLiteral("tour.dat")));
        return takePages(lines) == TourLoad::Pages ? lines : QStringList{};
    } catch (const AppError& e) {
        qWarning("%s", qPrintable(e.message()));
        return {};
    }
}

QFont titleFont() {
    QFont bold = dialogFont();
    bold.setPixelSize(13);
    bold.setBold(true);
    return bold;
}

} // namespace

class ShippedTourTest : public QObject {
    Q_OBJECT
private slots:
    // Written as the program reads it: Windows-1252, not UTF-8, and CR LF after every line.
    void fileEncoding() {
        QFile file(dataPath(QStringLiteral("tour.dat")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("Tourdata\r\n"));
        QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
        QCOMPARE(bytes.count("\r\n"), bytes.count('\r'));
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString asUtf8 = utf8(bytes);
        Q_UNUSED(asUtf8)
        QVERIFY2(utf8.hasError(), "tour.dat holds UTF-8; the program reads Windows-1252");
        QVERIFY(!decodeWindows1252(bytes).contains(QChar(u'\u00C3'))); // UTF-8 read as 1252
    }

    void pages_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("index");
        const QStringList pages = shippedPages();
        QVERIFY(!pages.isEmpty());
        for (int i = 0; i < pages.size(); ++i) {
            const QStringList fields = splitCommaText(pages[i]);
            const QString name = fields.isEmpty() ? QString() : fields.constFirst();
            QTest::addRow("%d %s", i + 1, qPrintable(name)) << pages[i] << i;
        }
    }
    void pages() {
        QFETCH(QString, line);
        QFETCH(int, index);
        PageContent page;
        ContentSink sink(page);
        try {
            readTourPage(splitCommaText(line), index, sink);
        } catch (const AppError& e) {
            QFAIL(qPrintable(e.message()));
        }

        QVERIFY2(page.action >= 0 && page.action <= 7, qPrintable(QString::number(page.action)));
        if (page.hasQuestion) {
            QVERIFY(!page.answers.isEmpty());
            QVERIFY2(page.correct >= 0 && page.correct < page.answers.size(),
                     qPrintable(QString::number(page.correct)));
        }
        for (const QString& picture : page.pictures) {
            QVERIFY2(QFileInfo(dataPath(picture)).isFile(), qPrintable(picture));
        }

        const QFontMetrics text(dialogFont());
        const QString shown = shownText(page.lines.join(QLatin1Char('\n')));
        const QRect box =
            text.boundingRect(QRect(0, 0, kTextWidth, 100000), Qt::TextWordWrap, shown);
        QVERIFY2(box.height() <= kTextHeight,
                 qPrintable(QStringLiteral("text is %1 px high").arg(box.height())));

        const int titleWidth = QFontMetrics(titleFont()).horizontalAdvance(shownText(page.title));
        QVERIFY2(titleWidth <= kTitleWidth,
                 qPrintable(QStringLiteral("title is %1 px wide").arg(titleWidth)));

        if (page.hasQuestion) {
            const int height = text.height() + kGroupFrame + kAnswerRow * int(page.answers.size());
            QVERIFY2(height <= kGroupHeight,
                     qPrintable(QStringLiteral("answer group needs %1 px").arg(height)));
            const int captionWidth = text.horizontalAdvance(shownText(page.question));
            QVERIFY2(captionWidth + kCaptionIndent <= kGroupWidth,
                     qPrintable(QStringLiteral("question is %1 px wide").arg(captionWidth)));
            for (const QString& answer : page.answers) {
                const int width = text.horizontalAdvance(shownText(answer));
                QVERIFY2(width + kAnswerIndent <= kGroupWidth,
                         qPrintable(QStringLiteral("'%1' is %2 px wide").arg(answer).arg(width)));
            }
        }
    }
};

QTEST_MAIN(ShippedTourTest)
#include "test_shipped_tour.moc"
