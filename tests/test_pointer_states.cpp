/*
 * Drives a real MainWindow with synthetic mouse events, button clicks and menu actions, then
 * checks what the workspace scene holds: its state, its picture and background images, and the
 * mode text in the status panel. A test shows a window of its own, enters a mode, keeps a copy of
 * the picture, sends input and compares the new picture with that copy. The data-driven tests
 * carry the mode entry as a callable column, so one body runs for several modes. The windows share
 * one application object and one set of scripted dialogs, which is emptied before each test
 * function and data row.
 */
#include "support/main_window_fixture.h"
#include "support/scripted_dialogs.h"
#include "ui/duocula_application.h"
#include "ui/main_window.h"
#include "ui/workspace_view.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

#include <array>
#include <functional>

namespace {

// A pointer move with exactly the given buttons held, as the window system sends it.
void moveWith(QWidget* widget, QPoint at, Qt::MouseButtons buttons) {
    // QTest::mouseMove has no parameter for held buttons, so the event is built by hand. The
    // fourth argument is NoButton because no button changes during a move; the held ones travel in
    // buttons.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, buttons,
                     Qt::NoModifier);
    // sendEvent delivers synchronously and does not take ownership, so the event can live on the
    // stack and callers can read the scene as soon as this returns.
    QApplication::sendEvent(widget, &move);
}

// Collects the rectangles the workspace view is asked to paint.
class PaintSpy : public QObject {
public:
    // Grows as a union over the paint events seen, in the coordinates of the watched widget. It is
    // not reset, so a spy has to be installed after any painting that should not count.
    QRegion painted;
    // Runs before the watched widget sees the event. The type check makes the cast to QPaintEvent
    // valid.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        // Returning false passes the event on, so the widget still paints itself while it is being
        // watched.
        return false;
    }
};

using ModeCommand = std::function<void(MainWindow&)>;

} // namespace

// QTest::addColumn and QFETCH store values through the meta-type system, so both column types need
// this declaration, and it has to stand outside any namespace.
Q_DECLARE_METATYPE(ModeCommand)
Q_DECLARE_METATYPE(State)

class PointerStatesTest : public QObject {
    Q_OBJECT

    ScriptedDialogs dialogs_;

private slots:
    // QtTest calls this once before the first test. If the QVERIFY in it fails, the tests do not
    // run.
    void initTestCase() {
        // The cast holds because main creates a DuoculaApplication; with a plain QApplication it
        // would be undefined behaviour. From here on the errors the application reports can be
        // read from dialogs_.errors.
        static_cast<DuoculaApplication*>(qApp)->setDialogs(&dialogs_);
        isolateSettings();
        // The working directory is process-wide, so relative file names in the tests below resolve
        // against the data directory.
        QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR)));
    }
    // QtTest calls this before each test function and each data row, so an error recorded by one
    // row cannot fail the next one's check on dialogs_.errors.
    void init() { dialogs_.clear(); }

    void pressBeforeAnyModeDrawsNothing() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        // QImage is copy-on-write: this copy keeps the pixels of this moment even when the scene
        // goes on painting into its own image. The other tests take their snapshots the same way.
        const QImage before = inside(mainWindow).scene().picture();
        QTest::mousePress(inside(mainWindow).workspaceView(), Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(inside(mainWindow).workspaceView(), QPoint(150, 120));
        QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::LeftButton, {},
                            QPoint(150, 120));
        QCOMPARE(inside(mainWindow).scene().state, State::NoMode);
        QCOMPARE(inside(mainWindow).scene().picture(), before);
        QCOMPARE(inside(mainWindow).statusPanelText(1), QStringLiteral("Modus: Keiner"));
    }

    // The modes appear twice, once by tool button and once by menu action, and both rows of a pair
    // expect the same ready state and status text.
    void modeCommands_data() {
        QTest::addColumn<ModeCommand>("command");
        QTest::addColumn<State>("ready");
        QTest::addColumn<QString>("status");
        QTest::newRow("horopter button") << ModeCommand([](MainWindow& f) {
            // This sends a real press and release at a fixed point of the button, so it matters
            // which part of the button lies there. The click() used for the other buttons involves
            // no position.
            QTest::mouseClick(findChildNamed<QToolButton>(f, "horopterModeButton"), Qt::LeftButton,
                              {}, QPoint(5, 8));
        }) << State::HoropterReady << "Modus: Horopter";
        QTest::newRow("horopter menu") << ModeCommand([](MainWindow& f) {
            findChildNamed<QAction>(f, "horopterModeAction")->trigger();
        }) << State::HoropterReady << "Modus: Horopter";
        QTest::newRow("fusion button") << ModeCommand([](MainWindow& f) {
            findChildNamed<QToolButton>(f, "fusionModeButton")->click();
        }) << State::FusionReady << "Modus: Fusion";
        QTest::newRow("fusion menu") << ModeCommand([](MainWindow& f) {
            findChildNamed<QAction>(f, "fusionModeAction")->trigger();
        }) << State::FusionReady << "Modus: Fusion";
        QTest::newRow("autostereogram button") << ModeCommand([](MainWindow& f) {
            findChildNamed<QToolButton>(f, "autostereoModeButton")->click();
        }) << State::AutostereoReady << "Modus: Autostereogramm";
        QTest::newRow("autostereogram menu") << ModeCommand([](MainWindow& f) {
            findChildNamed<QAction>(f, "autostereoModeAction")->trigger();
        }) << State::AutostereoReady << "Modus: Autostereogramm";
        QTest::newRow("stereogram button") << ModeCommand([](MainWindow& f) {
            findChildNamed<QToolButton>(f, "stereoModeButton")->click();
        }) << State::StereoReady << "Modus: Stereogramm";
        QTest::newRow("stereogram menu") << ModeCommand([](MainWindow& f) {
            findChildNamed<QAction>(f, "stereoModeAction")->trigger();
        }) << State::StereoReady << "Modus: Stereogramm";
    }
    void modeCommands() {
        QFETCH(ModeCommand, command);
        QFETCH(State, ready);
        QFETCH(QString, status);
        MainWindow mainWindow;
        showAndWait(mainWindow);
        command(mainWindow);
        QCOMPARE(inside(mainWindow).scene().state, ready);
        QCOMPARE(inside(mainWindow).statusPanelText(1), status);
        // Straight after entry nothing has been drawn over the static scene, so picture and
        // background must be equal pixel by pixel.
        QCOMPARE(inside(mainWindow).scene().background(), inside(mainWindow).scene().picture());
        QVERIFY(dialogs_.errors.isEmpty());
        // The eyes stand centred 50 pixels above the bottom edge.
        if (ready != State::StereoReady) {
            // With a scene 400 pixels high, for example, the bottom of the eye picture must be
            // 350.
            QCOMPARE(inside(mainWindow).scene().EyePictureRect.bottom,
                     inside(mainWindow).scene().height() - 50);
        }
        if (ready == State::AutostereoReady) {
            // The line lies 50 pixels above the middle. In a scene of 600 by 400 that gives y =
            // 150, and the two probes below fall on x = 100 and x = 499, the first and last pixels
            // of a 400 pixel span.
            const int y = inside(mainWindow).scene().height() / 2 - 50;
            QCOMPARE(inside(mainWindow).scene().AutostereoLineY, y);
            QCOMPARE(inside(mainWindow)
                         .scene()
                         .picture()
                         .pixel(inside(mainWindow).scene().width() / 2 - 200, y),
                     NamedColor::Black);
            QCOMPARE(inside(mainWindow)
                         .scene()
                         .picture()
                         .pixel(inside(mainWindow).scene().width() / 2 + 199, y),
                     NamedColor::Black);
        }
    }

    // Every row of the transition table that starts from a ready state.
    void leftPressMoveRelease_data() {
        // The dragging column is the state expected after the press and during the move. The two
        // flags say whether the press and the move must change the picture, so false demands an
        // unchanged picture rather than skipping the check.
        QTest::addColumn<ModeCommand>("command");
        QTest::addColumn<State>("ready");
        QTest::addColumn<State>("dragging");
        QTest::addColumn<bool>("pressDraws");
        QTest::addColumn<bool>("moveDraws");
        QTest::newRow("horopter") << ModeCommand(&enterHoropterMode) << State::HoropterReady
                                  << State::HoropterDragging << true << true;
        // Here dragging equals ready because a press in this mode leaves the state alone. The
        // following move therefore finds no drag to continue.
        QTest::newRow("fusion: every press draws, there is no drag")
            << ModeCommand(&enterFusionMode) << State::FusionReady << State::FusionReady << true
            << false;
        QTest::newRow("autostereogram")
            << ModeCommand(&enterAutostereoMode) << State::AutostereoReady
            << State::AutostereoDragging << true << true;
        // The press restores the pair as first drawn, which is what the mode showed.
        QTest::newRow("stereogram") << ModeCommand(&enterStereoMode) << State::StereoReady
                                    << State::StereoDragging << false << true;
    }
    void leftPressMoveRelease() {
        QFETCH(ModeCommand, command);
        QFETCH(State, ready);
        QFETCH(State, dragging);
        QFETCH(bool, pressDraws);
        QFETCH(bool, moveDraws);
        MainWindow mainWindow;
        showAndWait(mainWindow);
        command(mainWindow);
        const QImage entered = inside(mainWindow).scene().picture();
        QTest::mousePress(inside(mainWindow).workspaceView(), Qt::LeftButton, {}, QPoint(200, 120));
        QCOMPARE(inside(mainWindow).scene().state, dragging);
        // The comparison result is itself compared with the flag, so a picture that changes when
        // it should not fails just like one that stays the same when it should change.
        QCOMPARE(inside(mainWindow).scene().picture() != entered, pressDraws);
        const QImage pressed = inside(mainWindow).scene().picture();
        // The left button is passed as held, as in a real drag. The move after the release passes
        // NoButton.
        moveWith(inside(mainWindow).workspaceView(), QPoint(260, 140), Qt::LeftButton);
        QCOMPARE(inside(mainWindow).scene().state, dragging);
        QCOMPARE(inside(mainWindow).scene().picture() != pressed, moveDraws);
        const QImage moved = inside(mainWindow).scene().picture();
        QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::LeftButton, {},
                            QPoint(260, 140));
        QCOMPARE(inside(mainWindow).scene().state, ready);
        // For the stereogram nothing is asserted about the picture between move and release; its
        // state is still checked above.
        if (ready != State::StereoReady) {
            QCOMPARE(inside(mainWindow).scene().picture(), moved); // the last drawing stays
        }
        const QImage released = inside(mainWindow).scene().picture();
        // Back in the ready state a move must draw nothing, in whichever mode the row has entered.
        moveWith(inside(mainWindow).workspaceView(), QPoint(300, 100), Qt::NoButton);
        QCOMPARE(inside(mainWindow).scene().picture(), released);
    }

    void movesAreDispatchedByStateAlone() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        enterHoropterMode(mainWindow);
        QTest::mousePress(inside(mainWindow).workspaceView(), Qt::LeftButton, {}, QPoint(200, 120));
        const QImage pressed = inside(mainWindow).scene().picture();
        // The release got lost somewhere: moves without a button still drag.
        moveWith(inside(mainWindow).workspaceView(), QPoint(330, 90), Qt::NoButton);
        // The move above carried NoButton, yet the state is still dragging: held buttons play no
        // part in the decision, so code that tested them would break this.
        QCOMPARE(inside(mainWindow).scene().state, State::HoropterDragging);
        QVERIFY(inside(mainWindow).scene().picture() != pressed);
        // A second press in the drag state only projects; it draws nothing.
        const QImage moved = inside(mainWindow).scene().picture();
        QTest::mousePress(inside(mainWindow).workspaceView(), Qt::LeftButton, {}, QPoint(100, 100));
        QCOMPARE(inside(mainWindow).scene().picture(), moved);
        QCOMPARE(inside(mainWindow).scene().state, State::HoropterDragging);
        // One release ends the drag although two left presses came before it. Presses are not
        // counted.
        QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::LeftButton, {},
                            QPoint(100, 100));
        QCOMPARE(inside(mainWindow).scene().state, State::HoropterReady);
    }

    // The right button works independently of a left drag: its press stores RightDownPos, its
    // release stores LabelPos and opens the context menu. Neither may end the drag or touch the
    // picture.
    void rightClickDuringALeftDrag() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        enterHoropterMode(mainWindow);
        QTest::mousePress(inside(mainWindow).workspaceView(), Qt::LeftButton, {}, QPoint(200, 120));
        const QImage pressed = inside(mainWindow).scene().picture();
        QTest::mousePress(inside(mainWindow).workspaceView(), Qt::RightButton, {}, QPoint(10, 20));
        QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::RightButton, {},
                            QPoint(30, 40));
        QCOMPARE(inside(mainWindow).scene().RightDownPos, QPoint(10, 20));
        QCOMPARE(inside(mainWindow).scene().LabelPos, QPoint(30, 40));
        // QTRY_VERIFY keeps the event loop running until the menu is visible, so the test also
        // passes if the menu opens some time after the release.
        QTRY_VERIFY(inside(mainWindow).workspaceMenu()->isVisible());
        // An open popup takes the mouse input, so it is closed before the test goes on.
        inside(mainWindow).workspaceMenu()->close();
        QCOMPARE(inside(mainWindow).scene().state, State::HoropterDragging);
        QCOMPARE(inside(mainWindow).scene().picture(), pressed);
    }

    // Follows three options through their effects: the toggles change the actions and the scene's
    // horopterOptions but no pixel, a press then draws marks, and a new mode entry finally draws
    // the projection line.
    void optionsFlipTheirChecksAndRedrawNothing() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        enterHoropterMode(mainWindow);
        const QImage entered = inside(mainWindow).scene().picture();
        findChildNamed<QAction>(mainWindow, "projectionAction")->toggle();
        findChildNamed<QAction>(mainWindow, "disparityBarAction")->toggle();
        findChildNamed<QAction>(mainWindow, "traceAction")->toggle();
        // Both sides are checked, the tick on the action and the option in the scene, because the
        // two could drift apart.
        QVERIFY(findChildNamed<QAction>(mainWindow, "projectionAction")->isChecked() &&
                inside(mainWindow).scene().horopterOptions.projection);
        QVERIFY(findChildNamed<QAction>(mainWindow, "disparityBarAction")->isChecked() &&
                inside(mainWindow).scene().horopterOptions.disparityBar);
        QVERIFY(findChildNamed<QAction>(mainWindow, "traceAction")->isChecked() &&
                inside(mainWindow).scene().horopterOptions.trace);
        QCOMPARE(inside(mainWindow).scene().picture(), entered);
        // The marks follow the option at once; the lines come with the next entry.
        const TPointX line = inside(mainWindow).scene().LeftProjectionLine;
        QTest::mousePress(inside(mainWindow).workspaceView(), Qt::LeftButton, {}, QPoint(200, 120));
        QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::LeftButton, {},
                            QPoint(200, 120));
        // The probe lies 149 pixels left of the stored line point. It must be white now and black
        // after the mode is entered again, so the same pixel proves both halves of the rule.
        QCOMPARE(inside(mainWindow).scene().picture().pixel(line.x - 149, line.y),
                 NamedColor::White);
        // The mark's position comes from the interaction after the press, so it belongs to the
        // object point just set. Gray and red both count as a mark; white would mean that none was
        // drawn.
        const TPointX mark = inside(mainWindow).interaction().objectImages().leftMark;
        const QRgb markColour = inside(mainWindow).scene().picture().pixel(mark.x, mark.y);
        QVERIFY(markColour == NamedColor::Gray || markColour == NamedColor::Red);
        enterHoropterMode(mainWindow);
        QCOMPARE(inside(mainWindow).scene().picture().pixel(line.x - 149, line.y),
                 NamedColor::Black);
        // trigger() on a checkable action inverts its check. The option was switched on above, so
        // it must now be off.
        findChildNamed<QAction>(mainWindow, "projectionAction")
            ->trigger(); // the menu item flips it back
        QVERIFY(!inside(mainWindow).scene().horopterOptions.projection);
    }

    // The stereogram is missing here because its resize rule differs;
    // resizeInTheStereogramKeepsThePair covers it.
    void resizeKeepsTheModeAndWhatWasDrawn_data() {
        QTest::addColumn<ModeCommand>("command");
        QTest::addColumn<State>("ready");
        QTest::newRow("horopter") << ModeCommand(&enterHoropterMode) << State::HoropterReady;
        QTest::newRow("fusion") << ModeCommand(&enterFusionMode) << State::FusionReady;
        QTest::newRow("autostereogram")
            << ModeCommand(&enterAutostereoMode) << State::AutostereoReady;
    }
    void resizeKeepsTheModeAndWhatWasDrawn() {
        QFETCH(ModeCommand, command);
        QFETCH(State, ready);
        MainWindow mainWindow;
        showAndWait(mainWindow);
        // Both options are set before the mode is entered, since the projection lines are drawn on
        // entry. setChecked fixes the end state, where toggle would depend on the state before.
        findChildNamed<QAction>(mainWindow, "traceAction")->setChecked(true);
        findChildNamed<QAction>(mainWindow, "projectionAction")->setChecked(true);
        command(mainWindow);
        const QImage entered = inside(mainWindow).scene().picture();
        const QSize size = mainWindow.size();
        // Draw something over the static scene, and a trace into it.
        for (int y = 40; y < inside(mainWindow).scene().height() - 200; y += 3) {
            // Clicks down the vertical centre line in steps of 3 pixels. With a height of 400, y
            // runs from 40 to 199, which makes 54 clicks.
            QTest::mousePress(inside(mainWindow).workspaceView(), Qt::LeftButton, {},
                              QPoint(inside(mainWindow).scene().width() / 2, y));
            QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::LeftButton, {},
                                QPoint(inside(mainWindow).scene().width() / 2, y));
        }
        const QImage drawn = inside(mainWindow).scene().picture();
        const QImage drawnBackground = inside(mainWindow).scene().background();
        // Guards the test itself: if the clicks had drawn nothing, the comparisons after the
        // resize would prove little.
        QVERIFY(drawn != entered);
        // The window grows first and then shrinks back, so the detour does not have to cut off
        // anything drawn, and the final comparison can be exact.
        mainWindow.resize(size + QSize(40, 30));
        // The view may get its new size some time after resize() returns. Polling until picture
        // and view agree keeps the checks below from reading the old scene.
        QTRY_COMPARE(inside(mainWindow).scene().picture().size(),
                     inside(mainWindow).workspaceView()->size());
        QCOMPARE(inside(mainWindow).scene().state, ready);
        // The eyes keep their distance to the bottom edge, so they have to move down with the
        // larger height.
        QCOMPARE(inside(mainWindow).scene().EyePictureRect.bottom,
                 inside(mainWindow).scene().height() - 50);
        mainWindow.resize(size);
        QTRY_COMPARE(inside(mainWindow).scene().picture().size(), entered.size());
        // Back at the old size, everything is where it was.
        QCOMPARE(inside(mainWindow).scene().picture(), drawn);
        QCOMPARE(inside(mainWindow).scene().background(), drawnBackground);
    }

    void theStereogramProjectsNothing() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        // A horopter press comes first so that the object images hold the result of a projection.
        // Any later projection from the stereogram would then show up as a difference.
        enterHoropterMode(mainWindow);
        QTest::mousePress(inside(mainWindow).workspaceView(), Qt::LeftButton, {}, QPoint(200, 120));
        QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::LeftButton, {},
                            QPoint(200, 120));
        // The scene is held by reference, so the last check sees its current state. The object
        // images on the next line are a copy and stay as they were.
        const Scene& scene = inside(mainWindow).scene();
        const ObjectImages before = inside(mainWindow).interaction().objectImages();
        enterStereoMode(mainWindow);
        QTest::mousePress(inside(mainWindow).workspaceView(), Qt::LeftButton, {}, QPoint(300, 60));
        moveWith(inside(mainWindow).workspaceView(), QPoint(320, 90), Qt::LeftButton);
        QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::LeftButton, {},
                            QPoint(320, 90));
        QVERIFY(inside(mainWindow).interaction().objectImages() == before);
        QCOMPARE(scene.state, State::StereoReady);
    }

    void resizeInTheStereogramKeepsThePair() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        // The scene's time source is replaced by fixed values. It moves from 1000 to 2000 before
        // the resize, so a resize that built a new pattern from the clock would not get the old
        // one by chance.
        inside(mainWindow).scene().Clock = [] { return std::int64_t{1000}; };
        enterStereoMode(mainWindow);
        // The area compared is 500 by 200 pixels, centred horizontally. At a width of 600 it
        // covers x from 50 to 549 and y from 50 to 249. It is computed once, so it stays right
        // just as long as the width does not change.
        const QRect pair(inside(mainWindow).scene().width() / 2 - 250, 50, 500, 200);
        const QImage first = inside(mainWindow).scene().picture().copy(pair);
        inside(mainWindow).scene().Clock = [] { return std::int64_t{2000}; };
        mainWindow.resize(mainWindow.size() + QSize(0, 12)); // same width: the pair stays in place
        QTRY_COMPARE(inside(mainWindow).scene().picture().size(),
                     inside(mainWindow).workspaceView()->size());
        QCOMPARE(inside(mainWindow).scene().state, State::StereoReady);
        QCOMPARE(inside(mainWindow).scene().picture().copy(pair), first);
        QCOMPARE(inside(mainWindow).statusPanelText(1), QStringLiteral("Modus: Stereogramm"));
        // A new entry into the mode makes a new pattern.
        enterStereoMode(mainWindow);
        QVERIFY(inside(mainWindow).scene().picture().copy(pair) != first);
    }

    // A resize in the middle of a drag returns the scene to the ready state without waiting for
    // the release, and the object point is carried along with the eyes.
    void resizeDuringADragEndsIt() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        enterHoropterMode(mainWindow);
        QTest::mousePress(inside(mainWindow).workspaceView(), Qt::LeftButton, {}, QPoint(200, 120));
        // Must be computed before the resize, as it reads the old width. The eyes are centred, so
        // 20 extra pixels of width shift them by 10: 600 gives 310 - 300. With 20 more in height,
        // the point (200, 120) ends up at (210, 140).
        const QPoint shift((inside(mainWindow).scene().width() + 20) / 2 -
                               inside(mainWindow).scene().width() / 2,
                           20);
        mainWindow.resize(mainWindow.size() + QSize(20, 20));
        QTRY_COMPARE(inside(mainWindow).scene().picture().size(),
                     inside(mainWindow).workspaceView()->size());
        // The drag's last drawing stays, moved with the eyes; moves draw nothing more.
        QCOMPARE(inside(mainWindow).scene().state, State::HoropterReady);
        QCOMPARE(QPoint(inside(mainWindow).interaction().objectPoint()->x,
                        inside(mainWindow).interaction().objectPoint()->y),
                 QPoint(200, 120) + shift);
        const QImage drawn = inside(mainWindow).scene().picture();
        // The button is still reported as held, but the drag is over, so the move must leave the
        // picture alone.
        moveWith(inside(mainWindow).workspaceView(), QPoint(260, 160), Qt::LeftButton);
        QCOMPARE(inside(mainWindow).scene().picture(), drawn);
        QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::LeftButton, {},
                            QPoint(260, 160));
        // The late release arrives in the ready state and must not change it.
        QCOMPARE(inside(mainWindow).scene().state, State::HoropterReady);
    }

    void aMissingEyePictureLeavesTheModeAsItWas() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        enterFusionMode(mainWindow);
        const QImage background = inside(mainWindow).scene().background();
        // The name is changed after the fusion mode was entered, so that entry succeeded and the
        // next one fails when it looks for the file.
        inside(mainWindow).scene().EyePictureFile = QStringLiteral("missing.bmp");
        QTest::mouseClick(findChildNamed<QToolButton>(mainWindow, "horopterModeButton"),
                          Qt::LeftButton, {}, QPoint(5, 8));
        // Comparing the whole list proves not just the text but also that exactly one error was
        // reported.
        QCOMPARE(dialogs_.errors,
                 QStringList{QStringLiteral("Duocula|Cannot open file missing.bmp")});
        QCOMPARE(inside(mainWindow).scene().state, State::FusionReady);
        QCOMPARE(inside(mainWindow).statusPanelText(1), QStringLiteral("Modus: Fusion"));
        QCOMPARE(inside(mainWindow).scene().background(), background);
        // State, status text and background still belong to the fusion mode, but the picture does
        // not survive the failed entry: it is left white and the dirty rectangle equals a default
        // TRect.
        QCOMPARE(inside(mainWindow).scene().DirtyRect, TRect{});
        const QImage white = [&] {
            // QImage compares the format as well as the pixels, so the expected image needs both
            // the size and the format of the scene's picture.
            QImage picture(inside(mainWindow).scene().picture().size(), QImage::Format_RGB32);
            picture.fill(NamedColor::White);
            return picture;
        }();
        QCOMPARE(inside(mainWindow).scene().picture(), white);
    }

    // At the start size every figure finds its fixation point, from either menu alike.
    void drawCommandsFromBothMenus_data() {
        // The columns hold object names of actions. The two names in a row must lead to the same
        // figure.
        QTest::addColumn<QString>("mainItem");
        QTest::addColumn<QString>("dropDownItem");
        QTest::newRow("theoretical") << "drawTheoreticalHoropterAction"
                                     << "drawButtonTheoreticalHoropterAction";
        QTest::newRow("empirical") << "drawEmpiricalHoropterAction"
                                   << "drawButtonEmpiricalHoropterAction";
        QTest::newRow("Panum") << "drawPanumAreaAction"
                               << "drawButtonPanumAreaAction";
        QTest::newRow("fixation point") << "drawFixationPointAction"
                                        << "drawButtonFixationPointAction";
    }
    void drawCommandsFromBothMenus() {
        QFETCH(QString, mainItem);
        QFETCH(QString, dropDownItem);
        QImage figures[2];
        // Each menu gets a fresh window, because a figure is drawn into the background and would
        // otherwise still be there for the second run.
        for (int i = 0; i < 2; ++i) {
            MainWindow mainWindow;
            showAndWait(mainWindow);
            // The figures depend on the size of the scene, so the comparison at the end needs both
            // windows to start out alike.
            QCOMPARE(mainWindow.frameGeometry().size(), QSize(671, 540));
            enterHoropterMode(mainWindow);
            const QImage entered = inside(mainWindow).scene().background();
            auto* item = mainWindow.findChild<QAction*>(i == 0 ? mainItem : dropDownItem);
            // findChild returns null for an unknown name; stopping here gives a failed test
            // instead of a crash in trigger().
            QVERIFY(item != nullptr);
            item->trigger();
            // The figure must reach the background, not just the picture, and the picture must
            // show the same. The state stays ready, so drawing a figure starts no drag.
            QVERIFY(inside(mainWindow).scene().background() != entered);
            QCOMPARE(inside(mainWindow).scene().picture(), inside(mainWindow).scene().background());
            QCOMPARE(inside(mainWindow).scene().state, State::HoropterReady);
            figures[i] = inside(mainWindow).scene().background();
        }
        // The images share their data by reference count, so they remain valid after the windows
        // of the loop are gone.
        QCOMPARE(figures[0], figures[1]);
    }

    // The right press and release supply the two positions a caption needs: the press at (200,
    // 150) is where the leader line starts, and the release at (120, 80) places the text.
    void captionsFromTheContextMenu() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        QTest::mousePress(inside(mainWindow).workspaceView(), Qt::RightButton, {},
                          QPoint(200, 150));
        QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::RightButton, {},
                            QPoint(120, 80));
        QTRY_VERIFY(inside(mainWindow).workspaceMenu()->isVisible());
        inside(mainWindow).workspaceMenu()->close();
        findChildNamed<QAction>(mainWindow, "captionTheoreticalHoropterAction")->trigger();
        const QImage& shown = inside(mainWindow).scene().picture();
        QCOMPARE(shown.pixel(200, 150), NamedColor::Black); // the leader line starts at the press
        int inked = 0;
        // Scans 80 by 28 pixels, x from 120 to 199 and y from 76 to 103, which starts 4 pixels
        // above the label position. A count is used rather than exact pixels, since glyph shapes
        // vary with the font.
        for (int y = 76; y < 104; ++y) {
            for (int x = 120; x < 200; ++x) {
                inked += shown.pixel(x, y) != NamedColor::White ? 1 : 0;
            }
        }
        QVERIFY(inked > 50); // both lines of text
        QCOMPARE(inside(mainWindow).scene().state,
                 State::NoMode); // captions work before any mode too
    }

    // A drag step repaints what it erased and what it drew, not the whole workspace.
    void aDragStepRepaintsOnlyItsDamage() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        enterHoropterMode(mainWindow);
        QTest::mousePress(inside(mainWindow).workspaceView(), Qt::LeftButton, {}, QPoint(200, 120));
        // A copy, taken before the move replaces the rectangle. It describes what the press drew,
        // which the drag step has to erase.
        const TRect before = inside(mainWindow).scene().DirtyRect;
        // Paints what the mode entry and the press left pending, now: a wait would leave it
        // to the spy whenever the machine is slower than the wait.
        inside(mainWindow).workspaceView()->repaint();
        // Declared after mainWindow and therefore destroyed before it; Qt drops a destroyed filter
        // object from the widget it watched.
        PaintSpy spy;
        inside(mainWindow).workspaceView()->installEventFilter(&spy);
        moveWith(inside(mainWindow).workspaceView(), QPoint(210, 125), Qt::LeftButton);
        const TRect after = inside(mainWindow).scene().DirtyRect;
        // Paint events for a changed area may come later through the event loop, so the test polls
        // until the first one arrives.
        QTRY_VERIFY(!spy.painted.isEmpty());
        // TRect excludes its right and bottom edges, while a QRect made from two points includes
        // both, hence the - 1: Left 10 and Right 20 become the columns 10 to 19. The result is the
        // bounding box of the old and new drawing, with one pixel of tolerance on each side.
        const QRect allowed =
            QRect(QPoint(before.Left, before.Top), QPoint(before.Right - 1, before.Bottom - 1))
                .united(
                    QRect(QPoint(after.Left, after.Top), QPoint(after.Right - 1, after.Bottom - 1)))
                .adjusted(-1, -1, 1, 1);
        // Checks the bounding box of everything painted, so one stray rectangle outside the
        // allowed area is enough to fail. The message gives the painted box as position and size.
        QVERIFY2(allowed.contains(spy.painted.boundingRect()),
                 qPrintable(QStringLiteral("painted %1,%2 %3x%4")
                                .arg(spy.painted.boundingRect().x())
                                .arg(spy.painted.boundingRect().y())
                                .arg(spy.painted.boundingRect().width())
                                .arg(spy.painted.boundingRect().height())));
        QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::LeftButton, {},
                            QPoint(210, 125));
    }
};

// Written out instead of using QTEST_MAIN because initTestCase casts qApp to DuoculaApplication.
// The application object has to exist before any widget, and being declared first it also outlives
// the test object.
int main(int argc, char* argv[]) {
    DuoculaApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Duocula"));
    PointerStatesTest test;
    // qExec returns nonzero when tests fail, so the exit code tells the caller the outcome.
    return QTest::qExec(&test, argc, argv);
}

#include "test_pointer_states.moc"
