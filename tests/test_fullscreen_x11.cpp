// Full screen on a real X server with a window manager, where the window system applies
// a new size later than the call that asked for it. On the offscreen platform sizes
// change at once, so there this test has nothing to prove and skips.

#include "scene/measure/point_measurements.h"
#include "scene/picture_eyes/draw_commands.h"
#include "scene/picture_eyes/eye_layout.h"
#include "scene/stereo/stereogram.h"
#include "scene/zoom.h"
#include "support/drawn_on_screen.h"
#include "support/main_window_fixture.h"
#include "support/x11_window.h"
#include "ui/duocula_application.h"
#include "ui/main_window.h"
#include "ui/picture_viewer.h"
#include "ui/tour_staging.h"
#include "ui/tour_window.h"
#include "ui/workspace_area.h"
#include "ui/workspace_view.h"
#include "ui/zoom_control.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <QtTest>

namespace {

// Real pointer input through the X server (XTest), so the window manager sees the clicks
// as it would a lecturer's.
void xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    QVERIFY2(tool.waitForFinished(5000) && tool.exitCode() == 0,
             qPrintable(QStringLiteral("xdotool %1 failed (is it installed?)")
                            .arg(arguments.join(QLatin1Char(' ')))));
    QTest::qWait(400);
}

QStringList at(QPoint p) {
    return {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())};
}

// The client windows from bottom to top, as the window manager stacks them.
QList<WId> stackingOrder() {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-notype"),
                                          QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    if (!xprop.waitForFinished(5000)) {
        return {};
    }
    QList<WId> order;
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (const QRegularExpressionMatch& m : hex.globalMatch(out)) {
        order << m.captured().toULongLong(nullptr, 16);
    }
    return order;
}

// How much of the window's own rendering is what the screen shows where it stands.
double shareOnScreen(QWidget& window) {
    const QImage own = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect place = window.frameGeometry();
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(0, place.x(), place.y(), own.width(), own.height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    if (screen.size() != own.size()) {
        return 0.0;
    }
    qsizetype same = 0;
    for (int y = 0; y < own.height(); ++y) {
        for (int x = 0; x < own.width(); ++x) {
            same += own.pixel(x, y) == screen.pixel(x, y) ? 1 : 0;
        }
    }
    return static_cast<double>(same) / static_cast<double>(own.width() * own.height());
}

// The height in device pixels of the first letter of a label's text, the tallest dark run
// in the columns of its first glyph that is more than a quotation mark.
int firstLetterHeight(QWidget& label) {
    const QImage shown = label.grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    const auto dark = [&](int x, int y) { return shown.constScanLine(y)[x] < 128; };
    // The first line: from the first row with ink down to the next row without.
    int top = 0;
    while (top < shown.height() && [&] {
        for (int x = 0; x < shown.width(); ++x) {
            if (dark(x, top)) {
                return false;
            }
        }
        return true;
    }()) {
        ++top;
    }
    int bottom = top;
    while (bottom < shown.height() && [&] {
        for (int x = 0; x < shown.width(); ++x) {
            if (dark(x, bottom)) {
                return true;
            }
        }
        return false;
    }()) {
        ++bottom;
    }
    // The tallest run of each column of the line.
    QList<int> runs(shown.width(), 0);
    int tallest = 0;
    for (int x = 0; x < shown.width(); ++x) {
        int run = 0;
        for (int y = top; y < bottom; ++y) {
            run = dark(x, y) ? run + 1 : 0;
            runs[x] = std::max(runs[x], run);
        }
        tallest = std::max(tallest, runs[x]);
    }
    // Glyphs are separated by columns without ink; quotation marks and points are short.
    for (int x = 0; x < shown.width();) {
        if (runs[x] == 0) {
            ++x;
            continue;
        }
        int glyph = 0;
        for (; x < shown.width() && runs[x] > 0; ++x) {
            glyph = std::max(glyph, runs[x]);
        }
        if (glyph * 2 > tallest) {
            return glyph;
        }
    }
    return 0;
}

} // namespace

class FullScreenX11Test : public QObject {
    Q_OBJECT

    // The windows as the application makes them, framed by the window manager, then the
    // tour button.
    static void showAndStartTour(MainWindow& mainWindow, TourWindow& tourWindow) {
        mainWindow.setTourWindow(&tourWindow);
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        waitForFrame(mainWindow);
        mainWindow.tour().start();
    }

    // The tour window is above the main window in the window manager's stacking and is
    // what the screen shows where it stands.
    static void tourInFront(MainWindow& mainWindow, TourWindow& tourWindow, const char* after) {
        // A loaded machine may take a moment to restack; a buried window stays buried.
        QList<WId> order;
        for (int tries = 0; tries < 20; ++tries) {
            order = stackingOrder();
            if (order.indexOf(tourWindow.winId()) > order.indexOf(mainWindow.winId())) {
                break;
            }
            QTest::qWait(150);
        }
        const qsizetype main = order.indexOf(mainWindow.winId());
        const qsizetype tour = order.indexOf(tourWindow.winId());
        QVERIFY2(main >= 0 && tour > main,
                 qPrintable(QStringLiteral("after %1: main at %2, tour at %3 of %4")
                                .arg(QLatin1String(after))
                                .arg(main)
                                .arg(tour)
                                .arg(order.size())));
        const double share = shareOnScreen(tourWindow);
        QVERIFY2(share > 0.9, qPrintable(QStringLiteral("after %1: %2 of the tour on screen")
                                             .arg(QLatin1String(after))
                                             .arg(share)));
        QCOMPARE(mainWindow.frameGeometry(), QGuiApplication::primaryScreen()->geometry());
    }

    // Each page of the shipped tour, presented at full screen from a fresh installation:
    // the tour window stands beside what the page stages, and its text is large enough
    // for a lecture hall on a large screen.
    static void presentEveryPage() {
        isolateSettings();
        QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR)));
        MainWindow mainWindow;
        TourWindow tourWindow(mainWindow.tour(), mainWindow.dialogs(), &mainWindow);
        QVERIFY(tourWindow.pageCount() > 10);
        showAndStartTour(mainWindow, tourWindow);
        QTRY_VERIFY_WITH_TIMEOUT(tourWindow.isVisible(), 5000);
        waitForFullScreenSwitch(mainWindow);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(mainWindow.frameGeometry(), screen);

        // The strip is the tour window's, the workspace has the rest.
        const QRect tour = tourWindow.frameGeometry();
        QCOMPARE(inside(mainWindow).workspaceArea().stripWidth(), tour.width());
        QVERIFY2(tour.left() >= screen.right() + 1 - tour.width() && screen.contains(tour),
                 qPrintable(QStringLiteral("tour window at %1,%2 %3x%4")
                                .arg(tour.x())
                                .arg(tour.y())
                                .arg(tour.width())
                                .arg(tour.height())));
        const double ratio = tourWindow.devicePixelRatioF();
        // Capitals 16 device pixels high on a 1080-line screen, in proportion on larger ones.
        const double lines = screen.height() * ratio;
        const int required = lines >= 1080 ? static_cast<int>(std::ceil(16.0 * lines / 1080.0)) : 0;
        const int capitals = firstLetterHeight(*tourWindow.textLabel);
        qInfo("screen %dx%d: tour scale %.2f, zoom %.2f, capitals %d device pixels (%d wanted)",
              screen.width(), screen.height(), tourWindow.scale(),
              inside(mainWindow).workspaceView()->zoom(), capitals, required);
        const QString first =
            tourWindow.plainTextBox->toPlainText().remove(QLatin1Char('"')).trimmed();
        QVERIFY(!first.isEmpty() && first.front().isUpper());
        QVERIFY2(capitals >= required, qPrintable(QString::number(capitals)));
        QVERIFY(capitals * 1.0 >= tourWindow.scale() * ratio * 7);

        for (int page = 0; page < tourWindow.pageCount(); ++page) {
            if (page > 0) {
                tourWindow.chooseAnswer(tourWindow.correctAnswerIndex);
                tourWindow.nextButton->click();
                // A question confirms its right answer first; the next press goes on.
                if (!tourWindow.feedbackTitleLabel->isHidden()) {
                    tourWindow.nextButton->click();
                }
                QTRY_COMPARE(tourWindow.pageIndex, page);
            }
            QTRY_VERIFY(inside(mainWindow).workspaceView()->showsScene());
            QCoreApplication::processEvents();
            QWidget* shown = inside(mainWindow).workspaceArea().viewerShown()
                                 ? static_cast<QWidget*>(inside(mainWindow).pictureViewer())
                                 : static_cast<QWidget*>(inside(mainWindow).workspaceView());
            const QRect figure = drawnOnScreen(*shown);
            if (inside(mainWindow).scene().state == State::StereoReady) {
                // Both random-dot squares whole, not cut off at the workspace's edges.
                const QRect view(shown->mapToGlobal(QPoint(0, 0)), shown->size());
                QVERIFY2(figure.left() > view.left() && figure.right() < view.right(),
                         qPrintable(QStringLiteral("page %1: pair from %2 to %3 of %4 to %5")
                                        .arg(page + 1)
                                        .arg(figure.left())
                                        .arg(figure.right())
                                        .arg(view.left())
                                        .arg(view.right())));
                // Viewed in parallel (the desk's default), the centres stand no farther
                // apart on the screen than the eyes; where even the narrowest pair at 100 %
                // is wider (logical pixels made large by a scale factor), that pair.
                const Scene& scene = inside(mainWindow).scene();
                const PhysicalScale& physical = inside(mainWindow).settings().scale;
                const double mm = StereoPairSpacing(scene) * scene.scale() * physical.pixelPitchMm;
                qInfo("page %d: pair centres %d logical pixels apart at zoom %.2f, %.1f mm",
                      page + 1, StereoPairSpacing(scene),
                      inside(mainWindow).workspaceView()->zoom(), mm);
                const bool narrowest = StereoPairSpacing(scene) == kNarrowestStereoPairSpacing &&
                                       inside(mainWindow).workspaceView()->zoom() == 1.0;
                QVERIFY2(mm <= physical.interocularMm + 1e-6 || narrowest,
                         qPrintable(QString::number(mm)));
            }
            // For looking at the pages by eye: DUOCULA_TOUR_SHOTS=/some/prefix- saves the
            // screen of each page there.
            const QString shots = qEnvironmentVariable("DUOCULA_TOUR_SHOTS");
            if (!shots.isEmpty()) {
                QGuiApplication::primaryScreen()->grabWindow(0).save(
                    shots + QString::number(page + 1) + QStringLiteral(".png"));
            }
            QVERIFY2(
                !figure.intersects(tourWindow.frameGeometry()),
                qPrintable(QStringLiteral("page %1: figure %2,%3 to %4,%5, tour window from %6")
                               .arg(page + 1)
                               .arg(figure.left())
                               .arg(figure.top())
                               .arg(figure.right())
                               .arg(figure.bottom())
                               .arg(tourWindow.frameGeometry().left())));
        }

        // The end gives the workspace the whole window back at the zoom it had.
        tourWindow.cancelTour();
        waitForFullScreenSwitch(mainWindow);
        QCOMPARE(inside(mainWindow).workspaceArea().stripWidth(), 0);
        QTRY_COMPARE(inside(mainWindow).workspaceView()->width(),
                     mainWindow.centralWidget()->width());
        QCOMPARE(inside(mainWindow).workspaceView()->zoom(), 1.0);
        QVERIFY(!inside(mainWindow).zoom().presenting());
    }

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QSKIP("needs a real X server with a window manager (see .ci/run)");
        }
        QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR)));
        isolateSettings();
    }

    // What is drawn right after the switch, as the tour does, survives the late resize.
    void drawingAfterTheSwitchSurvivesAndTheWindowComesBack() {
        MainWindow mainWindow;
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        waitForFrame(mainWindow);
        enterHoropterMode(mainWindow);
        const QRect before = mainWindow.geometry();
        const QRect frameBefore = mainWindow.frameGeometry();

        // The figure is drawn once the switch has settled, as the tour stages its pages.
        QImage staged;
        mainWindow.toggleFullScreen();
        inside(mainWindow).fullScreen().whenSettled([&] {
            mainWindow.drawFigure(&DrawTheoreticalHoropter);
            staged = inside(mainWindow).scene().background();
        });
        // A loaded machine may take a while; then a late resize would still have time to
        // wipe the figure.
        QTRY_VERIFY_WITH_TIMEOUT(!staged.isNull(), 5000);
        QTest::qWait(800);
        QCOMPARE(mainWindow.frameGeometry().topLeft(), QPoint(0, 0));
        QCOMPARE(mainWindow.size(), QGuiApplication::primaryScreen()->geometry().size());
        QVERIFY(!mainWindow.menuBar()->isVisible());
        QVERIFY(findChildNamed<QToolButton>(mainWindow, "fullScreenButton")->isChecked());
        QVERIFY(inside(mainWindow).workspaceView()->showsScene());
        QCOMPARE(inside(mainWindow).scene().background(), staged);
        QCOMPARE(inside(mainWindow).scene().picture(), staged);

        mainWindow.toggleFullScreen();
        QTRY_COMPARE_WITH_TIMEOUT(mainWindow.geometry(), before, 5000);
        QTRY_COMPARE(mainWindow.frameGeometry(), frameBefore);
        QTRY_VERIFY(!inside(mainWindow).fullScreen().waiting());
        QVERIFY(mainWindow.menuBar()->isVisible());
        QVERIFY(!findChildNamed<QToolButton>(mainWindow, "fullScreenButton")->isChecked());
        QVERIFY(inside(mainWindow).workspaceView()->showsScene());
        // Back in the window the figure is drawn again for the window's size.
        QCOMPARE(inside(mainWindow).scene().picture(), inside(mainWindow).scene().background());
        QCOMPARE(inside(mainWindow).interaction().journal().steps.size(), std::size_t{1});
        QVERIFY(std::holds_alternative<FigureStep>(
            inside(mainWindow).interaction().journal().steps.front()));
        const std::optional<TPointX> f = FixationPointOf(inside(mainWindow).scene());
        QVERIFY(f.has_value());
        QCOMPARE(inside(mainWindow).scene().picture().pixel(f->x, f->y + 1), NamedColor::Black);
    }

    // The tour tells students to work on the workspace: clicks, drags and the context menu
    // there must not bury the tour window under the full-screen main window.
    void theTourStaysInFrontOfTheFullScreenWindow() {
        QTemporaryDir dir;
        prepareTourFolder(dir, "Tourdata\r\nHoropter,x,0,0,2\r\nHoropter,y,0,0,1\r\n");
        MainWindow mainWindow;
        TourWindow tourWindow(mainWindow.tour(), mainWindow.dialogs(), &mainWindow);
        showAndStartTour(mainWindow, tourWindow);
        QTRY_VERIFY(tourWindow.isVisible());
        QTest::qWait(800);
        tourInFront(mainWindow, tourWindow, "the start");

        // A spot of the workspace beside the tour window.
        const QPoint spot =
            inside(mainWindow)
                .workspaceView()
                ->mapToGlobal(QPoint(60, inside(mainWindow).workspaceView()->height() - 60));
        QVERIFY(!tourWindow.frameGeometry().contains(spot));
        xdotool(at(spot) << QStringLiteral("click") << QStringLiteral("1"));
        tourInFront(mainWindow, tourWindow, "a click");

        // On the next page the mode reacts: press, drag, release.
        // (The page is turned directly: what is tested here is the stacking, and a busy
        // machine may still be settling the window manager's focus.)
        tourWindow.nextButton->click();
        QTRY_COMPARE(tourWindow.pageIndex, 1);
        xdotool(at(spot) << QStringLiteral("mousedown") << QStringLiteral("1")
                         << at(spot + QPoint(80, -120)) << QStringLiteral("mouseup")
                         << QStringLiteral("1"));
        QTRY_COMPARE(inside(mainWindow).scene().state, State::HoropterReady);
        tourInFront(mainWindow, tourWindow, "a drag");

        xdotool(at(spot) << QStringLiteral("click") << QStringLiteral("3"));
        QTRY_VERIFY(inside(mainWindow).workspaceMenu()->isVisible());
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QTRY_VERIFY(!inside(mainWindow).workspaceMenu()->isVisible());
        tourInFront(mainWindow, tourWindow, "the context menu");

        tourWindow.cancelTour();
        waitForFullScreenSwitch(mainWindow);
        QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR)));
    }

    // A tour started in full screen (F11 first): the tour's message (its help; a wrong
    // answer is now answered inside the tour window) stands centred over the tour window.
    // Placed by the window manager alone it went to a screen corner.
    void theTourMessageStandsOverTheTourWindow() {
        QTemporaryDir dir;
        prepareTourFolder(dir, "Tourdata\r\nFrage,x,1,F,2,a,b,1,0,0\r\nEnde,y,0,0,0\r\n");
        MainWindow mainWindow;
        TourWindow tourWindow(mainWindow.tour(), mainWindow.dialogs(), &mainWindow);
        mainWindow.setTourWindow(&tourWindow);
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        waitForFrame(mainWindow);
        mainWindow.toggleFullScreen();
        waitForFullScreenSwitch(mainWindow);
        mainWindow.tour().start();
        waitForFullScreenSwitch(mainWindow);
        QTRY_VERIFY(tourWindow.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&tourWindow));

        // The window manager frames the box first and applies its place after: the box is
        // closed once it stands over the tour window, or after 100 looks at it framed.
        const QPoint target = tourWindow.frameGeometry().center();
        QRect placed;
        int looks = 0;
        QTimer watch;
        connect(&watch, &QTimer::timeout, &watch, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (box == nullptr || !box->isVisible() || box->frameGeometry() == box->geometry()) {
                return;
            }
            placed = box->frameGeometry();
            if ((placed.center() - target).manhattanLength() < 40 || ++looks >= 100) {
                box->close();
            }
        });
        watch.start(20);
        tourWindow.showHelp(); // the message, in its own event loop
        watch.stop();
        QVERIFY(placed.isValid());
        const QPoint offset = placed.center() - target;
        QVERIFY2(offset.manhattanLength() < 40,
                 qPrintable(QStringLiteral("message at %1,%2, tour window at %3,%4")
                                .arg(placed.x())
                                .arg(placed.y())
                                .arg(tourWindow.frameGeometry().x())
                                .arg(tourWindow.frameGeometry().y())));
        tourWindow.cancelTour();
        waitForFullScreenSwitch(mainWindow);
        QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR)));
    }

    void theTourStandsBesideTheFigure() { presentEveryPage(); }

    // The lecturer's zoom and full screen come back when the tour ends, the workspace
    // whole again: from a chosen level in the window, and from F11 with the fit.
    void theTourGivesBackTheZoomAndTheWorkspace() {
        QTemporaryDir dir;
        prepareTourFolder(dir, "Tourdata\r\nHoropter,x,0,0,2\r\nEnde,y,0,0,5\r\n");
        MainWindow mainWindow;
        TourWindow tourWindow(mainWindow.tour(), mainWindow.dialogs(), &mainWindow);
        inside(mainWindow).zoom().setLevel(150);
        showAndStartTour(mainWindow, tourWindow);
        QTRY_VERIFY(tourWindow.isVisible());
        waitForFullScreenSwitch(mainWindow);
        QTRY_VERIFY(inside(mainWindow).workspaceArea().stripWidth() > 0);
        QVERIFY(inside(mainWindow).zoom().presenting());
        QTRY_VERIFY(inside(mainWindow).workspaceView()->showsScene());
        tourWindow.cancelTour();
        waitForFullScreenSwitch(mainWindow);
        QCOMPARE(inside(mainWindow).workspaceArea().stripWidth(), 0);
        QTRY_VERIFY(inside(mainWindow).workspaceView()->showsScene());
        QCOMPARE(inside(mainWindow).workspaceView()->zoom(), 1.5);
        QCOMPARE(inside(mainWindow).workspaceView()->width(), mainWindow.centralWidget()->width());

        inside(mainWindow).zoom().setLevel(std::nullopt);
        mainWindow.toggleFullScreen();
        waitForFullScreenSwitch(mainWindow);
        const double fit = inside(mainWindow).workspaceView()->zoom();
        mainWindow.tour().start();
        QTRY_VERIFY(tourWindow.isVisible());
        waitForFullScreenSwitch(mainWindow);
        QTRY_VERIFY(inside(mainWindow).workspaceArea().stripWidth() > 0);
        tourWindow.cancelTour();
        waitForFullScreenSwitch(mainWindow);
        QVERIFY(inside(mainWindow).fullScreen().active);
        QCOMPARE(inside(mainWindow).workspaceArea().stripWidth(), 0);
        QTRY_VERIFY(inside(mainWindow).workspaceView()->showsScene());
        QCOMPARE(inside(mainWindow).workspaceView()->zoom(), fit);
        mainWindow.toggleFullScreen();
        waitForFullScreenSwitch(mainWindow);
        isolateSettings();
        QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR)));
    }

    // A fresh installation fills the screen with the figure at full screen and keeps the
    // window at 100 %; a level the user chose is kept at full screen too.
    void fullScreenFitsTheFigureUntilALevelIsChosen() {
        isolateSettings();
        MainWindow mainWindow;
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        waitForFrame(mainWindow);
        QCOMPARE(inside(mainWindow).workspaceView()->zoom(), 1.0);
        mainWindow.toggleFullScreen();
        waitForFullScreenSwitch(mainWindow);
        const double fit = FitZoom(QStringLiteral("augen.bmp"), kStandardEyeOffsets,
                                   inside(mainWindow).workspaceView()->size());
        QTRY_COMPARE(inside(mainWindow).workspaceView()->zoom(), fit);
        QVERIFY(inside(mainWindow).workspaceView()->showsScene());
        // The menu says what is shown.
        QVERIFY(findChildNamed<QAction>(mainWindow, "zoomToFitAction")->isChecked());
        mainWindow.toggleFullScreen();
        waitForFullScreenSwitch(mainWindow);
        QTRY_COMPARE(inside(mainWindow).workspaceView()->zoom(), 1.0);
        QVERIFY(findChildNamed<QAction>(mainWindow, "zoom100Action")->isChecked());

        inside(mainWindow).zoom().setLevel(150);
        mainWindow.toggleFullScreen();
        waitForFullScreenSwitch(mainWindow);
        QCOMPARE(inside(mainWindow).workspaceView()->zoom(), 1.5);
        mainWindow.toggleFullScreen();
        waitForFullScreenSwitch(mainWindow);
        isolateSettings();
    }

    // The tour switches to full screen, hides the bars and stages its first page; once the
    // window system is done, the page's figures are still there.
    void theTourPageSurvivesTheSwitch() {
        QTemporaryDir dir;
        prepareTourFolder(dir, "Tourdata\r\nHoropter,x,0,0,2\r\n");
        MainWindow mainWindow;
        TourWindow tourWindow(mainWindow.tour(), mainWindow.dialogs(), &mainWindow);
        showAndStartTour(mainWindow, tourWindow);
        QTRY_VERIFY_WITH_TIMEOUT(tourWindow.isVisible(), 5000);
        QTest::qWait(800); // time for a late resize to wipe the page, were it staged too early
        QCOMPARE(mainWindow.size(), QGuiApplication::primaryScreen()->geometry().size());
        const QImage& shown = inside(mainWindow).scene().picture();
        QVERIFY(inside(mainWindow).workspaceView()->showsScene());
        QCOMPARE(shown, inside(mainWindow).scene().background());
        int green = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                green += shown.pixel(x, y) == 0xff008000 ? 1 : 0;
            }
        }
        QVERIFY2(green > 100, qPrintable(QString::number(green))); // the fixation lines
        tourWindow.cancelTour();
        waitForFullScreenSwitch(mainWindow);
        QVERIFY(!tourWindow.isVisible());
        QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR)));
    }
};

int main(int argc, char* argv[]) {
    DuoculaApplication app(argc, argv);
    FullScreenX11Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_fullscreen_x11.moc"
