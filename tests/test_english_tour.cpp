// The English tour against the German one, page by page: the same pages in the same order
// with the same staging, pictures, questions and correct answers, and every text translated
// (test_tour_layout shows each page on the real window). Its questions, like the German
// ones, are not answered by their own page or the one before, and its texts describe the
// workspace each page stages.

#include "errors/app_error.h"
#include "support/tour_pages.h"
#include "tour/comma_text.h"
#include "tour/tour_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace tour_pages;

namespace {

QString dataPath(const QString& name) {
    return QStringLiteral(DUOCULA_DATA_DIR "/") + name;
}

QStringList germanPages() {
    return readPages(dataPath(QStringLiteral("tour.dat")));
}

QStringList englishPages() {
    return readPages(dataPath(QStringLiteral("tour_en.dat")));
}

// Proper names that keep their umlaut in English.
const QStringList kNamesWithUmlauts = {QStringLiteral("Vieth-Müller")};

// A German letter that no English word has: a passage left untranslated shows one sooner or
// later.
bool hasGermanLetter(QString text) {
    for (const QString& name : kNamesWithUmlauts) {
        text.remove(name);
    }
    static const QRegularExpression german(QStringLiteral("[äöüÄÖÜß]"));
    return text.contains(german);
}

// Every text a page shows, each named for the failure message.
QList<QPair<QString, QString>> shownTexts(const PageContent& page) {
    QList<QPair<QString, QString>> texts{{QStringLiteral("title"), page.title}};
    for (qsizetype i = 0; i < page.lines.size(); ++i) {
        texts.append({QStringLiteral("text line %1").arg(i + 1), page.lines[i]});
    }
    if (page.hasQuestion) {
        texts.append({QStringLiteral("question"), page.question});
    }
    for (qsizetype i = 0; i < page.answers.size(); ++i) {
        texts.append({QStringLiteral("answer %1").arg(i + 1), page.answers[i]});
    }
    for (qsizetype i = 0; i < page.explanations.size(); ++i) {
        texts.append({QStringLiteral("explanation %1").arg(i + 1), page.explanations[i]});
    }
    return texts;
}

// What the English texts say about the workspace, and what must be staged for it.
QList<StagingRule> stagingRules() {
    const auto none = [](const PageAction& a) {
        return stagesMode(a, StageMode::None) && a.steps.size() == 1;
    };
    return {
        {QStringLiteral("stays empty"), "an empty workspace", none},
        {QStringLiteral("is empty again"), "an empty workspace", none},
        {QStringLiteral("black circle"), "the theoretical horopter",
         [](const PageAction& a) { return stagesFigure(a, StageFigure::TheoreticalHoropter); }},
        {QStringLiteral("dash-dotted line"), "the empirical horopter",
         [](const PageAction& a) { return stagesFigure(a, StageFigure::EmpiricalHoropter); }},
        {QStringLiteral("silver"), "Panum's area",
         [](const PageAction& a) { return stagesFigure(a, StageFigure::PanumArea); }},
        {QStringLiteral("skittles"), "the fusion mode",
         [](const PageAction& a) { return stagesMode(a, StageMode::Fusion); }},
        {QStringLiteral("markers"), "the projection",
         [](const PageAction& a) { return a.projection == true; }},
        {QStringLiteral("the bar"), "the disparity bar",
         [](const PageAction& a) { return a.disparity == true; }},
        {QStringLiteral("trace is off"), "the trace switched off",
         [](const PageAction& a) { return a.trace == false; }},
        {QStringLiteral("trace is still switched on"), "the trace",
         [](const PageAction& a) { return a.trace == true; }},
        {QStringLiteral("blue dot"), "the trace",
         [](const PageAction& a) { return a.trace == true; }},
        {QStringLiteral("square"), "the stereogram mode",
         [](const PageAction& a) { return stagesMode(a, StageMode::Stereo); }},
        {QStringLiteral("horizontal line on the workspace"), "the autostereogram mode",
         [](const PageAction& a) { return stagesMode(a, StageMode::Autostereo); }},
    };
}

// One row per German page, with the English line at the same place (empty when the English
// tour is shorter, which the row then reports).
void addPageRows() {
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    QTest::addColumn<int>("index");
    const QStringList german = germanPages();
    const QStringList english = englishPages();
    QVERIFY(!german.isEmpty());
    for (int i = 0; i < german.size(); ++i) {
        const QStringList fields = splitCommaText(german[i]);
        const QString name = fields.isEmpty() ? QString() : fields.constFirst();
        QTest::addRow("%d %s", i + 1, qPrintable(name)) << german[i] << english.value(i) << i;
    }
}

} // namespace

class EnglishTourTest : public QObject {
    Q_OBJECT
private slots:
    // Written as the program reads it, Windows-1252 with CR LF, and as long as the German
    // tour. A file saved as UTF-8 shows up as the two-character sequences UTF-8 makes of
    // curly quotes, dashes and accented letters when read as Windows-1252.
    void fileFormat() {
        QFile file(dataPath(QStringLiteral("tour_en.dat")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("Tourdata\r\n"));
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
        QCOMPARE(bytes.count("\r\n"), bytes.count('\r'));
        const QString text = decodeWindows1252(bytes);
        QVERIFY2(!text.contains(QChar(u'\u00C3')) && !text.contains(QStringLiteral("â€")),
                 "tour_en.dat holds UTF-8; the program reads Windows-1252");

        const QStringList english = englishPages();
        QVERIFY(!english.isEmpty());
        QCOMPARE(english.size(), germanPages().size());
    }

    // What the translation must not change: the staging, the pictures, the shape of the
    // question and where its correct answer sits. Then every text the German page shows is
    // there in English, and no German is left in it.
    void pagesMatchGerman_data() { addPageRows(); }
    void pagesMatchGerman() {
        QFETCH(QString, german);
        QFETCH(QString, english);
        QFETCH(int, index);
        QVERIFY2(!english.isEmpty(), "the English tour has no such page");
        PageContent de;
        PageContent en;
        try {
            de = readPage(german, index);
        } catch (const AppError& e) {
            QFAIL(qPrintable(QStringLiteral("tour.dat: ") + e.message()));
        }
        try {
            en = readPage(english, index);
        } catch (const AppError& e) {
            QFAIL(qPrintable(QStringLiteral("tour_en.dat: ") + e.message()));
        }

        QCOMPARE(en.action, de.action);
        QCOMPARE(en.pictures, de.pictures);
        QCOMPARE(en.hasQuestion, de.hasQuestion);
        QCOMPARE(en.answers.size(), de.answers.size());
        QCOMPARE(en.correct, de.correct);

        // A text the German page shows may not be blank in English; the text lines are held
        // to this one by one, so a paragraph left out shows as well.
        const auto blank = [](const QString& text) { return text.trimmed().isEmpty(); };
        QVERIFY2(blank(de.title) || !blank(en.title), "title");
        for (qsizetype i = 0; i < de.lines.size(); ++i) {
            QVERIFY2(blank(de.lines[i]) || !blank(en.lines.value(i)),
                     qPrintable(QStringLiteral("text line %1").arg(i + 1)));
        }
        QVERIFY2(blank(de.question) || !blank(en.question), "question");
        for (qsizetype i = 0; i < de.answers.size(); ++i) {
            QVERIFY2(blank(de.answers[i]) || !blank(en.answers[i]),
                     qPrintable(QStringLiteral("answer %1").arg(i + 1)));
            QVERIFY2(blank(de.explanations.value(i)) || !blank(en.explanations.value(i)),
                     qPrintable(QStringLiteral("explanation %1").arg(i + 1)));
        }

        for (const auto& [what, text] : shownTexts(en)) {
            QVERIFY2(!hasGermanLetter(text), qPrintable(what + QStringLiteral(": ") + text));
        }
    }

    // The English questions hold to the German rules: one right answer, not given away by
    // the page or the one before, and every wrong one explained without telling it; and the
    // texts speak only of what the page stages.
    void pagesTeach_data() { addPageRows(); }
    void pagesTeach() {
        QFETCH(QString, english);
        QFETCH(int, index);
        const QStringList pages = englishPages();
        QVERIFY2(!english.isEmpty(), "the English tour has no such page");
        PageContent page;
        PageContent previous;
        try {
            page = readPage(english, index);
            if (index > 0) {
                previous = readPage(pages.value(index - 1), index - 1);
            }
        } catch (const AppError& e) {
            QFAIL(qPrintable(e.message()));
        }
        const QStringList problems = questionProblems(page, previous) + explanationProblems(page) +
                                     stagingProblems(page, stagingRules());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(EnglishTourTest)
#include "test_english_tour.moc"
