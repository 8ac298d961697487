// The tour we ship, page by page: every page reads, stages a known action, asks answerable
// questions and names pictures that exist (test_tour_layout shows each on the real window).
// Its questions have one right answer that neither the page nor the page before states, and
// the workspace shows what each page's text says it shows.

#include "errors/app_error.h"
#include "support/tour_pages.h"
#include "tour/comma_text.h"
#include "tour/tour_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtTest>

using namespace tour_pages;

namespace {

QString dataPath(const QString& name) {
    return QStringLiteral(DUOCULA_DATA_DIR "/") + name;
}

// The pages of the shipped file; none when it cannot be read or has no valid header.
QStringList shippedPages() {
    return readPages(dataPath(QStringLiteral("tour.dat")));
}

// What the German texts say about the workspace, and what must be staged for it.
QList<StagingRule> stagingRules() {
    const auto none = [](const PageAction& a) {
        return stagesMode(a, StageMode::None) && a.steps.size() == 1;
    };
    return {
        {QStringLiteral("bleibt sie noch leer"), "an empty workspace", none},
        {QStringLiteral("bleibt hier noch leer"), "an empty workspace", none},
        {QStringLiteral("bleibt hier leer"), "an empty workspace", none},
        {QStringLiteral("bleibt auf dieser Seite leer"), "an empty workspace", none},
        {QStringLiteral("ist wieder leer"), "an empty workspace", none},
        {QStringLiteral("schwarze Kreislinie"), "the theoretical horopter",
         [](const PageAction& a) { return stagesFigure(a, StageFigure::TheoreticalHoropter); }},
        {QStringLiteral("strichpunktierte Linie"), "the empirical horopter",
         [](const PageAction& a) { return stagesFigure(a, StageFigure::EmpiricalHoropter); }},
        {QStringLiteral("silberne"), "Panum's area",
         [](const PageAction& a) { return stagesFigure(a, StageFigure::PanumArea); }},
        {QStringLiteral("Kegel"), "the fusion mode",
         [](const PageAction& a) { return stagesMode(a, StageMode::Fusion); }},
        {QStringLiteral("Marken"), "the projection",
         [](const PageAction& a) { return a.projection == true; }},
        {QStringLiteral("Balken"), "the disparity bar",
         [](const PageAction& a) { return a.disparity == true; }},
        {QStringLiteral("Spur ist aus"), "the trace switched off",
         [](const PageAction& a) { return a.trace == false; }},
        {QStringLiteral("Spur ist weiter eingeschaltet"), "the trace",
         [](const PageAction& a) { return a.trace == true; }},
        {QStringLiteral("blauer Punkt"), "the trace",
         [](const PageAction& a) { return a.trace == true; }},
        {QStringLiteral("Quadrat"), "the stereogram mode",
         [](const PageAction& a) { return stagesMode(a, StageMode::Stereo); }},
        {QStringLiteral("waagerechte Linie auf der Arbeitsfläche"), "the autostereogram mode",
         [](const PageAction& a) { return stagesMode(a, StageMode::Autostereo); }},
        {QStringLiteral("maßstäblich"), "the free gaze",
         [](const PageAction& a) { return a.freeGaze; }},
    };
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
        try {
            page = readPage(line, index);
        } catch (const AppError& e) {
            QFAIL(qPrintable(e.message()));
        }

        QVERIFY2(pageAction(page.action) != nullptr, qPrintable(QString::number(page.action)));
        if (page.hasQuestion) {
            QVERIFY(!page.answers.isEmpty());
            QVERIFY2(page.correct >= 0 && page.correct < page.answers.size(),
                     qPrintable(QString::number(page.correct)));
        }
        for (const QString& picture : page.pictures) {
            QVERIFY2(QFileInfo(dataPath(picture)).isFile(), qPrintable(picture));
        }

        const QStringList staging = stagingProblems(page, stagingRules());
        QVERIFY2(staging.isEmpty(), qPrintable(staging.join(QStringLiteral("; "))));

        // A free-gaze page says where F stands, and with which deviation where it names one.
        if (page.gaze) {
            const QString text = page.lines.join(QLatin1Char(' '));
            const QLocale german(QLocale::German);
            const QString distance =
                german.toString(page.gaze->fixationMm / 10.0) + QStringLiteral("\u00a0cm");
            QVERIFY2(text.contains(QStringLiteral("F steht in ") + distance) ||
                         text.contains(QStringLiteral("F in ") + distance) ||
                         text.contains(QStringLiteral("In ") + distance),
                     qPrintable(distance));
            if (text.contains(QStringLiteral("H\u00a0=\u00a0"))) {
                QVERIFY(text.contains(QStringLiteral("H\u00a0=\u00a0") +
                                      german.toString(page.gaze->heringHillebrand)));
            }
        }
    }

    // A question asks students to apply what came before: its right answer stands once among
    // the answers, and neither its own page nor the page before says it.
    void questions_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("index");
        const QStringList pages = shippedPages();
        QVERIFY(!pages.isEmpty());
        for (int i = 0; i < pages.size(); ++i) {
            const QStringList fields = splitCommaText(pages[i]);
            const QString name = fields.isEmpty() ? QString() : fields.constFirst();
            QTest::addRow("%d %s", i + 1, qPrintable(name))
                << pages[i] << (i > 0 ? pages[i - 1] : QString()) << i;
        }
    }
    void questions() {
        QFETCH(QString, line);
        QFETCH(QString, before);
        QFETCH(int, index);
        PageContent page;
        PageContent previous;
        try {
            page = readPage(line, index);
            if (!before.isEmpty()) {
                previous = readPage(before, index - 1);
            }
        } catch (const AppError& e) {
            QFAIL(qPrintable(e.message()));
        }
        const QStringList problems = questionProblems(page, previous) + explanationProblems(page);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }

    // The give-away check itself, on made-up pages: it must see a stated answer, also with
    // another ending, and must let pass a sentence that names every choice.
    void givenAwayCheck_data() {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<bool>("givesAway");
        QTest::newRow("stated") << QStringLiteral("Weiter weg wölbt er sich zum Betrachter hin.")
                                << true;
        QTest::newRow("stated as participle")
            << QStringLiteral("Weiter weg ist er gewölbt.") << true;
        QTest::newRow("every choice named")
            << QStringLiteral("Er ist hohl, gerade oder gewölbt.") << false;
        QTest::newRow("another topic")
            << QStringLiteral("Der Kreis läuft durch die Linsen.") << false;
    }
    void givenAwayCheck() {
        QFETCH(QString, sentence);
        QFETCH(bool, givesAway);
        PageContent page;
        page.hasQuestion = true;
        page.answers = {QStringLiteral("Zum Betrachter hin hohl"), QStringLiteral("Gerade"),
                        QStringLiteral("Zum Betrachter hin gewölbt")};
        page.correct = 2;
        QCOMPARE(!givenAway(page, {QStringLiteral("Vorweg."), sentence}).isEmpty(), givesAway);
    }

    // The explanations' check on made-up ones: a wrong answer left unexplained, and an
    // explanation that names the right answer, word for word or by its own words, are
    // found; one that points at what to look at passes.
    void explanationCheck_data() {
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<bool>("problem");
        QTest::newRow("none") << QString() << true;
        QTest::newRow("the right answer word for word")
            << QStringLiteral("Nein: zum Betrachter hin gewölbt.") << true;
        QTest::newRow("the right answer's own word")
            << QStringLiteral("Weiter weg wölbt er sich.") << true;
        QTest::newRow("points at the figure")
            << QStringLiteral("Hohl ist er nur bei naher Fixation; sehen Sie auf die Linie.")
            << false;
    }
    void explanationCheck() {
        QFETCH(QString, explanation);
        QFETCH(bool, problem);
        PageContent page;
        page.hasQuestion = true;
        page.answers = {QStringLiteral("Zum Betrachter hin hohl"), QStringLiteral("Gerade"),
                        QStringLiteral("Zum Betrachter hin gewölbt")};
        page.correct = 2;
        page.explanations = {explanation, QStringLiteral("Nur in der abathischen Distanz.")};
        QCOMPARE(!explanationProblems(page).isEmpty(), problem);
    }
};

QTEST_MAIN(ShippedTourTest)
#include "test_shipped_tour.moc"
