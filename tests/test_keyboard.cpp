// The main window from the keyboard: the arrow keys drag the object exactly as the pointer
// would, Enter clicks in the fusion mode, the workspace holds the keys, and every shortcut
// reaches its command, with the bars shown or hidden.

#include "scene/stereo/stereogram.h"
#include "support/main_window_fixture.h"
#include "support/scripted_dialogs.h"
#include "ui/duocula_application.h"
#include "ui/main_window.h"
#include "ui/measurement_panel.h"
#include "ui/tour_staging.h"
#include "ui/workspace_view.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

using ModeCommand = std::function<void(MainWindow&)>;
using Observe = std::function<QString(MainWindow&, const ScriptedDialogs&)>;

// Names of the panel values that compareWindows reads one by one through valueText. A value
// missing from this list is never compared, so a new measurement needs its key added here.
const QStringList kMeasurementKeys{"vergenceP", "vergenceF",    "disparity",       "left",
                                   "right",     "distanceP",    "distanceF",       "fused",
                                   "cells",     "screenPixels", "stereoDisparity", "depth"};

// A left drag as the pointer makes it: press, one move with the button held, release.
void drag(MainWindow& mainWindow, QPoint from, QPoint to) {
    // The three events go straight to the workspace widget, so this works on a window that isn't
    // the active one. That lets byMouse be driven while byKeys holds the keyboard.
    QTest::mousePress(inside(mainWindow).workspaceView(), Qt::LeftButton, {}, from);
    // The move is built by hand so that it carries the held left button in its buttons argument.
    // The button argument is NoButton, as a move has no button that caused it. sendEvent delivers
    // at once, so the move is handled before the release follows.
    QMouseEvent move(QEvent::MouseMove, to, inside(mainWindow).workspaceView()->mapToGlobal(to),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(inside(mainWindow).workspaceView(), &move);
    QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::LeftButton, {}, to);
}

// The key a user presses for a step: an arrow, with Shift for ten pixels.
void pressKeyFor(QPoint step) {
    // Expects a step along one axis. The horizontal part is tested first and a zero step would
    // fall through to Key_Down. For {0, -10} x is 0 and y is negative, which gives Key_Up.
    const Qt::Key key = step.x() < 0   ? Qt::Key_Left
                        : step.x() > 0 ? Qt::Key_Right
                        : step.y() < 0 ? Qt::Key_Up
                                       : Qt::Key_Down;
    // Only a length of exactly 10 adds Shift, and any other length is sent as a plain arrow. The
    // steps in the tables are therefore 1 or 10 pixels long: {0, -10} has length 10 and becomes
    // Shift+Up, {1, 0} becomes a plain Right.
    const int length = step.manhattanLength();
    // With a null widget QtTest sends the key to whatever has the keyboard, an open popup
    // included, so the test covers the focus as well as the key handling. The cast chooses the
    // QWidget overload over the QWindow one.
    QTest::keyClick(static_cast<QWidget*>(nullptr), key,
                    length == 10 ? Qt::ShiftModifier : Qt::NoModifier);
}

// Keys go where the keyboard's focus is, in the active window.
void activate(MainWindow& mainWindow) {
    mainWindow.activateWindow();
    // The window system may activate a window some time after the request, so this polls until it
    // has happened. A key sent earlier could go to another window.
    QTRY_COMPARE(QApplication::activeWindow(), &mainWindow);
}

QPoint centreOf(MainWindow& mainWindow) {
    return {inside(mainWindow).scene().width() / 2, inside(mainWindow).scene().height() / 2};
}

QPoint pointOf(MainWindow& mainWindow) {
    // Without an object point the result is (-1, -1), outside the picture, so a comparison with a
    // real position fails cleanly instead of reading an empty optional.
    const std::optional<TPointX> p = inside(mainWindow).interaction().objectPoint();
    return p ? QPoint(p->x, p->y) : QPoint(-1, -1);
}

// Two windows at the same size, in the same mode, with the same random pattern.
void prepare(MainWindow& mainWindow, const ModeCommand& command) {
    // compareWindows reads its numbers from this panel, so it is shown in both windows before
    // anything is measured.
    inside(mainWindow).measurementPanel()->show();
    showAndWait(mainWindow);
    // Both windows get the same fixed time before the mode command runs, so whatever the command
    // derives from the clock agrees between them. Setting it after the command would be too late
    // for a pattern made on entry.
    inside(mainWindow).scene().Clock = [] { return std::int64_t{1'765'000'000}; };
    command(mainWindow);
}

// Compares everything a user could see differ: state, picture, Background, mode text and measured
// values. A failing macro returns from this helper only. The remaining comparisons are skipped and
// the calling test goes on, already marked as failed.
void compareWindows(MainWindow& byKeys, MainWindow& byMouse) {
    QCOMPARE(inside(byKeys).scene().state, inside(byMouse).scene().state);
    QCOMPARE(inside(byKeys).scene().picture(), inside(byMouse).scene().picture());
    QCOMPARE(inside(byKeys).scene().background(), inside(byMouse).scene().background());
    QCOMPARE(inside(byKeys).statusPanelText(1), inside(byMouse).statusPanelText(1));
    for (const QString& key : kMeasurementKeys) {
        // The panel's values are polled, unlike the pictures above, so a value that is refreshed a
        // little later still counts.
        QTRY_COMPARE(inside(byKeys).measurementPanel()->valueText(key),
                     inside(byMouse).measurementPanel()->valueText(key));
    }
}

} // namespace

// QtTest keeps column values by meta type, so the two function types must be declared before
// addColumn and QFETCH use them. The macro has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(ModeCommand)
Q_DECLARE_METATYPE(Observe)

class KeyboardTest : public QObject {
    Q_OBJECT

    ScriptedDialogs dialogs_;
    // Holds picture.bmp and saved.bmp. The directory and its files are removed when the test
    // object is destroyed, at the end of main.
    QTemporaryDir dir_;

private slots:
    // QtTest runs this once before the first test. The cast holds because main creates a
    // DuoculaApplication, and it must come before any window so that dialogs are answered by
    // dialogs_. The working directory is set so that the relative name augen.bmp can be found
    // later.
    void initTestCase() {
        static_cast<DuoculaApplication*>(qApp)->setDialogs(&dialogs_);
        isolateSettings();
        QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR)));
    }
    // QtTest runs this before every data row, so neither recorded messages nor a saved file
    // carries over from one row to the next.
    void init() {
        dialogs_.clear();
        QFile::remove(dir_.filePath(QStringLiteral("saved.bmp")));
    }

    // Each key press equals a drag from where the object stands to where the step leads:
    // the same picture, Background (the horopter's trace), state, object point and numbers.
    void arrowKeysDragLikeThePointer_data() {
        QTest::addColumn<ModeCommand>("command");
        QTest::addColumn<QList<QPoint>>("before"); // a pointer drag both windows make first
        QTest::addColumn<QList<QPoint>>("steps");
        QTest::addColumn<QPoint>("shift"); // from the centre, the drag's end, or the patch's place

        // The three options are switched on before the mode is entered, so what they add is there
        // from the first drawing and takes part in the comparison of the two windows.
        const auto horopter = [](MainWindow& f) {
            findChildNamed<QAction>(f, "traceAction")
                ->setChecked(true); // the trace goes into Background
            findChildNamed<QAction>(f, "projectionAction")->setChecked(true);
            findChildNamed<QAction>(f, "disparityBarAction")->setChecked(true);
            enterHoropterMode(f);
        };
        // The shift is the sum of the steps: (1, 0) + (0, -10) = (1, -10), counted from the centre
        // because no drag came before.
        QTest::newRow("horopter") << ModeCommand(horopter) << QList<QPoint>{}
                                  << QList<QPoint>{{1, 0}, {0, -10}} << QPoint(1, -10);
        // The steps add up to (-10, 2). The first drag ends at (180, 100), so the object point
        // must finish at (170, 102).
        QTest::newRow("horopter after a drag")
            << ModeCommand(horopter) << QList<QPoint>{{150, 120}, {180, 100}}
            << QList<QPoint>{{-10, 0}, {0, 1}, {0, 1}} << QPoint(-10, 2);
        QTest::newRow("autostereogram") << ModeCommand(&enterAutostereoMode) << QList<QPoint>{}
                                        << QList<QPoint>{{0, -1}, {10, 0}} << QPoint(10, -1);
        // Here the drag ends at (320, 60) and the steps add up to (-1, 10), so the object point
        // must finish at (319, 70).
        QTest::newRow("autostereogram after a drag")
            << ModeCommand(&enterAutostereoMode) << QList<QPoint>{{300, 90}, {320, 60}}
            << QList<QPoint>{{0, 10}, {-1, 0}} << QPoint(-1, 10);
        // In this mode only the x part of the shift is checked, against the patch offset: 1 + 10 =
        // 11.
        QTest::newRow("stereogram") << ModeCommand(&enterStereoMode) << QList<QPoint>{}
                                    << QList<QPoint>{{1, 0}, {10, 0}} << QPoint(11, 0);
        // The pointer gripped the pattern elsewhere; the keys go on from where the patch is.
        QTest::newRow("stereogram after a drag")
            << ModeCommand(&enterStereoMode) << QList<QPoint>{{300, 60}, {320, 90}}
            << QList<QPoint>{{-10, 0}, {-1, 0}} << QPoint(9, 0);
    }
    void arrowKeysDragLikeThePointer() {
        QFETCH(ModeCommand, command);
        QFETCH(QList<QPoint>, before);
        QFETCH(QList<QPoint>, steps);
        QFETCH(QPoint, shift);
        MainWindow byMouse;
        MainWindow byKeys;
        // Both windows go through the same preparation and the same first drag, so a later
        // difference can only come from the steps made by key or by pointer.
        for (MainWindow* mainWindow : {&byMouse, &byKeys}) {
            prepare(*mainWindow, command);
            if (!before.isEmpty()) {
                drag(*mainWindow, before[0], before[1]);
            }
        }
        // Only one window can be active, and it must be byKeys, since the arrow keys follow the
        // focus. The drags in byMouse are sent directly to its workspace and need no focus.
        activate(byKeys);
        QCOMPARE(QApplication::focusWidget(), inside(byKeys).workspaceView());

        const bool stereo = inside(byMouse).scene().state == State::StereoReady;
        // A press puts the patch back in its place, so each drag grips it there.
        const QPoint grip(StereoPatchLeft(inside(byMouse).scene()) + kStereoPatchSide / 2,
                          kStereoPatchTop + kStereoPatchSide / 2);
        // In the stereogram the position is counted from the grip point in the middle of the
        // patch, plus the way the first drag went. A drag from (300, 60) to (320, 90) gives grip +
        // (20, 30). In the other modes it is the drag's end itself, or the centre.
        const QPoint start = stereo ? grip + (before.isEmpty() ? QPoint() : before[1] - before[0])
                                    : (before.isEmpty() ? centreOf(byMouse) : before[1]);
        QPoint at = start;
        for (const QPoint step : steps) {
            pressKeyFor(step);
            // In the stereogram each drag starts at the grip and covers the whole way so far,
            // because the press resets the patch. After a first drag of 20 pixels, the steps -10
            // and -1 become drags to x offsets of 10 and then 9. In the other modes each drag
            // covers just one step, from the last position.
            drag(byMouse, stereo ? grip : at, at + step);
            at += step;
        }

        if (stereo) {
            // Both windows are held against the number from the table as well as against each
            // other, so an equal mistake in both would still show.
            QCOMPARE(inside(byKeys).interaction().patchOffset(), shift.x());
            QCOMPARE(inside(byMouse).interaction().patchOffset(), shift.x());
        } else {
            const QPoint expected = (before.isEmpty() ? centreOf(byMouse) : before[1]) + shift;
            QCOMPARE(pointOf(byKeys), expected);
            QCOMPARE(pointOf(byMouse), expected);
        }
        compareWindows(byKeys, byMouse);
    }

    // Return and the keypad's Enter are a click at the object point (the centre at first).
    void enterInFusionIsAClick_data() {
        // The key travels as an int and is cast back to Qt::Key where it is pressed. A
        // clickedBefore of (-1, -1) means no earlier click, and the test tells this by a negative
        // x.
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QPoint>("clickedBefore");
        QTest::newRow("Return after the mode entry")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers() << QPoint(-1, -1);
        // A real keypad sends its Enter with KeypadModifier set, so a handler that accepts only
        // unmodified keys would fail on this row.
        QTest::newRow("keypad Enter after a click")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << QPoint(230, 90);
    }
    void enterInFusionIsAClick() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QPoint, clickedBefore);
        MainWindow byMouse;
        MainWindow byKeys;
        for (MainWindow* mainWindow : {&byMouse, &byKeys}) {
            prepare(*mainWindow, &enterFusionMode);
            if (clickedBefore.x() >= 0) {
                QTest::mouseClick(inside(*mainWindow).workspaceView(), Qt::LeftButton, {},
                                  clickedBefore);
            }
            // Something drawn over the scene shows whether the click drew again.
            inside(*mainWindow).scene().canvas().SetBrushColor(NamedColor::Red);
            // The square covers the pixel (5, 5) that is read below. It turns white again only if
            // the scene is redrawn.
            inside(*mainWindow).scene().canvas().FillRect(0, 0, 20, 20);
        }
        activate(byKeys);
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key(key), modifiers);
        // The pointer clicks where the key is expected to act: at (230, 90) after the earlier
        // click, otherwise at the centre.
        const QPoint at = clickedBefore.x() >= 0 ? clickedBefore : centreOf(byMouse);
        QTest::mouseClick(inside(byMouse).workspaceView(), Qt::LeftButton, {}, at);
        // White shows that Enter redrew the scene. The picture comparison in compareWindows then
        // demands the same of the mouse click.
        QCOMPARE(inside(byKeys).scene().picture().pixel(5, 5), NamedColor::White);
        QCOMPARE(pointOf(byKeys), at);
        compareWindows(byKeys, byMouse);
    }

    // The workspace has the keys from the start and after every mode command the user
    // gives; a mode the tour stages leaves the focus where it is.
    void theWorkspaceHoldsTheKeys_data() {
        QTest::addColumn<ModeCommand>("command");
        QTest::addColumn<bool>("takesFocus");
        QTest::newRow("button") << ModeCommand([](MainWindow& f) {
            findChildNamed<QToolButton>(f, "autostereoModeButton")->click();
        }) << true;
        QTest::newRow("menu item") << ModeCommand([](MainWindow& f) {
            findChildNamed<QAction>(f, "stereoModeAction")->trigger();
        }) << true;
        // The window argument is not used, because the key goes to the active window, which the
        // test has already made this one.
        QTest::newRow("shortcut") << ModeCommand([](MainWindow&) {
            QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_1, Qt::ControlModifier);
        }) << true;
        // The focus stays on the button that the test chose, so the expected value is false.
        QTest::newRow("tour") << ModeCommand([](MainWindow& f) {
            f.tour().runModeCommand(StageMode::Horopter);
        }) << false;
    }
    void theWorkspaceHoldsTheKeys() {
        QFETCH(ModeCommand, command);
        QFETCH(bool, takesFocus);
        MainWindow mainWindow;
        showAndWait(mainWindow);
        activate(mainWindow);
        QCOMPARE(QApplication::focusWidget(), inside(mainWindow).workspaceView());
        QCOMPARE(inside(mainWindow).workspaceView()->focusPolicy(), Qt::StrongFocus);
        // The focus is moved away first. Otherwise the workspace would still have it from the
        // start, and the check after the command would prove nothing.
        findChildNamed<QToolButton>(mainWindow, "openPictureButton")->setFocus();
        command(mainWindow);
        // Shows that the command really entered a mode. In the tour row an unchanged focus would
        // also be the result of a command that did nothing.
        QVERIFY(inside(mainWindow).scene().state != State::NoMode);
        QCOMPARE(inside(mainWindow).workspaceView()->hasFocus(), takesFocus);

        // A key the workspace has no use for goes on to the window.
        inside(mainWindow).workspaceView()->setFocus();
        // A key event starts out accepted, so the workspace has to refuse it actively. Qt then
        // offers it to the parent widgets, and the flag read afterwards shows that none of them
        // took it either.
        QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(inside(mainWindow).workspaceView(), &other);
        QVERIFY(!other.isAccepted());
        // An arrow with Control is no drag step: it must be passed on like any unused key, and the
        // picture must stay as it was.
        QKeyEvent withControl(QEvent::KeyPress, Qt::Key_Left, Qt::ControlModifier);
        const QImage shown = inside(mainWindow).scene().picture();
        QApplication::sendEvent(inside(mainWindow).workspaceView(), &withControl);
        QVERIFY(!withControl.isAccepted());
        QCOMPARE(inside(mainWindow).scene().picture(), shown);
    }

    // An open menu has the keys: arrows walk its items, Esc closes it, full screen stays.
    void anOpenMenuKeepsItsKeys() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        activate(mainWindow);
        enterHoropterMode(mainWindow);
        // The change to full screen doesn't finish within the key press, so the test waits for it
        // before it reads the state or opens the menu.
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_F11);
        waitForFullScreenSwitch(mainWindow);
        QCOMPARE(inside(mainWindow).fullScreen().active, true);
        const QImage shown = inside(mainWindow).scene().picture();
        QTest::mousePress(inside(mainWindow).workspaceView(), Qt::RightButton, {}, QPoint(60, 70));
        QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::RightButton, {},
                            QPoint(60, 70));
        // The menu must be visible before the next key is sent, since only an open popup draws the
        // keys away from the workspace.
        QTRY_VERIFY(inside(mainWindow).workspaceMenu()->isVisible());
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Down);
        QCOMPARE(inside(mainWindow).scene().picture(), shown);
        // No drag was made in this mode, so the object point is still empty. An arrow that slipped
        // through to the workspace would have set it.
        QVERIFY(!inside(mainWindow).interaction().objectPoint());
        // Esc has two possible uses here, closing the menu and leaving full screen. One press may
        // do only the first, which the checks on the state and the button confirm.
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
        QTRY_VERIFY(!inside(mainWindow).workspaceMenu()->isVisible());
        QCOMPARE(inside(mainWindow).fullScreen().active, true);
        QVERIFY(findChildNamed<QToolButton>(mainWindow, "fullScreenButton")->isChecked());
    }

    // Each command's key, shown on its menu item (full screen's on a window action), and
    // working with the menu bar and the toolbars shown or hidden.
    void shortcutsReachTheirCommands_data() {
        // Each row names an action, its key, a function that reads the effect as text, and the
        // text expected. One test body can thus check effects as different as a status text, a
        // file and a closed window.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<Observe>("observe");
        QTest::addColumn<QString>("expected");
        // Shared by the four mode rows: the second status panel names the current mode.
        const Observe mode = [](MainWindow& f, const ScriptedDialogs&) {
            return inside(f).statusPanelText(1);
        };
        QTest::newRow("load") << "openPictureAction" << QKeySequence(Qt::CTRL | Qt::Key_O)
                              << Observe([](MainWindow& f, const ScriptedDialogs&) {
                                     return inside(f).statusPanelText(0);
                                 })
                              << "Anzeige: Bildbetrachter";
        // The test deletes the target file before each press, so a file found here was written by
        // this very shortcut.
        QTest::newRow("save") << "saveWorkspaceAction" << QKeySequence(Qt::CTRL | Qt::Key_S)
                              << Observe([](MainWindow&, const ScriptedDialogs& d) {
                                     return QFileInfo::exists(d.fileToSave)
                                                ? QStringLiteral("saved")
                                                : QString();
                                 })
                              << "saved";
        QTest::newRow("quit") << "quitAction" << QKeySequence(Qt::CTRL | Qt::Key_Q)
                              << Observe([](MainWindow& f, const ScriptedDialogs&) {
                                     return f.isVisible() ? QStringLiteral("open")
                                                          : QStringLiteral("closed");
                                 })
                              << "closed";
        QTest::newRow("horopter") << "horopterModeAction" << QKeySequence(Qt::CTRL | Qt::Key_1)
                                  << mode << "Modus: Horopter";
        QTest::newRow("fusion") << "fusionModeAction" << QKeySequence(Qt::CTRL | Qt::Key_2) << mode
                                << "Modus: Fusion";
        QTest::newRow("autostereogram")
            << "autostereoModeAction" << QKeySequence(Qt::CTRL | Qt::Key_3) << mode
            << "Modus: Autostereogramm";
        QTest::newRow("stereogram") << "stereoModeAction" << QKeySequence(Qt::CTRL | Qt::Key_4)
                                    << mode << "Modus: Stereogramm";
        // Without a tour window the tour says its data are missing.
        QTest::newRow("tour") << "startTourAction" << QKeySequence(Qt::Key_F1)
                              << Observe([](MainWindow&, const ScriptedDialogs& d) {
                                     return d.messages.join(QLatin1Char(';'));
                                 })
                              << "Error|Tour data missing!";
        // The two digits are the full screen state and the button's checked state. "1 1" demands
        // that the button follows when the key makes the switch.
        QTest::newRow("full screen")
            << "fullScreenKeyAction" << QKeySequence(Qt::Key_F11)
            << Observe([](MainWindow& f, const ScriptedDialogs&) {
                   return QStringLiteral("%1 %2")
                       .arg(int(inside(f).fullScreen().active))
                       .arg(findChildNamed<QToolButton>(f, "fullScreenButton")->isChecked());
               })
            << "1 1";
    }
    void shortcutsReachTheirCommands() {
        QFETCH(QString, action);
        QFETCH(QKeySequence, keys);
        QFETCH(Observe, observe);
        QFETCH(QString, expected);
        const QString picture = dir_.filePath(QStringLiteral("picture.bmp"));
        // The sample picture is copied into the temporary directory, so the load command opens
        // that copy by its full path. The relative name works because initTestCase set the working
        // directory.
        QVERIFY(QImage(QStringLiteral("augen.bmp")).save(picture, "BMP"));
        // Each row runs twice, with a new window each time. Files and dialog answers are therefore
        // reset inside the loop, as init runs only once per row.
        for (const bool barsHidden : {false, true}) {
            // The clearing comes first, because the answers for the open and save dialogs are set
            // right after it.
            dialogs_.clear();
            dialogs_.pictureToOpen = picture;
            dialogs_.fileToSave = dir_.filePath(QStringLiteral("saved.bmp"));
            QFile::remove(dialogs_.fileToSave);
            MainWindow mainWindow;
            showAndWait(mainWindow);
            auto* item = mainWindow.findChild<QAction*>(action);
            QVERIFY(item != nullptr);
            QCOMPARE(item->shortcut(), keys);
            // Qt ignores an action's shortcut when every widget it belongs to is hidden, so this
            // pass needs the actions to be reachable from something other than the bars.
            if (barsHidden) {
                mainWindow.tour().setBarsVisible(false);
                mainWindow.menuBar()->hide();
            }
            activate(mainWindow);
            // Only the first key combination of the sequence is pressed, which is enough because
            // each row's shortcut consists of one.
            QTest::keyClick(static_cast<QWidget*>(nullptr), keys[0].key(),
                            keys[0].keyboardModifiers());
            // The effect may come after the key press returns, as with the switch to full screen,
            // so the result is polled.
            QTRY_COMPARE(observe(mainWindow, dialogs_), expected);
            QVERIFY(dialogs_.errors.isEmpty());
        }
    }

    // Esc ends full screen, and only that: without full screen it does nothing.
    void escapeLeavesFullScreen() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        activate(mainWindow);
        // Kept to check at the end that leaving full screen brings back the same position and
        // size.
        const QRect normal = mainWindow.geometry();
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
        QCOMPARE(inside(mainWindow).fullScreen().active, false);
        // Besides the state itself, no switch may be under way, since one just started would not
        // yet show in active.
        QVERIFY(!inside(mainWindow).fullScreen().waiting());

        findChildNamed<QToolButton>(mainWindow, "fullScreenButton")->click();
        waitForFullScreenSwitch(mainWindow);
        QCOMPARE(inside(mainWindow).fullScreen().active, true);
        QVERIFY(findChildNamed<QAction>(mainWindow, "leaveFullScreenAction")->isEnabled());
        // The switch changes the window's state in the window system, so the window is made active
        // again before Esc relies on the focus.
        activate(mainWindow);
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
        waitForFullScreenSwitch(mainWindow);
        QCOMPARE(inside(mainWindow).fullScreen().active, false);
        QVERIFY(!findChildNamed<QToolButton>(mainWindow, "fullScreenButton")->isChecked());
        // The action is enabled during full screen and disabled again afterwards, so the second
        // Esc below finds nothing to do.
        QVERIFY(!findChildNamed<QAction>(mainWindow, "leaveFullScreenAction")->isEnabled());
        QCOMPARE(mainWindow.geometry(), normal);
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
        QCOMPARE(inside(mainWindow).fullScreen().active, false);
    }
};

// Written out instead of using QTEST_MAIN, because the tests need a DuoculaApplication, to which
// initTestCase casts qApp. The application must exist before any widget is made. The result of
// qExec becomes the exit code, which is non-zero when a test fails.
int main(int argc, char* argv[]) {
    DuoculaApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Duocula"));
    KeyboardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_keyboard.moc"
