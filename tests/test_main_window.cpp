/*
 * Checks the main window as a user and a screen reader would meet it: its state at start, its
 * menus and toolbars, and its answers to resizing, mouse clicks and a failing event handler.
 * Window tests build their own MainWindow on the stack, reach its parts by object name or through
 * inside(), and compare them with literal values. Menus and toolbars are table-driven: Qt Test
 * runs a slot once for each row of the _data slot of the same name. What the tests share is the
 * application object from main and one ScriptedDialogs, installed in initTestCase before the first
 * window exists.
 */
#include "errors/app_error.h"
#include "support/main_window_fixture.h"
#include "support/scripted_dialogs.h"
#include "ui/duocula_application.h"
#include "ui/main_window.h"
#include "ui/picture_viewer.h"
#include "ui/workspace_view.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// An object whose event handler fails, as a handler with a missing file does.
class FailingObject : public QObject {
public:
    // Throws for QEvent::User and passes other events to QObject, so the object stays usable. The
    // exception leaves through the application's event delivery, which is the path
    // handlerErrorsEndAtTheEventLoop exercises.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            throw AppError(QStringLiteral("Cannot open file augen.bmp"));
        }
        return QObject::event(e);
    }
};

// Keeps the order of the actions, so a comparison with the expected list also checks the sequence.
// A separator has no caption to show and is written as "-", which keeps its place in the list.
QStringList captionsOf(const QList<QAction*>& actions) {
    QStringList captions;
    for (const QAction* action : actions) {
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return captions;
}

// Separators are not replaced here as in captionsOf, because they carry object names of their own.
// The two lists therefore have equal length and match index by index.
QStringList namesOf(const QList<QAction*>& actions) {
    QStringList names;
    for (const QAction* action : actions) {
        names << action->objectName();
    }
    return names;
}

// Stops at the first pixel of another colour. A picture without pixels also counts as white, since
// neither loop runs, so the tests compare the picture's size with the view's before they call
// this.
bool allWhite(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != NamedColor::White) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// One object runs all the slots, so dialogs_ carries its records from one test to the next, and a
// test that reads a record must clear it first. Q_OBJECT in a .cpp file is why the moc output is
// included at the end.
class MainWindowTest : public QObject {
    Q_OBJECT

    ScriptedDialogs dialogs_;

    // The cast is unchecked. It holds because main creates a DuoculaApplication; under a plain
    // QApplication its use would be undefined behaviour.
    static DuoculaApplication* app() { return static_cast<DuoculaApplication*>(qApp); }

private slots:
    // Qt Test calls this once before the first test. The settings are thus isolated once for the
    // whole run and not anew for each test.
    void initTestCase() {
        app()->setDialogs(&dialogs_);
        isolateSettings();
    }

    void windowAtStart() {
        MainWindow mainWindow;
        mainWindow.show();
        // The frame's size and the visibility of child widgets are settled only once the window is
        // on screen, so the checks below need this wait.
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        QCOMPARE(mainWindow.objectName(), QStringLiteral("mainWindow"));
        QCOMPARE(mainWindow.windowTitle(), QStringLiteral("Duocula"));
        // This is the outer size including the window frame, so the usable area inside is smaller
        // wherever the platform draws a frame.
        QCOMPARE(mainWindow.frameGeometry().size(), QSize(671, 540));
        QVERIFY(!mainWindow.windowIcon().isNull());
        QCOMPARE(inside(mainWindow).scene().state, State::NoMode);
        QCOMPARE(inside(mainWindow).scene().EyePictureFile, QStringLiteral("augen.bmp"));
        // The two sides are not exact mirror images. In x the left fovea offset is 60 - 41 = 19
        // less than its lens offset, while the right one is 226 - 208 = 18 more; in y both are 76
        // more. One side cannot be computed from the other.
        QCOMPARE(inside(mainWindow).scene().LeftLensOffset, QPoint(60, 20));
        QCOMPARE(inside(mainWindow).scene().LeftFoveaOffset, QPoint(41, 96));
        QCOMPARE(inside(mainWindow).scene().RightLensOffset, QPoint(208, 20));
        QCOMPARE(inside(mainWindow).scene().RightFoveaOffset, QPoint(226, 96));
        // The eye picture's file name is already set at this point, yet the scene has no
        // background.
        QVERIFY(inside(mainWindow).scene().background().isNull());

        QCOMPARE(inside(mainWindow).statusPanelText(0), QStringLiteral("Anzeige: Arbeitsfläche"));
        QCOMPARE(inside(mainWindow).statusPanelText(1), QStringLiteral("Modus: Keiner"));
        // findChildren searches the whole subtree by type, so another QLabel in the status bar,
        // even inside a nested widget, breaks the count of two.
        const auto panels = mainWindow.statusBar()->findChildren<QLabel*>();
        QCOMPARE(panels.size(), 2);
        for (const QLabel* panel : panels) {
            QCOMPARE(panel->width(), 150);
        }

        // The workspace and the picture viewer take turns in the window, and at start the
        // workspace is the one shown. isVisible() is true only when the parents are shown too.
        QVERIFY(inside(mainWindow).workspaceView()->isVisible());
        QVERIFY(!inside(mainWindow).pictureViewer()->isVisible());
        QVERIFY(inside(mainWindow).pictureViewer()->picture().isNull());
        // The scene's picture must match the view's size exactly. Checked first, this also gives
        // the white test below real pixels to look at.
        QCOMPARE(inside(mainWindow).scene().picture().size(),
                 inside(mainWindow).workspaceView()->size());
        QVERIFY(allWhite(inside(mainWindow).scene().picture()));
        // What the view shows is the scene's picture.
        const QImage grabbed = inside(mainWindow)
                                   .workspaceView()
                                   ->grab()
                                   .toImage()
                                   .convertToFormat(QImage::Format_RGB32);
        // Converted to RGB32, the grabbed image reports each pixel with full alpha, so it can be
        // compared with the named colour directly.
        QCOMPARE(grabbed.pixel(10, 10), NamedColor::White);
    }

    // Each row gives the object name of a menu or menu bar, then the names and the captions of its
    // actions in order. The two lists run in parallel: a new menu item needs an entry at the same
    // position in both.
    void menus_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("captions");
        // For a submenu the bar holds the menu's own action, so both the QMenu and its menuAction
        // must carry the name, here "fileMenu". The last two entries are plain actions without a
        // submenu.
        QTest::newRow("main menu")
            << "mainMenuBar"
            << QStringList{"fileMenu", "modeMenu", "drawMenu", "startTourAction", "aboutAction"}
            << QStringList{"Datei", "Modus", "Zeichnen", "Tour", "Über"};
        // The third entry shows how a separator appears: "fileMenuSeparator" among the names and
        // "-" among the captions.
        QTest::newRow("Datei") << "fileMenu"
                               << QStringList{"openPictureAction", "saveWorkspaceAction",
                                              "fileMenuSeparator", "quitAction"}
                               << QStringList{"Bild Laden", "Arbeitsfläche Speichern", "-",
                                              "Programm beenden"};
        QTest::newRow("Modus") << "modeMenu"
                               << QStringList{"horopterModeAction", "fusionModeAction",
                                              "autostereoModeAction", "stereoModeAction"}
                               << QStringList{"Horopter", "Fusion", "Autostereogramm",
                                              "Stereogramm"};
        QTest::newRow("Zeichnen") << "drawMenu"
                                  << QStringList{"drawTheoreticalHoropterAction",
                                                 "drawEmpiricalHoropterAction",
                                                 "drawPanumAreaAction", "drawFixationPointAction"}
                                  << QStringList{"Theoretischer Horopter", "Empirischer Horopter",
                                                 "Panumsches Areal", "Fixationspunkt"};
        // This row covers only the two submenus themselves; their contents have the rows
        // "Anzeigen" and "Beschriftung".
        QTest::newRow("context menu") << "workspaceMenu" << QStringList{"viewMenu", "captionMenu"}
                                      << QStringList{"Anzeigen", "Beschriftung"};
        // The two toolbar items first; the measurement items we add come after them, then
        // the zoom levels and the high-contrast view, then the stereo aids.
        const QStringList viewNames{"showModeToolBarAction",
                                    "showFileToolBarAction",
                                    "measurementsAction",
                                    "scaleAction",
                                    "saveTraceAction",
                                    "pairViewingMenu",
                                    "zoomSeparator",
                                    "zoom100Action",
                                    "zoom125Action",
                                    "zoom150Action",
                                    "zoom200Action",
                                    "zoom250Action",
                                    "zoom300Action",
                                    "zoomToFitAction",
                                    "contrastSeparator",
                                    "highContrastAction",
                                    "stereoAidsSeparator",
                                    "anaglyphAction",
                                    "fusionGuidesAction",
                                    "freeGazeSeparator",
                                    "freeGazeAction",
                                    "makeAutostereogramAction",
                                    "saveAutostereogramAction",
                                    "languageSeparator",
                                    "languageMenu"};
        // Both view lists have 25 entries, with separators at positions 7, 15, 17, 20 and 24. An
        // item inserted in one list alone shifts all later pairs.
        const QStringList viewCaptions{"Hauptmenü",
                                       "Dateimenü",
                                       "Messwerte",
                                       "Maßstab …",
                                       "Spur speichern …",
                                       "Zufallspunktpaar betrachten",
                                       "-",
                                       "100 %",
                                       "125 %",
                                       "150 %",
                                       "200 %",
                                       "250 %",
                                       "300 %",
                                       "Einpassen",
                                       "-",
                                       "Kontrastreich",
                                       "-",
                                       "Anaglyphe (rot/cyan)",
                                       "Fusionshilfen",
                                       "-",
                                       "Freier Blick",
                                       "Autostereogramm erzeugen …",
                                       "Autostereogramm speichern …",
                                       "-",
                                       "Sprache / Language"};
        QTest::newRow("Anzeigen") << "viewMenu" << viewNames << viewCaptions;
        // The items follow the alphabetical order of their German captions, from "Abbildungsebene"
        // to "T. Horopter", which is why the English object names look unsorted.
        QTest::newRow("Beschriftung")
            << "captionMenu"
            << QStringList{"captionImagePlaneAction",         "captionEmpiricalHoropterAction",
                           "captionFixationPointAction",      "captionLensAction",
                           "captionPanumAreaAction",          "captionRetinalProjectionAction",
                           "captionTheoreticalHoropterAction"}
            << QStringList{"Abbildungsebene",  "E. Horopter",      "Fixationspunkt", "Linse",
                           "Panumsches Areal", "Retinaprojektion", "T. Horopter"};
        // This menu hangs on the arrow of the horopter mode button, as toolbarButtonKinds checks,
        // and not in the menu bar.
        QTest::newRow("horopter options")
            << "horopterOptionsMenu"
            << QStringList{"traceAction", "projectionAction", "disparityBarAction"}
            << QStringList{"Horopter", "Projektion", "Querdisparation"};
        // The drawing drop-down has the last two commands the other way round.
        QTest::newRow("drawing drop-down")
            << "drawButtonMenu"
            << QStringList{"drawButtonTheoreticalHoropterAction",
                           "drawButtonEmpiricalHoropterAction", "drawButtonFixationPointAction",
                           "drawButtonPanumAreaAction"}
            << QStringList{"Theoretischer Horopter", "Empirischer Horopter", "Fixationspunkt",
                           "Panumsches Areal"};
    }
    // The window is never shown: the menus and their actions must be complete once the constructor
    // has returned.
    void menus() {
        QFETCH(QString, menu);
        QFETCH(QStringList, names);
        QFETCH(QStringList, captions);
        MainWindow mainWindow;
        // Looked up as QWidget because a row may name the menu bar or a menu, and actions()
        // belongs to their common base class. A name that is not found ends the row at the next
        // check, before the pointer is used.
        QWidget* widget = mainWindow.findChild<QWidget*>(menu);
        QVERIFY2(widget != nullptr, qPrintable(menu));
        QCOMPARE(namesOf(widget->actions()), names);
        QCOMPARE(captionsOf(widget->actions()), captions);
    }

    void menuChecksAndSubmenus() {
        MainWindow mainWindow;
        // These three are switches that start switched off, unlike the plain commands at the end
        // of this test.
        for (QAction* option : {findChildNamed<QAction>(mainWindow, "traceAction"),
                                findChildNamed<QAction>(mainWindow, "projectionAction"),
                                findChildNamed<QAction>(mainWindow, "disparityBarAction")}) {
            QVERIFY(option->isCheckable());
            QVERIFY(!option->isChecked());
        }
        // "Tour" and "Über" act directly; the others open their submenus.
        QVERIFY(findChildNamed<QAction>(mainWindow, "startTourAction")->menu() == nullptr);
        QVERIFY(findChildNamed<QAction>(mainWindow, "aboutAction")->menu() == nullptr);
        for (QMenu* submenu : {findChildNamed<QMenu>(mainWindow, "fileMenu"),
                               findChildNamed<QMenu>(mainWindow, "modeMenu"),
                               findChildNamed<QMenu>(mainWindow, "drawMenu")}) {
            // A menu can exist as a child of the window without being reachable. Looking for its
            // action in the bar proves that it is attached there.
            QVERIFY(mainWindow.menuBar()->actions().contains(submenu->menuAction()));
        }
        // The three lists are joined into one temporary list, which lives until the loop ends.
        // Their items are commands that act when chosen and keep no state, so none may carry a
        // check mark.
        for (QAction* item : findChildNamed<QMenu>(mainWindow, "modeMenu")->actions() +
                                 findChildNamed<QMenu>(mainWindow, "drawMenu")->actions() +
                                 findChildNamed<QMenu>(mainWindow, "captionMenu")->actions()) {
            QVERIFY(!item->isCheckable());
        }
    }

    // For a button the name is that of the QToolButton and not of its action; for a separator it
    // is the action's name, with "-" as its hint. The quotation marks around the mode names are
    // part of the hint text.
    void toolbars_data() {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("hints");
        QTest::newRow("main toolbar")
            << "modeToolBar"
            << "Hauptmenü"
            << QStringList{"tourButton",         "fullScreenButton",    "separatorBeforeModes",
                           "horopterModeButton", "fusionModeButton",    "autostereoModeButton",
                           "stereoModeButton",   "separatorAfterModes", "drawButton",
                           "freezeButton",       "switchViewButton"}
            << QStringList{"Tour starten",
                           "Vollbild an/aus",
                           "-",
                           "\"Horopter Modus\"",
                           "\"Fusions Modus\"",
                           "\"Autostereogramm Modus\"",
                           "\"Stereogramm Modus\"",
                           "-",
                           "Zeichnen",
                           "Bild \"einfrieren\"",
                           "Anzeige umschalten"};
        QTest::newRow("file toolbar")
            << "fileToolBar"
            << "Dateimenü" << QStringList{"openPictureButton", "saveWorkspaceButton"}
            << QStringList{"Grafik laden", "Grafik speichern"};
    }
    // Walks the toolbar's actions once, collects names and hints for the comparison at the end,
    // and checks each button's look on the way.
    void toolbars() {
        QFETCH(QString, bar);
        QFETCH(QString, title);
        QFETCH(QStringList, names);
        QFETCH(QStringList, hints);
        MainWindow mainWindow;
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        auto* toolbar = mainWindow.findChild<QToolBar*>(bar);
        QVERIFY(toolbar != nullptr);
        QCOMPARE(toolbar->windowTitle(), title);
        QVERIFY(toolbar->isMovable());
        // The user may rearrange the toolbars, but only within the top area: they neither float
        // nor dock at another side.
        QVERIFY(!toolbar->isFloatable());
        QCOMPARE(toolbar->allowedAreas(), Qt::TopToolBarArea);
        QCOMPARE(mainWindow.toolBarArea(toolbar), Qt::TopToolBarArea);
        QStringList seenNames;
        QStringList seenHints;
        // Starts below zero so that a first button at x = 0 still counts as further right.
        int lastLeft = -1;
        for (QAction* action : toolbar->actions()) {
            // A separator's widget is not a QToolButton and would fail the cast below, so it is
            // recorded here and skipped.
            if (action->isSeparator()) {
                seenNames << action->objectName();
                seenHints << QStringLiteral("-");
                continue;
            }
            auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
            QVERIFY(button != nullptr);
            seenNames << button->objectName();
            seenHints << button->toolTip();
            // A screen reader names the button by its hint, as the eye reads its picture.
            QCOMPARE(button->accessibleName(), button->toolTip());
            // Qt hides the buttons that do not fit behind the toolbar's extension arrow, so this
            // also proves that the start width has room for all of them.
            QVERIFY(button->isVisible());
            // The left edges must grow strictly, so the order on screen is the order of the
            // actions.
            QVERIFY(button->x() > lastLeft);
            lastLeft = button->x();
            // Every button has its picture, at 16 and at 32 pixels for high-DPI screens.
            const QList<QSize> sizes = button->icon().availableSizes();
            QVERIFY2(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32)),
                     qPrintable(button->objectName()));
            // A button may have a text, but then its style must keep that text off the screen.
            QVERIFY(button->text().isEmpty() ||
                    button->toolButtonStyle() == Qt::ToolButtonIconOnly);
        }
        QCOMPARE(seenNames, names);
        QCOMPARE(seenHints, hints);
    }

    void toolbarButtonKinds() {
        MainWindow mainWindow;
        QVERIFY(findChildNamed<QToolButton>(mainWindow, "fullScreenButton")->isCheckable());
        QVERIFY(!findChildNamed<QToolButton>(mainWindow, "fullScreenButton")->isChecked());
        // MenuButtonPopup splits the button in two: only the arrow opens the menu, and the main
        // part acts as a button of its own.
        QCOMPARE(findChildNamed<QToolButton>(mainWindow, "horopterModeButton")->popupMode(),
                 QToolButton::MenuButtonPopup);
        // Compares pointers, so the drop-down is the very menu whose contents menus() checks under
        // this name.
        QCOMPARE(findChildNamed<QToolButton>(mainWindow, "horopterModeButton")->menu(),
                 findChildNamed<QMenu>(mainWindow, "horopterOptionsMenu"));
        QCOMPARE(findChildNamed<QToolButton>(mainWindow, "drawButton")->popupMode(),
                 QToolButton::MenuButtonPopup);
        QCOMPARE(findChildNamed<QToolButton>(mainWindow, "drawButton")->menu(),
                 findChildNamed<QMenu>(mainWindow, "drawButtonMenu"));
        // The remaining buttons are plain push buttons. "freezeButton" and "switchViewButton"
        // belong here too: although their hints sound like switches, they do not stay pressed.
        for (QToolButton* push : {findChildNamed<QToolButton>(mainWindow, "tourButton"),
                                  findChildNamed<QToolButton>(mainWindow, "fusionModeButton"),
                                  findChildNamed<QToolButton>(mainWindow, "autostereoModeButton"),
                                  findChildNamed<QToolButton>(mainWindow, "stereoModeButton"),
                                  findChildNamed<QToolButton>(mainWindow, "freezeButton"),
                                  findChildNamed<QToolButton>(mainWindow, "switchViewButton"),
                                  findChildNamed<QToolButton>(mainWindow, "openPictureButton"),
                                  findChildNamed<QToolButton>(mainWindow, "saveWorkspaceButton")}) {
            QVERIFY(!push->isCheckable());
            QVERIFY(push->menu() == nullptr);
        }
    }

    void pressingTheMainPartOfTheDrawButtonDoesNothing() {
        MainWindow mainWindow;
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        // Held by value, so that drawing into the scene afterwards cannot change the picture
        // compared with.
        const QImage before = inside(mainWindow).scene().picture();
        // The point (4, 8) lies near the left edge, in the main part and away from the arrow on
        // the right, which would open the menu.
        QTest::mouseClick(findChildNamed<QToolButton>(mainWindow, "drawButton"), Qt::LeftButton, {},
                          QPoint(4, 8));
        QVERIFY(!findChildNamed<QMenu>(mainWindow, "drawButtonMenu")->isVisible());
        QCOMPARE(inside(mainWindow).scene().picture(), before);
        QCOMPARE(inside(mainWindow).scene().state, State::NoMode);
    }

    void resizeWithoutModeLeavesAWhiteWorkspace() {
        MainWindow mainWindow;
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        // The red square makes the old content visible: if the resize kept the old pixels,
        // allWhite would find it. Without it, a picture that was never cleared would pass as well.
        inside(mainWindow).scene().canvas().SetBrushColor(NamedColor::Red);
        inside(mainWindow).scene().canvas().FillRect(0, 0, 20, 20);
        const QSize before = inside(mainWindow).workspaceView()->size();
        mainWindow.resize(mainWindow.width() + 37, mainWindow.height() + 23);
        // The layout may follow the resize only after further events, hence the retry. The view
        // must take up the whole growth, and the unequal steps of 37 and 23 would reveal swapped
        // width and height.
        QTRY_COMPARE(inside(mainWindow).workspaceView()->size(), before + QSize(37, 23));
        QCOMPARE(inside(mainWindow).scene().picture().size(),
                 inside(mainWindow).workspaceView()->size());
        QVERIFY(allWhite(inside(mainWindow).scene().picture()));
        QCOMPARE(inside(mainWindow).scene().state, State::NoMode);
        QCOMPARE(inside(mainWindow).statusPanelText(0), QStringLiteral("Anzeige: Arbeitsfläche"));
        QCOMPARE(inside(mainWindow).statusPanelText(1), QStringLiteral("Modus: Keiner"));
    }

    void rightClickRecordsBothPositionsThenOpensTheContextMenu() {
        MainWindow mainWindow;
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        const QImage before = inside(mainWindow).scene().picture();
        // Press and release use different points, so each stored position can be traced to its own
        // event: (40, 50) from the press and (60, 70) from the release.
        QTest::mousePress(inside(mainWindow).workspaceView(), Qt::RightButton, {}, QPoint(40, 50));
        QCOMPARE(inside(mainWindow).scene().RightDownPos, QPoint(40, 50));
        // The press alone must not open the menu; that happens on release.
        QVERIFY(!inside(mainWindow).workspaceMenu()->isVisible());
        QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::RightButton, {},
                            QPoint(60, 70));
        QCOMPARE(inside(mainWindow).scene().LabelPos, QPoint(60, 70));
        QTRY_VERIFY(inside(mainWindow).workspaceMenu()->isVisible());
        // The menu's top left corner is the release point in screen coordinates. Qt shifts a popup
        // that would leave the screen, so the point needs free room to its right and below.
        QCOMPARE(inside(mainWindow).workspaceMenu()->pos(),
                 inside(mainWindow).workspaceView()->mapToGlobal(QPoint(60, 70)));
        // Closed here so that the last check of this test can tell whether the middle button
        // opened it again.
        inside(mainWindow).workspaceMenu()->close();
        QCOMPARE(inside(mainWindow).scene().state, State::NoMode);
        QCOMPARE(inside(mainWindow).scene().picture(), before);

        // The middle button does nothing at all.
        QTest::mousePress(inside(mainWindow).workspaceView(), Qt::MiddleButton, {}, QPoint(5, 6));
        QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::MiddleButton, {}, QPoint(7, 8));
        // Still the values of the right click; (5, 6) or (7, 8) here would mean that the middle
        // button had been recorded.
        QCOMPARE(inside(mainWindow).scene().RightDownPos, QPoint(40, 50));
        QCOMPARE(inside(mainWindow).scene().LabelPos, QPoint(60, 70));
        QVERIFY(!inside(mainWindow).workspaceMenu()->isVisible());
    }

    void handlerErrorsEndAtTheEventLoop() {
        // Drops what earlier tests may have left, since the comparison below expects exactly one
        // entry.
        dialogs_.errors.clear();
        FailingObject failing;
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack; a posted event would have to be on the heap.
        QEvent event(QEvent::User);
        // The exception must not come out of this call. The result is true, so the failed event
        // counts as handled and the program runs on.
        QVERIFY(QCoreApplication::sendEvent(&failing, &event));
        // One failure gives one message, which holds the thrown text unchanged after the bar.
        QCOMPARE(dialogs_.errors,
                 QStringList{QStringLiteral("Duocula|Cannot open file augen.bmp")});
    }
};

// Written out instead of using QTEST_MAIN, because the tests need a DuoculaApplication. It is
// created before the test object, as widgets require an application. The return value of qExec is
// nonzero when a test fails and becomes the exit code.
int main(int argc, char* argv[]) {
    DuoculaApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Duocula"));
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_main_window.moc"
