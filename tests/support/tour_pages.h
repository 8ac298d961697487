#pragma once

// The pages of a shipped tour file as the tour window reads them, and the checks every
// edition of the tour is held to: questions that do not give their answer away, and texts
// that speak only of what the page stages. Whether a page fits the window is checked on the
// real window, in test_tour_layout.

#include "errors/app_error.h"
#include "tour/comma_text.h"
#include "tour/page_actions.h"
#include "tour/page_reader.h"
#include "tour/tour_file.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace tour_pages {

struct PageContent {
    QString title;
    QStringList lines;
    bool hasQuestion = false;
    QString question;
    QStringList answers;
    std::int32_t correct = -1;
    QStringList explanations; // one per answer, in the answers' order; empty for none
    QStringList pictures;
    std::int32_t action = -1;
    std::optional<GazeStaging> gaze; // a free-gaze page's F and H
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
    void explanations(const QStringList& texts) override { page_.explanations = texts; }
    void noPicture() override {}
    void picture(const QString& fileName) override { page_.pictures << fileName; }
    void freeGaze(const GazeStaging& gaze) override { page_.gaze = gaze; }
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

// ------------------------------------------------------------------ give-aways
// A question should make students apply what a page taught, so the page must not state its
// answer. The words of the answers are compared with each sentence of the page: a sentence
// gives the answer away when it holds most of the words that only the right answer has and
// none of the words that only a wrong answer has (a sentence naming every choice, such as the
// key to the disparity bar's colours, tells nothing).

// Words too common to tell answers apart; words shorter than three letters never count.
inline const QSet<QString>& commonWords() {
    static const QSet<QString> words{
        // German
        "der", "die", "das", "den", "dem", "des", "ein", "eine", "einer", "eines", "einem", "und",
        "oder", "mit", "von", "vom", "zum", "zur", "hin", "auf", "aus", "bei", "ist", "sind", "nur",
        "noch", "wie", "als", "sie", "sich", "beide", "beiden", "etwa",
        // English
        "the", "and", "for", "its", "one", "with", "from", "that", "this", "are", "was", "all",
        "but", "both", "about", "only", "them", "they", "there", "than", "into", "onto"};
    return words;
}

// A word cut to its stem: the commonest endings of both languages go, so "bulges" meets
// "bulging" and "ungekreuzter" meets "ungekreuzte".
inline QString wordStem(const QString& word) {
    static const char* const endings[] = {"ungen", "ung", "ing", "en", "er",
                                          "es",    "ed",  "em",  "e",  "s"};
    for (const char* ending : endings) {
        const QLatin1String e(ending);
        if (word.endsWith(e) && word.size() - e.size() >= 3) {
            return word.chopped(e.size());
        }
    }
    return word;
}

// The stems of a text's words that may tell answers apart: lower case, letters and digits
// only, common and very short words left out.
inline QStringList answerStems(const QString& text) {
    static const QRegularExpression nonWord(QStringLiteral("[^\\w]+"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    QStringList stems;
    for (const QString& word : text.toLower().split(nonWord, Qt::SkipEmptyParts)) {
        if (word.size() >= 3 && !commonWords().contains(word)) {
            stems << wordStem(word);
        }
    }
    return stems;
}

// Two stems are one word, also a German participle and its verb ("gewölbt", "wölbt").
inline bool sameStem(const QString& a, const QString& b) {
    const QLatin1String ge("ge");
    return a == b || ge + a == b || ge + b == a;
}

inline bool holdsStem(const QStringList& stems, const QString& stem) {
    return std::any_of(stems.begin(), stems.end(),
                       [&](const QString& s) { return sameStem(s, stem); });
}

// The stems of answer `index` that no other answer of the question has.
inline QStringList ownStems(const PageContent& page, qsizetype index) {
    QStringList others;
    for (qsizetype i = 0; i < page.answers.size(); ++i) {
        if (i != index) {
            others << answerStems(page.answers[i]);
        }
    }
    QStringList own;
    for (const QString& stem : answerStems(page.answers[index])) {
        if (!holdsStem(others, stem)) {
            own << stem;
        }
    }
    return own;
}

// The sentences of a page's text.
inline QStringList sentences(const QStringList& lines) {
    static const QRegularExpression end(QStringLiteral("(?<=[.!?])\\s+"));
    QStringList all;
    for (const QString& line : lines) {
        all << line.split(end, Qt::SkipEmptyParts);
    }
    return all;
}

// The first sentence of `lines` that gives away the right answer of `page`'s question;
// empty when none does, or when the right answer has no words of its own to give away.
inline QString givenAway(const PageContent& page, const QStringList& lines) {
    if (!page.hasQuestion || page.correct < 0 || page.correct >= page.answers.size()) {
        return {};
    }
    const QStringList right = ownStems(page, page.correct);
    if (right.isEmpty()) {
        return {};
    }
    for (const QString& sentence : sentences(lines)) {
        const QStringList stems = answerStems(sentence);
        const auto found = std::count_if(right.begin(), right.end(),
                                         [&](const QString& s) { return holdsStem(stems, s); });
        if (found * 3 < right.size() * 2) {
            continue;
        }
        bool namesWrongAnswer = false;
        for (qsizetype i = 0; i < page.answers.size() && !namesWrongAnswer; ++i) {
            if (i == page.correct) {
                continue;
            }
            const QStringList wrong = ownStems(page, i);
            namesWrongAnswer = std::any_of(wrong.begin(), wrong.end(),
                                           [&](const QString& s) { return holdsStem(stems, s); });
        }
        if (!namesWrongAnswer) {
            return sentence;
        }
    }
    return {};
}

// How often the right answer stands among the answers, compared without case and spacing.
inline int rightAnswerCount(const PageContent& page) {
    if (page.correct < 0 || page.correct >= page.answers.size()) {
        return 0;
    }
    const auto key = [](const QString& s) { return s.simplified().toLower(); };
    const QString right = key(page.answers[page.correct]);
    return int(std::count_if(page.answers.begin(), page.answers.end(),
                             [&](const QString& a) { return key(a) == right; }));
}

// What is wrong with a page's question: a right answer that does not stand exactly once
// among the answers, or a sentence of this page or the one before that states it.
inline QStringList questionProblems(const PageContent& page, const PageContent& previous) {
    if (!page.hasQuestion) {
        return {};
    }
    QStringList problems;
    if (const int count = rightAnswerCount(page); count != 1) {
        problems << QStringLiteral("the right answer stands %1 times").arg(count);
    }
    if (const QString here = givenAway(page, page.lines); !here.isEmpty()) {
        problems << QStringLiteral("this page says: ") + here;
    }
    if (const QString before = givenAway(page, previous.lines); !before.isEmpty()) {
        problems << QStringLiteral("the page before says: ") + before;
    }
    return problems;
}

// What is wrong with the explanations of a page's question: a wrong answer that has none,
// or one that tells the right answer, in its very words or in a sentence holding most of
// the words only the right answer has. Unlike the page's text, an explanation is not let
// off for naming its own wrong answer: it always does. The right answer's own
// explanation, a confirmation, may say anything.
inline QStringList explanationProblems(const PageContent& page) {
    if (!page.hasQuestion || page.correct < 0 || page.correct >= page.answers.size()) {
        return {};
    }
    QStringList problems;
    const QString right = page.answers[page.correct].simplified();
    const QStringList own = ownStems(page, page.correct);
    for (qsizetype i = 0; i < page.answers.size(); ++i) {
        if (i == page.correct) {
            continue;
        }
        const QString text = page.explanations.value(i).simplified();
        if (text.isEmpty()) {
            problems << QStringLiteral("answer %1 has no explanation").arg(i + 1);
            continue;
        }
        if (text.contains(right, Qt::CaseInsensitive)) {
            problems
                << QStringLiteral("the explanation of answer %1 says: %2").arg(i + 1).arg(right);
            continue;
        }
        if (own.isEmpty()) {
            continue;
        }
        for (const QString& sentence : sentences({text})) {
            const QStringList stems = answerStems(sentence);
            const auto found = std::count_if(own.begin(), own.end(),
                                             [&](const QString& s) { return holdsStem(stems, s); });
            if (found * 3 >= own.size() * 2) {
                problems << QStringLiteral("the explanation of answer %1 says: %2")
                                .arg(i + 1)
                                .arg(sentence);
                break;
            }
        }
    }
    return problems;
}

// ------------------------------------------------------------------ staging
// What a page's text says the workspace shows, and what its action code must stage for that
// to be true.
struct StagingRule {
    QString phrase; // found in the page's text, without regard to case
    const char* what;
    std::function<bool(const PageAction&)> holds;
};

inline bool stagesMode(const PageAction& action, StageMode mode) {
    return std::any_of(action.steps.begin(), action.steps.end(), [&](const PageStep& step) {
        return step.kind == PageStep::Kind::Mode && step.mode == mode;
    });
}

inline bool stagesFigure(const PageAction& action, StageFigure figure) {
    return std::any_of(action.steps.begin(), action.steps.end(), [&](const PageStep& step) {
        return step.kind == PageStep::Kind::Figure && step.figure == figure;
    });
}

// Every rule whose phrase the page's text holds but whose staging the page lacks.
inline QStringList stagingProblems(const PageContent& page, const QList<StagingRule>& rules) {
    const PageAction* action = pageAction(page.action);
    if (action == nullptr) {
        return {QStringLiteral("no action %1").arg(page.action)};
    }
    const QString text = page.lines.join(QLatin1Char(' ')).simplified();
    QStringList problems;
    for (const StagingRule& rule : rules) {
        if (text.contains(rule.phrase, Qt::CaseInsensitive) && !rule.holds(*action)) {
            problems << QStringLiteral("\"%1\" but %2 is not staged")
                            .arg(rule.phrase, QLatin1String(rule.what));
        }
    }
    return problems;
}

} // namespace tour_pages
