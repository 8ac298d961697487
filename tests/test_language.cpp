// The English edition: which language a run chooses, the translated main window, menus,
// hints and status texts, numbers, and the English tour; the German edition unchanged.

#include "support/main_window_fixture.h"
#include "support/scripted_dialogs.h"
#include "ui/about_window.h"
#include "ui/duocula_application.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/tour_staging.h"
#include "ui/tour_window.h"
#include "ui/user_settings.h"
#include "ui/workspace_area.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

Q_DECLARE_METATYPE(std::optional<Language>)

namespace {

// Every text a user reads on the main window without opening a dialog: menu titles and
// items (recursively), toolbar hints, the status panels.
QStringList visibleTexts(MainWindow& mainWindow) {
    QStringList texts;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        texts << menu->title();
        for (QAction* action : menu->actions()) {
            if (action->menu() != nullptr) {
                walk(action->menu());
            } else if (!action->isSeparator()) {
                texts << action->text();
            }
        }
    };
    for (QAction* action : mainWindow.menuBar()->actions()) {
        if (action->menu() != nullptr) {
            walk(action->menu());
        } else {
            texts << action->text();
        }
    }
    for (QMenu* menu : {inside(mainWindow).workspaceMenu(),
                        findChildNamed<QMenu>(mainWindow, "horopterOptionsMenu"),
                        findChildNamed<QMenu>(mainWindow, "drawButtonMenu")}) {
        walk(menu);
    }
    for (QToolButton* button : mainWindow.findChildren<QToolButton*>()) {
        texts << button->toolTip();
    }
    texts << inside(mainWindow).statusPanelText(0) << inside(mainWindow).statusPanelText(1);
    return texts;
}

bool hasGermanLetters(const QString& text) {
    static const QRegularExpression umlaut(QStringLiteral("[äöüÄÖÜß]"));
    return text.contains(umlaut);
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT

    ScriptedDialogs dialogs_;
    QTranslator english_;

    void installEnglish() {
        QTranslator qt;
        loadLanguage(Language::English, english_, qt);
        QVERIFY(!english_.isEmpty());
        QVERIFY(QCoreApplication::installTranslator(&english_));
    }

private slots:
    void initTestCase() {
        static_cast<DuoculaApplication*>(qApp)->setDialogs(&dialogs_);
        isolateSettings();
        QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR)));
    }
    void cleanup() {
        QCoreApplication::removeTranslator(&english_);
        dialogs_.clear();
    }

    // The command line first, then the remembered choice, then the system: German for
    // German locales and for none, C and POSIX, English for all others.
    void choosesTheLanguage_data() {
        QTest::addColumn<std::optional<Language>>("commandLine");
        QTest::addColumn<std::optional<Language>>("remembered");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Language>("chosen");
        const std::optional<Language> none;
        const std::optional<Language> de = Language::German;
        const std::optional<Language> en = Language::English;
        QTest::newRow("no locale") << none << none << "" << Language::German;
        QTest::newRow("C") << none << none << "C" << Language::German;
        QTest::newRow("C.UTF-8") << none << none << "C.UTF-8" << Language::German;
        QTest::newRow("POSIX") << none << none << "POSIX" << Language::German;
        QTest::newRow("de_AT") << none << none << "de_AT.UTF-8" << Language::German;
        QTest::newRow("en_US") << none << none << "en_US.UTF-8" << Language::English;
        QTest::newRow("fr_FR") << none << none << "fr_FR" << Language::English;
        QTest::newRow("remembered over locale") << none << en << "de_DE" << Language::English;
        QTest::newRow("command line over all") << de << en << "en_GB" << Language::German;
        QTest::newRow("command line English") << en << none << "de_DE" << Language::English;
    }
    void choosesTheLanguage() {
        QFETCH(std::optional<Language>, commandLine);
        QFETCH(std::optional<Language>, remembered);
        QFETCH(QString, locale);
        QFETCH(Language, chosen);
        QCOMPARE(chooseLanguage(commandLine, remembered, locale), chosen);
    }

    // The German edition installs none of our texts: the window is exactly as it always
    // was (the menu tests check every German text).
    void germanEditionIsTheProgramsOwn() {
        QTranslator program;
        QTranslator qt;
        loadLanguage(Language::German, program, qt);
        QVERIFY(program.isEmpty());
        QCOMPARE(currentLanguage(), Language::German);
        QCOMPARE(numberLocale().decimalPoint(), QStringLiteral(","));
        MainWindow mainWindow;
        QCOMPARE(findChildNamed<QAction>(mainWindow, "openPictureAction")->text(),
                 QStringLiteral("Bild Laden"));
        QCOMPARE(inside(mainWindow).statusPanelText(0), QStringLiteral("Anzeige: Arbeitsfläche"));
        QCOMPARE(findChildNamed<QAction>(mainWindow, "germanAction")->isChecked(), true);
    }

    // With the English texts every menu, hint and status text is English: none keeps a
    // German letter, and only the words both languages share stay as they are.
    void englishEditionTranslatesTheWindow() {
        QStringList german;
        {
            MainWindow mainWindow;
            german = visibleTexts(mainWindow);
        }
        installEnglish();
        QCOMPARE(currentLanguage(), Language::English);
        QCOMPARE(numberLocale().decimalPoint(), QStringLiteral("."));
        MainWindow mainWindow;
        showAndWait(mainWindow);
        const QStringList english = visibleTexts(mainWindow);
        QCOMPARE(english.size(), german.size());
        const QStringList shared{"Horopter",           "Fusion",  "Tour",
                                 "Sprache / Language", "Deutsch", "English"};
        for (qsizetype i = 0; i < english.size(); ++i) {
            QVERIFY2(!hasGermanLetters(english[i]), qPrintable(english[i]));
            if (english[i] == german[i]) {
                QVERIFY2(shared.contains(german[i]) || german[i].isEmpty(),
                         qPrintable(QStringLiteral("untranslated: ") + german[i]));
            }
        }
        QCOMPARE(findChildNamed<QMenu>(mainWindow, "fileMenu")->title(), QStringLiteral("File"));
        QCOMPARE(findChildNamed<QAction>(mainWindow, "drawTheoreticalHoropterAction")->text(),
                 QStringLiteral("Theoretical horopter"));
        QCOMPARE(findChildNamed<QToolButton>(mainWindow, "tourButton")->toolTip(),
                 QStringLiteral("Start tour"));
        QCOMPARE(inside(mainWindow).statusPanelText(0), QStringLiteral("View: Workspace"));
        QCOMPARE(inside(mainWindow).statusPanelText(1), QStringLiteral("Mode: None"));
        enterHoropterMode(mainWindow);
        QCOMPARE(inside(mainWindow).statusPanelText(1), QStringLiteral("Mode: Horopter"));
        inside(mainWindow).workspaceArea().switchView();
        QCOMPARE(inside(mainWindow).statusPanelText(0), QStringLiteral("View: Picture viewer"));
        QVERIFY(findChildNamed<QAction>(mainWindow, "englishAction")->isChecked());
    }

    // The English edition reads the English tour, and the German one where that is missing.
    void englishTourWithGermanFallback() {
        QVERIFY(TourWindow::tourFile().endsWith(QStringLiteral("/tour.dat")) ||
                TourWindow::tourFile() == QStringLiteral("tour.dat"));
        installEnglish();
        QVERIFY2(TourWindow::tourFile().endsWith(QStringLiteral("tour_en.dat")),
                 qPrintable(TourWindow::tourFile()));
        QTemporaryDir onlyGerman;
        QVERIFY(QFile::copy(QStringLiteral("tour.dat"), onlyGerman.filePath("tour.dat")));
        const QString here = QDir::currentPath();
        QVERIFY(QDir::setCurrent(onlyGerman.path()));
        const QString fallback = TourWindow::tourFile();
        QVERIFY(QDir::setCurrent(here));
        QCOMPARE(fallback, QStringLiteral("tour.dat"));

        // The tour window shows the English pages and buttons.
        MainWindow mainWindow;
        TourWindow tour(mainWindow.tour(), dialogs_, &mainWindow);
        QVERIFY(tour.pageCount() != 0);
        QCOMPARE(tour.cancelButton->text(), QStringLiteral("&Cancel"));
    }

    // The tour's help speaks English and names the buttons as the English window shows them.
    void englishTourHelp() {
        installEnglish();
        MainWindow mainWindow;
        TourWindow tour(mainWindow.tour(), dialogs_, &mainWindow);
        dialogs_.clear();
        tour.helpButton->click();
        QCOMPARE(dialogs_.messages.size(), 1);
        const QString message = dialogs_.messages.constFirst();
        QVERIFY2(message.startsWith(QStringLiteral("Tour help|")), qPrintable(message));
        for (const QString& said : {QStringLiteral("“>>”"), QStringLiteral("“<<”"),
                                    QStringLiteral("“Cancel” (Alt+C)"), QStringLiteral("Page Down"),
                                    QStringLiteral("right answer"), QStringLiteral("title")}) {
            QVERIFY2(message.contains(said), qPrintable(said));
        }
        QVERIFY2(!hasGermanLetters(message), qPrintable(message));
    }

    // What the German edition keeps as it is, and the English edition says in English: the
    // about window's further reading, the toolbar's hints (without quote marks around the
    // modes' names), and the exported trace's column names.
    void leftoversOfTheGermanEdition_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("German") << false;
        QTest::newRow("English") << true;
    }
    void leftoversOfTheGermanEdition() {
        QFETCH(bool, english);
        if (english) {
            installEnglish();
        }
        MainWindow mainWindow;
        AboutWindow about(&mainWindow);
        QCOMPARE(about.WebPageTarget(),
                 QUrl(english ? QStringLiteral("https://en.wikipedia.org/wiki/Binocular_vision")
                              : QStringLiteral("https://de.wikipedia.org/wiki/Binokulares_Sehen")));
        QCOMPARE(about.webPageLink->text(),
                 english ? QStringLiteral("en.wikipedia.org/wiki/Binocular_vision")
                         : QStringLiteral("de.wikipedia.org/wiki/Binokulares_Sehen"));

        const QString fusionHint =
            findChildNamed<QToolButton>(mainWindow, "fusionModeButton")->toolTip();
        QCOMPARE(fusionHint,
                 english ? QStringLiteral("Fusion mode") : QStringLiteral("\"Fusions Modus\""));
        if (english) {
            for (const QToolButton* button : mainWindow.findChildren<QToolButton*>()) {
                QVERIFY2(!button->toolTip().contains(QLatin1Char('"')),
                         qPrintable(button->toolTip()));
            }
        }

        QTemporaryDir dir;
        dialogs_.fileToSave = dir.filePath(QStringLiteral("trace.csv"));
        findChildNamed<QAction>(mainWindow, "saveTraceAction")->trigger();
        QFile csv(dialogs_.fileToSave);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readAll(),
                 english
                     ? QByteArray("x_px,y_px,x_cm,y_cm,vergence_deg,disparity_arcmin\n")
                     : QByteArray("x_px,y_px,x_cm,y_cm,vergenz_grad,disparation_bogenminuten\n"));
    }

    // The choice is remembered for the next start and said in the language chosen.
    void languageChoiceIsRememberedForTheNextStart() {
        MainWindow mainWindow;
        findChildNamed<QAction>(mainWindow, "englishAction")->trigger();
        QCOMPARE(UserSettings::rememberedLanguage(), std::optional<Language>(Language::English));
        QCOMPARE(dialogs_.messages.size(), 1);
        QVERIFY(dialogs_.messages.constFirst().contains(QStringLiteral("next start")));
        // Nothing changes in this run.
        QCOMPARE(findChildNamed<QAction>(mainWindow, "openPictureAction")->text(),
                 QStringLiteral("Bild Laden"));
        findChildNamed<QAction>(mainWindow, "germanAction")->trigger();
        QCOMPARE(UserSettings::rememberedLanguage(), std::optional<Language>(Language::German));
        QCOMPARE(dialogs_.messages.size(), 1); // German is what runs: nothing to say
    }
};

int main(int argc, char* argv[]) {
    DuoculaApplication app(argc, argv);
    LanguageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_language.moc"
