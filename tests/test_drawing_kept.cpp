// What the lecturer drew stays through every change of the workspace's size or look: full
// screen, the panel, the contrast, a zoom step and a plain resize of the window keep the
// figures, the trace, the caption and the object point, moved with the eyes to the new
// layout and drawn at the new resolution, and the panel keeps its numbers.

#include "scene/measure/point_measurements.h"
#include "scene/picture_eyes/draw_commands.h"

#include "support/main_window_fixture.h"
#include "ui/measurement_panel.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

namespace {

const QStringList kPanelKeys{QStringLiteral("vergenceF"), QStringLiteral("vergenceP"),
                             QStringLiteral("disparity"), QStringLiteral("left"),
                             QStringLiteral("right"),     QStringLiteral("distanceP"),
                             QStringLiteral("distanceF")};

// The device pixel at the centre of a logical pixel.
QRgb pixelAt(const Scene& scene, QPoint logical) {
    const double s = scene.scale();
    return scene.picture().pixel(static_cast<int>((logical.x() + 0.5) * s),
                                 static_cast<int>((logical.y() + 0.5) * s));
}

// How many of the trace's dots show the trace's colour on some device pixel of their disc.
int visibleTraceDots(const Scene& scene) {
    const QRgb colour = scene.highContrast() ? HighContrastColor::Corresponding : NamedColor::Blue;
    const double s = scene.scale();
    const QImage& picture = scene.picture();
    int visible = 0;
    for (const TPointX& dot : scene.Trace) {
        const QRect disc =
            QRect(static_cast<int>((dot.x - 3) * s), static_cast<int>((dot.y - 3) * s),
                  static_cast<int>(6 * s), static_cast<int>(6 * s))
                .intersected(picture.rect());
        bool seen = false;
        for (int y = disc.top(); y <= disc.bottom() && !seen; ++y) {
            for (int x = disc.left(); x <= disc.right() && !seen; ++x) {
                seen = picture.pixel(x, y) == colour;
            }
        }
        visible += seen ? 1 : 0;
    }
    return visible;
}

// Dark pixels of the caption's text, which stands on its white box just above the
// caption's place.
int captionInk(const Scene& scene, QPoint labelPos) {
    int ink = 0;
    for (int y = labelPos.y() - 2; y < labelPos.y() + 9; ++y) {
        for (int x = labelPos.x() + 2; x < labelPos.x() + 40; ++x) {
            ink += qGray(pixelAt(scene, QPoint(x, y))) < 100 ? 1 : 0;
        }
    }
    return ink;
}

// Pixels of one colour, on every second row and column.
int colourPixels(const Scene& scene, QRgb colour) {
    const QImage& picture = scene.picture();
    int count = 0;
    for (int y = 0; y < picture.height(); y += 2) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); x += 2) {
            count += row[x] == colour ? 1 : 0;
        }
    }
    return count;
}

} // namespace

class DrawingKeptTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR))); }
    // Each row starts from the defaults, whatever the row before it chose.
    void init() { isolateSettings(); }

    void keptThroughTheChange_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("full screen") << QStringLiteral("fullScreen");
        QTest::newRow("panel closed and opened again") << QStringLiteral("panel");
        QTest::newRow("high contrast") << QStringLiteral("contrast");
        QTest::newRow("zoom step") << QStringLiteral("zoom");
        QTest::newRow("window resized") << QStringLiteral("resize");
    }
    void keptThroughTheChange() {
        QFETCH(QString, change);
        MainWindow mainWindow;
        showAndWait(mainWindow);
        if (change == QLatin1String("zoom")) {
            // Room for the figure at the larger zoom, which shows less of the workspace.
            mainWindow.resize(1100, 1000);
        }
        QAction* panel = findChildNamed<QAction>(mainWindow, "measurementsAction");
        panel->trigger();
        QTRY_VERIFY(inside(mainWindow).workspaceView()->showsScene());
        findChildNamed<QAction>(mainWindow, "traceAction")->setChecked(true);
        enterHoropterMode(mainWindow);
        for (const DrawCommand draw : {&DrawTheoreticalHoropter, &DrawEmpiricalHoropter,
                                       &DrawPanumArea, &DrawFixationPoint}) {
            mainWindow.drawFigure(draw);
        }
        Scene& scene = inside(mainWindow).scene();
        const std::optional<TPointX> f = FixationPointOf(scene);
        QVERIFY(f.has_value());
        // Along the circle's top, where the marks agree and the trace leaves dots, then
        // down to a point nearer than the fixation point.
        const QPoint start(f->x - 30, f->y);
        mainWindow.pointerPressed(Qt::LeftButton, start.x(), start.y());
        for (int x = start.x(); x <= f->x + 30; x += 2) {
            mainWindow.pointerMoved(x, f->y + (x - f->x) * (x - f->x) / 200);
        }
        const QPoint object(f->x + 30, f->y + 60);
        mainWindow.pointerMoved(object.x(), object.y());
        mainWindow.pointerReleased(Qt::LeftButton, object.x(), object.y());
        mainWindow.pointerPressed(Qt::RightButton, f->x - 10, f->y + 10);
        mainWindow.pointerReleased(Qt::RightButton, f->x - 80, f->y + 90);
        inside(mainWindow).workspaceMenu()->close();
        findChildNamed<QAction>(mainWindow, "captionFixationPointAction")->trigger();

        QVERIFY(!scene.Trace.empty());
        const std::vector<TPointX> trace = scene.Trace;
        const int dotsShown = visibleTraceDots(scene);
        QVERIFY(dotsShown > 0);
        const QPoint labelPos = scene.LabelPos;
        QVERIFY(captionInk(scene, labelPos) > 10);
        QVERIFY(colourPixels(scene, NamedColor::Silver) > 0);
        QVERIFY(colourPixels(scene, NamedColor::Green) > 0);
        const TPointX lensBefore = scene.LeftLens;
        // The panel shows a fast drag's last numbers with its next tick: wait for them.
        const Measurements last = Measure(scene, TPointX(object.x(), object.y()), f,
                                          inside(mainWindow).settings().scale, false);
        QVERIFY(last.vergenceAtP.has_value());
        QTRY_COMPARE(inside(mainWindow).measurementPanel()->valueText(QStringLiteral("vergenceP")),
                     QLocale(QLocale::German).toString(*last.vergenceAtP, 'f', 1) +
                         QStringLiteral("°"));
        QStringList numbers;
        for (const QString& key : kPanelKeys) {
            numbers << inside(mainWindow).measurementPanel()->valueText(key);
        }
        const QSize logicalBefore(scene.width(), scene.height());
        const double scaleBefore = scene.scale();

        if (change == QLatin1String("fullScreen")) {
            mainWindow.toggleFullScreen();
            waitForFullScreenSwitch(mainWindow);
        } else if (change == QLatin1String("panel")) {
            panel->trigger();
            QTRY_VERIFY(inside(mainWindow).workspaceView()->showsScene());
            panel->trigger();
        } else if (change == QLatin1String("contrast")) {
            findChildNamed<QAction>(mainWindow, "highContrastAction")->trigger();
        } else if (change == QLatin1String("zoom")) {
            findChildNamed<QAction>(mainWindow, "zoom150Action")->trigger();
        } else {
            mainWindow.resize(mainWindow.size() + QSize(120, 90));
        }
        QTRY_VERIFY(inside(mainWindow).workspaceView()->showsScene());
        if (change == QLatin1String("contrast")) {
            QVERIFY(scene.highContrast());
        } else if (change == QLatin1String("zoom")) {
            QCOMPARE(scene.scale(), 1.5 * scaleBefore);
        } else if (change != QLatin1String("panel")) {
            QVERIFY(QSize(scene.width(), scene.height()) != logicalBefore);
        }

        // Everything moved with the eyes.
        const QPoint shift(scene.LeftLens.x - lensBefore.x, scene.LeftLens.y - lensBefore.y);
        QCOMPARE(scene.state, State::HoropterReady);
        QCOMPARE(scene.Trace.size(), trace.size());
        for (std::size_t i = 0; i < trace.size(); ++i) {
            QCOMPARE(QPoint(scene.Trace[i].x, scene.Trace[i].y),
                     QPoint(trace[i].x, trace[i].y) + shift);
        }
        QCOMPARE(visibleTraceDots(scene), dotsShown);
        QCOMPARE(dotsShown, static_cast<int>(trace.size()));
        QCOMPARE(inside(mainWindow).interaction().objectPoint()->x, object.x() + shift.x());
        QCOMPARE(inside(mainWindow).interaction().objectPoint()->y, object.y() + shift.y());
        QCOMPARE(scene.LabelPos, labelPos + shift);
        QVERIFY(captionInk(scene, labelPos + shift) > 10);
        QVERIFY(colourPixels(scene, NamedColor::Silver) > 0);
        const std::optional<TPointX> fAfter = FixationPointOf(scene);
        QVERIFY(fAfter.has_value());
        QCOMPARE(QPoint(fAfter->x, fAfter->y), QPoint(f->x, f->y) + shift);
        QVERIFY(colourPixels(scene, NamedColor::Green) > 0);
        // What the eye sees of the point does not depend on where the window puts it.
        for (int i = 0; i < kPanelKeys.size(); ++i) {
            QTRY_COMPARE(inside(mainWindow).measurementPanel()->valueText(kPanelKeys[i]),
                         numbers[i]);
        }
    }
};

QTEST_MAIN(DrawingKeptTest)
#include "test_drawing_kept.moc"
