// Every change of the view on a real X server with a window manager: what the screen shows
// of the workspace afterwards is exactly a fresh drawing of what the lecturer put there,
// with every figure still present. On the offscreen platform sizes change at once and
// nothing is composed by a window system, so there this test has nothing to prove and skips.

#include "canvas/canvas.h"
#include "scene/picture_eyes/draw_commands.h"
#include "support/drawn_on_screen.h"
#include "support/main_window_fixture.h"
#include "support/x11_window.h"
#include "ui/duocula_application.h"
#include "ui/main_window.h"
#include "ui/measurement_panel.h"
#include "ui/tour_staging.h"
#include "ui/tour_window.h"
#include "ui/workspace_area.h"
#include "ui/workspace_view.h"

#include <QAction>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QWindow>

#include <QtTest>

#include <cmath>

namespace {

QAction* actionNamed(MainWindow& mainWindow, const char* name) {
    return findChildNamed<QAction>(mainWindow, name);
}

void trigger(MainWindow& mainWindow, const char* name) {
    actionNamed(mainWindow, name)->trigger();
}

void toggleFullScreen(MainWindow& mainWindow) {
    mainWindow.toggleFullScreen();
    waitForFullScreenSwitch(mainWindow);
}

// Keys as a lecturer types them, through the X server to the focused window.
// Both keys used here change the zoom or the panel: the test waits for that.
void pressKeys(MainWindow& mainWindow, const QString& keys) {
    const auto state = [&mainWindow] {
        return std::pair(inside(mainWindow).workspaceView()->zoom(),
                         inside(mainWindow).measurementPanel()->isVisible());
    };
    const auto before = state();
    mainWindow.activateWindow();
    QTRY_VERIFY(mainWindow.isActiveWindow());
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
    QVERIFY2(tool.waitForFinished(5000) && tool.exitCode() == 0, "xdotool (is it installed?)");
    QTRY_VERIFY(state() != before);
}

// The workspace as the X server shows it, in device pixels.
QImage workspaceOnScreen(WorkspaceView& view) {
    QScreen* screen = view.screen();
    const QPoint origin = view.mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
    return screen->grabWindow(0, origin.x(), origin.y(), view.width(), view.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The same workspace drawn by the control itself from the scene's picture.
QImage workspaceRendered(WorkspaceView& view) {
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

qsizetype pixelsOf(const QImage& image, QRgb color) {
    qsizetype count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            count += (row[x] & 0xffffff) == (color & 0xffffff) ? 1 : 0;
        }
    }
    return count;
}

// Where the screen and the control's own drawing disagree, as a short description.
QString firstDifference(const QImage& screen, const QImage& rendered) {
    if (screen.size() != rendered.size()) {
        return QStringLiteral("screen %1x%2, rendering %3x%4")
            .arg(screen.width())
            .arg(screen.height())
            .arg(rendered.width())
            .arg(rendered.height());
    }
    qsizetype differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            if (screen.pixel(x, y) != rendered.pixel(x, y)) {
                if (differing++ == 0) {
                    first = QPoint(x, y);
                }
            }
        }
    }
    if (differing == 0) {
        return {};
    }
    return QStringLiteral("%1 pixels differ, the first at %2,%3")
        .arg(differing)
        .arg(first.x())
        .arg(first.y());
}

QString described(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// For looking at by eye: DUOCULA_VIEW_SHOTS=/some/prefix- keeps the pictures there.
void keepForLooking(const QImage& image, const char* what) {
    const QString prefix = qEnvironmentVariable("DUOCULA_VIEW_SHOTS");
    if (!prefix.isEmpty()) {
        image.save(
            QStringLiteral("%1%2 %3.png")
                .arg(prefix, QString::fromLatin1(QTest::currentDataTag()), QLatin1String(what)));
    }
}

} // namespace

class ViewChangesX11Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QSKIP("needs a real X server with a window manager (see .ci/run)");
        }
        QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR)));
        isolateSettings();
    }

    // During the tour the lecturer opens the panel with its key, wherever the focus is: it
    // stands beside the tour window, the figure is fitted to what is left, and closing the
    // panel gives the figure its room back.
    void thePanelDuringTheTourStandsBesideIt_data() {
        QTest::addColumn<bool>("shownAtStart");
        QTest::newRow("opened during the tour") << false;
        QTest::newRow("shown from the start") << true;
    }
    void thePanelDuringTheTourStandsBesideIt() {
        QFETCH(bool, shownAtStart);
        isolateSettings();
        QSettings(QStringLiteral("Duocula"), QStringLiteral("Duocula"))
            .setValue(QStringLiteral("view/measurements"), shownAtStart);
        QTemporaryDir dir;
        prepareTourFolder(dir, "Tourdata\r\nPanum,x,0,0,5\r\nHoropter,y,0,0,3\r\n");
        MainWindow mainWindow;
        TourWindow tour(mainWindow.tour(), mainWindow.dialogs(), &mainWindow);
        mainWindow.setTourWindow(&tour);
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        waitForFrame(mainWindow);
        mainWindow.tour().start();
        QTRY_VERIFY(tour.isVisible());
        waitForFullScreenSwitch(mainWindow);
        MeasurementPanel& panel = *inside(mainWindow).measurementPanel();
        WorkspaceView& view = *inside(mainWindow).workspaceView();
        const auto figureBesideWindows = [&](const char* when) {
            // The panel's dock is laid out, then the tour window and the figure follow it.
            // Whatever does not settle is named by the checks below.
            static_cast<void>(QTest::qWaitFor(
                [&] {
                    return view.showsScene() && !inside(mainWindow).fullScreen().waiting() &&
                           !drawnOnScreen(view).intersects(tour.frameGeometry()) &&
                           firstDifference(workspaceOnScreen(view), workspaceRendered(view))
                               .isEmpty();
                },
                5000));
            const QRect figure = drawnOnScreen(view);
            const QRect tourPlace = tour.frameGeometry();
            QVERIFY2(
                !figure.intersects(tourPlace),
                qPrintable(QStringLiteral("%1: figure %2, tour %3")
                               .arg(QLatin1String(when), described(figure), described(tourPlace))));
            if (panel.isVisible()) {
                const QRect panelPlace(panel.mapToGlobal(QPoint(0, 0)), panel.size());
                QVERIFY2(!figure.intersects(panelPlace) && !tourPlace.intersects(panelPlace),
                         qPrintable(QStringLiteral("%1: figure %2, tour %3, panel %4")
                                        .arg(QLatin1String(when), described(figure),
                                             described(tourPlace), described(panelPlace))));
            }
            QVERIFY2(figure.width() > view.width() / 3 || figure.width() >= 300,
                     qPrintable(QStringLiteral("%1: figure %2 in a workspace %3 wide")
                                    .arg(QLatin1String(when), described(figure))
                                    .arg(view.width())));
            QCOMPARE(firstDifference(workspaceOnScreen(view), workspaceRendered(view)), QString());
        };
        figureBesideWindows("tour started");
        const QRect shownBefore = drawnOnScreen(view);

        // The key pressed on the tour window, as the lecturer does after turning a page.
        tour.nextButton->click();
        QTRY_COMPARE(tour.pageIndex, 1);
        tour.activateWindow();
        QTRY_VERIFY(tour.isActiveWindow());
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+m")});
        QVERIFY(tool.waitForFinished(5000) && tool.exitCode() == 0);
        QTRY_VERIFY(panel.isVisible() != shownAtStart);
        figureBesideWindows("panel switched");

        tool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+m")});
        QVERIFY(tool.waitForFinished(5000) && tool.exitCode() == 0);
        QTRY_VERIFY(panel.isVisible() == shownAtStart);
        figureBesideWindows("panel switched back");
        tour.previousButton->click();
        QTRY_COMPARE(tour.pageIndex, 0);
        figureBesideWindows("page before");
        // The room given back: the figure as before, give or take the panel's rounding.
        const QRect shownAfter = drawnOnScreen(view);
        QVERIFY2(
            (shownAfter.topLeft() - shownBefore.topLeft()).manhattanLength() <= 4 &&
                (shownAfter.bottomRight() - shownBefore.bottomRight()).manhattanLength() <= 4,
            qPrintable(described(shownAfter) + QStringLiteral(" after ") + described(shownBefore)));
        tour.cancelTour();
        waitForFullScreenSwitch(mainWindow);
        QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR)));
    }

    // The panel shown from the start, at every zoom: the workspace keeps at least the
    // figure's minimum width (the eye picture with a margin) beside it, the window stays on
    // the screen, and full screen on and off gives the window back its size exactly.
    void thePanelLeavesTheFigureItsRoom_data() {
        QTest::addColumn<int>("percent");
        for (const int percent : {100, 150, 200, 250, 300}) {
            QTest::addRow("%d %%", percent) << percent;
        }
    }
    void thePanelLeavesTheFigureItsRoom() {
        QFETCH(int, percent);
        isolateSettings();
        {
            QSettings settings(QStringLiteral("Duocula"), QStringLiteral("Duocula"));
            settings.setValue(QStringLiteral("view/measurements"), true);
            settings.setValue(QStringLiteral("view/zoom"), QString::number(percent));
        }
        MainWindow mainWindow;
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        waitForFrame(mainWindow);
        WorkspaceView& view = *inside(mainWindow).workspaceView();
        QTRY_VERIFY(view.showsScene() && inside(mainWindow).measurementPanel()->isVisible());
        const QRect available = mainWindow.screen()->availableGeometry();
        const auto roomy = [&] {
            return view.width() >= 300 * percent / 100 ||
                   mainWindow.frameGeometry().width() >= available.width();
        };
        QTRY_VERIFY2(roomy(), qPrintable(QStringLiteral("workspace %1 wide in a window %2 wide")
                                             .arg(view.width())
                                             .arg(mainWindow.frameGeometry().width())));
        QVERIFY2(available.contains(mainWindow.frameGeometry()),
                 qPrintable(described(mainWindow.frameGeometry())));
        enterHoropterMode(mainWindow);
        QVERIFY(drawnOnScreen(view).width() > 0);

        const QSize size = mainWindow.size();
        const int workspaceWidth = view.width();
        toggleFullScreen(mainWindow);
        QTRY_VERIFY(view.showsScene());
        toggleFullScreen(mainWindow);
        QTRY_VERIFY(view.showsScene());
        QTRY_COMPARE(mainWindow.size(), size);
        QCOMPARE(view.width(), workspaceWidth);
        QVERIFY(available.contains(mainWindow.frameGeometry()));
    }

    void theScreenShowsAFreshDrawingAfterEveryChange_data() {
        // The steps of each change: actions of the "Anzeigen" menu by object name, or
        // "F11" for the full-screen switch.
        QTest::addColumn<QStringList>("change");
        QTest::addColumn<bool>("fullScreen");
        // Whether Panum's area, the largest figure, is still wholly in the picture: zoomed
        // in, F and the band above it may stand beyond the top edge.
        QTest::addColumn<bool>("wholeFigure");
        struct Change {
            const char* name;
            QStringList steps;
            bool wholeFigure;
        };
        const QList<Change> changes{
            {"zoom in", {"zoomInAction"}, false},
            {"Ctrl+Plus", {"zoom100Action", "key ctrl+plus"}, false},
            {"Ctrl+Plus, then Ctrl+M", {"zoom100Action", "key ctrl+plus", "key ctrl+m"}, false},
            {"zoom in twice, out once", {"zoomInAction", "zoomInAction", "zoomOutAction"}, false},
            {"150 %", {"zoom150Action"}, false},
            {"fit", {"zoomToFitAction"}, true},
            {"panel on", {"measurementsAction"}, true},
            {"panel on and off", {"measurementsAction", "measurementsAction"}, true},
            {"zoom, then panel", {"zoom150Action", "measurementsAction"}, false},
            {"contrast", {"highContrastAction"}, true},
            {"full screen switched", {"F11"}, true},
            {"zoomed, then full screen switched", {"zoom200Action", "F11"}, false},
        };
        for (const bool fullScreen : {false, true}) {
            for (const Change& change : changes) {
                QTest::addRow("%s, %s", fullScreen ? "full screen" : "window", change.name)
                    << change.steps << fullScreen << change.wholeFigure;
            }
        }
    }

    // The lecturer's figure: all four figures of "Zeichnen" and a dragged object point.
    void theScreenShowsAFreshDrawingAfterEveryChange() {
        QFETCH(QStringList, change);
        QFETCH(bool, fullScreen);
        QFETCH(bool, wholeFigure);
        isolateSettings();
        MainWindow mainWindow;
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        waitForFrame(mainWindow);
        if (fullScreen) {
            toggleFullScreen(mainWindow);
        }
        QTRY_VERIFY(inside(mainWindow).workspaceView()->showsScene());
        enterHoropterMode(mainWindow);
        for (const auto draw : {&DrawTheoreticalHoropter, &DrawEmpiricalHoropter, &DrawPanumArea,
                                &DrawFixationPoint}) {
            mainWindow.drawFigure(draw);
        }
        const QSize logical = inside(mainWindow).workspaceView()->logicalSize();
        const QPoint p(logical.width() / 2 + 40, logical.height() / 3);
        mainWindow.pointerPressed(Qt::LeftButton, p.x(), p.y() + 30);
        mainWindow.pointerMoved(p.x(), p.y());
        mainWindow.pointerReleased(Qt::LeftButton, p.x(), p.y());
        const std::size_t steps = inside(mainWindow).interaction().journal().steps.size();

        for (const QString& step : change) {
            if (step == QLatin1String("F11")) {
                toggleFullScreen(mainWindow);
            } else if (step.startsWith(QLatin1String("key "))) {
                pressKeys(mainWindow, step.mid(4));
            } else {
                trigger(mainWindow, qPrintable(step));
            }
        }

        // The window system has applied every size the change asked for, the workspace has
        // caught up with it, and what it painted has reached the screen.
        QTRY_VERIFY(inside(mainWindow).workspaceView()->showsScene() &&
                    !inside(mainWindow).fullScreen().waiting());
        WorkspaceView& view = *inside(mainWindow).workspaceView();
        QImage screen;
        QImage rendered;
        QString difference;
        const bool same = QTest::qWaitFor(
            [&] {
                screen = workspaceOnScreen(view);
                rendered = workspaceRendered(view);
                difference = firstDifference(screen, rendered);
                return difference.isEmpty();
            },
            5000);
        if (!same) {
            keepForLooking(screen, "screen");
            keepForLooking(rendered, "rendered");
        }
        QVERIFY2(same, qPrintable(difference));
        QCOMPARE(inside(mainWindow).interaction().journal().steps.size(), steps);

        // The figures on the screen, as lines of their own colours: the fixation lines'
        // green, Panum's silver, the empirical horopter's blue dash-dots or the theoretical
        // horopter's black (the contrast look has colours of its own).
        keepForLooking(screen, "screen");
        const bool highContrast = actionNamed(mainWindow, "highContrastAction")->isChecked();
        if (!highContrast) {
            QVERIFY2(pixelsOf(screen, NamedColor::Green) > 100, "fixation lines");
            QVERIFY2(!wholeFigure || pixelsOf(screen, NamedColor::Silver) > 20000, "Panum's area");
        }

        // A drawing forced afresh at the same layout gives the same screen.
        const QImage before = screen;
        mainWindow.redrawAfterResize();
        view.repaint();
        QTRY_VERIFY_WITH_TIMEOUT(firstDifference(workspaceOnScreen(view), before).isEmpty(), 5000);
    }
};

int main(int argc, char* argv[]) {
    DuoculaApplication app(argc, argv);
    ViewChangesX11Test test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_view_changes_x11.moc"
