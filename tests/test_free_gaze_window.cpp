// The free gaze in the real window: "Freier Blick" is remembered, the pointer drags F,
// the wheel moves it, and what the workspace shows (the eyes' turn, the figures) is where
// the model has it.

#include "scene/eye_model.h"
#include "scene/turning_eyes/free_gaze.h"
#include "scene/turning_eyes/gaze_model.h"
#include "support/main_window_fixture.h"
#include "ui/main_window.h"
#include "ui/measurement_panel.h"
#include "ui/user_settings.h"
#include "ui/workspace_view.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

QPoint roundedPoint(QPointF p) {
    return {static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))};
}

bool dark(const QImage& picture, QPointF at) {
    const QPoint p = roundedPoint(at * picture.devicePixelRatio());
    return picture.rect().contains(p) && qGray(picture.pixel(p)) < 100;
}

bool darkNear(const QImage& picture, QPointF at) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dark(picture, at + QPointF(dx, dy) / picture.devicePixelRatio())) {
                return true;
            }
        }
    }
    return false;
}

// The window at 1000 x 800 with the panel, in the free gaze's horopter mode.
MeasurementPanel* showFreeGazeWithPanel(MainWindow& mainWindow) {
    mainWindow.resize(1000, 800);
    showAndWait(mainWindow);
    findChildNamed<QAction>(mainWindow, "measurementsAction")->trigger();
    findChildNamed<QAction>(mainWindow, "freeGazeAction")->trigger();
    findChildNamed<QAction>(mainWindow, "horopterModeAction")->trigger();
    return inside(mainWindow).measurementPanel();
}

void turnWheel(QWidget* widget, QPoint at, int delta) {
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

// Each eye's nodal point is drawn where the model turns it, and not where the eye, turned
// as far the other way, would have it.
void checkEyesTurned(const Scene& scene) {
    const FreeGazeLayout layout = *FreeGazeLayoutOf(scene);
    const gaze::WorkspaceMapping& mapping = layout.mapping;
    for (const gaze::EyePose* eye : {&layout.fixation.left, &layout.fixation.right}) {
        const auto along = [&](double gazeAngle, double mm) {
            return mapping.toScreen(eye->centre +
                                    mm * QPointF(std::sin(gazeAngle), std::cos(gazeAngle)));
        };
        QVERIFY(dark(scene.background(), mapping.toScreen(eye->nodal)));
        QVERIFY(dark(scene.background(), along(eye->gaze, gaze::kNodalFromCentre)));
        QVERIFY(!dark(scene.background(), along(-eye->gaze, gaze::kNodalFromCentre)));
    }
}

// The theoretical horopter lies on the model's circle through F and both nodal points, in
// Background and on the workspace.
void checkCircle(const Scene& scene) {
    const FreeGazeLayout layout = *FreeGazeLayoutOf(scene);
    const gaze::Circle circle = *gaze::viethMuellerCircle(layout.fixation);
    const QPointF towardsF = (layout.fixation.point - circle.centre) / circle.radius;
    const double f = std::atan2(towardsF.x(), towardsF.y());
    for (double t = -50.0; t <= 50.0; t += 25.0) {
        const double a = f + t * kDegree;
        const QPointF mm = circle.centre + circle.radius * QPointF(std::sin(a), std::cos(a));
        QVERIFY2(darkNear(scene.background(), layout.mapping.toScreen(mm)),
                 qPrintable(QString::number(t)));
        QVERIFY2(darkNear(scene.picture(), layout.mapping.toScreen(mm)),
                 qPrintable(QString::number(t)));
    }
}

} // namespace

class FreeGazeWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR))); }
    // Every case starts from the defaults, free gaze off.
    void init() { isolateSettings(); }

    void dragFAndTurnTheWheel() {
        MainWindow mainWindow;
        mainWindow.resize(1000, 800);
        showAndWait(mainWindow);
        QAction* freeGaze = findChildNamed<QAction>(mainWindow, "freeGazeAction");
        QVERIFY(!freeGaze->isChecked());
        freeGaze->trigger();
        QVERIFY(inside(mainWindow).settings().freeGaze);
        QVERIFY(UserSettings::load().freeGaze);
        findChildNamed<QAction>(mainWindow, "horopterModeAction")->trigger();
        Scene& scene = inside(mainWindow).scene();
        QVERIFY(&EyeModelOf(scene) == &TurningEyes());
        WorkspaceView* view = inside(mainWindow).workspaceView();

        // Drag F from where it stands to 15 cm ahead, 30 degrees to the left.
        const QPointF target(150.0 * std::sin(-30.0 * kDegree), 150.0 * std::cos(-30.0 * kDegree));
        const QPoint from = roundedPoint(FreeGazeLayoutOf(scene)->fixationPx);
        const QPoint to = roundedPoint(FreeGazeLayoutOf(scene)->mapping.toScreen(target));
        const QPointF dropped = FreeGazeLayoutOf(scene)->mapping.toModel(QPointF(to));
        QTest::mousePress(view, Qt::LeftButton, {}, view->toWidget(from));
        QTest::mouseMove(view, view->toWidget((from + to) / 2));
        QTest::mouseMove(view, view->toWidget(to));
        QTest::mouseRelease(view, Qt::LeftButton, {}, view->toWidget(to));
        QTRY_COMPARE(scene.state, State::HoropterReady);
        QVERIFY(QLineF(scene.freeGaze().fixationMm(), dropped).length() < 1e-6);
        checkEyesTurned(scene);

        findChildNamed<QAction>(mainWindow, "drawButtonTheoreticalHoropterAction")->trigger();
        checkCircle(scene);

        // Two notches away from the user: two steps farther along the same direction, the
        // eyes and the circle with it.
        const QPointF before = scene.freeGaze().fixationMm();
        turnWheel(view, view->toWidget(to), 240);
        QTRY_VERIFY(scene.freeGaze().fixationMm() != before);
        QCOMPARE(std::hypot(scene.freeGaze().fixationMm().x(), scene.freeGaze().fixationMm().y()),
                 std::hypot(before.x(), before.y()) * 1.05 * 1.05);
        QCOMPARE(std::atan2(scene.freeGaze().fixationMm().x(), scene.freeGaze().fixationMm().y()),
                 std::atan2(before.x(), before.y()));
        checkEyesTurned(scene);
        checkCircle(scene);
    }

    // The real keys, one press at a time in the window with the panel beside the workspace:
    // A turns F to the left at its distance until 80 degrees, Shift+D five degrees back.
    void keysTurnFInTheWindow() {
        MainWindow mainWindow;
        mainWindow.resize(900, 700);
        showAndWait(mainWindow);
        findChildNamed<QAction>(mainWindow, "measurementsAction")->trigger();
        findChildNamed<QAction>(mainWindow, "freeGazeAction")->trigger();
        findChildNamed<QAction>(mainWindow, "horopterModeAction")->trigger();
        const Scene& scene = inside(mainWindow).scene();
        WorkspaceView* view = inside(mainWindow).workspaceView();
        view->setFocus();
        const QPointF start = scene.freeGaze().fixationMm();
        const double distance = std::hypot(start.x(), start.y());
        const auto directionOfF = [&] {
            return std::atan2(scene.freeGaze().fixationMm().x(),
                              scene.freeGaze().fixationMm().y()) /
                   kDegree;
        };
        double last = directionOfF();
        for (int press = 0; press < 100; ++press) {
            QTest::keyClick(view, Qt::Key_A);
            const double now = directionOfF();
            QVERIFY2(now <= last + 1e-9, qPrintable(QString::number(press)));
            last = now;
        }
        QVERIFY(std::abs(directionOfF() + 80.0) < 0.01);
        QTest::keyClick(view, Qt::Key_D, Qt::ShiftModifier);
        QVERIFY(std::abs(directionOfF() + 75.0) < 0.01);
        QVERIFY(std::abs(std::hypot(scene.freeGaze().fixationMm().x(),
                                    scene.freeGaze().fixationMm().y()) -
                         distance) < 0.1);
        const QPointF f = FreeGazeLayoutOf(scene)->fixationPx;
        QVERIFY(QRectF(0, 0, scene.width(), scene.height()).contains(f));
    }

    // "Augenabstand" in "Maßstab …" moves the free gaze's eyes apart.
    void eyeSeparationMovesTheEyes() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        findChildNamed<QAction>(mainWindow, "freeGazeAction")->trigger();
        findChildNamed<QAction>(mainWindow, "horopterModeAction")->trigger();
        const Scene& scene = inside(mainWindow).scene();
        const int before = scene.RightLens.x - scene.LeftLens.x;
        QTimer::singleShot(0, &mainWindow, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            findChildNamed<QLineEdit>(*dialog, "interocularEdit")->setText(QStringLiteral("80"));
            dialog->accept();
        });
        findChildNamed<QAction>(mainWindow, "scaleAction")->trigger();
        QCOMPARE(inside(mainWindow).settings().scale.interocularMm, 80.0);
        QCOMPARE(scene.freeGaze().eyeSeparationMm(), 80.0);
        const FreeGazeLayout layout = *FreeGazeLayoutOf(scene);
        QCOMPARE(layout.fixation.right.centre, QPointF(40.0, 0.0));
        QCOMPARE(QPoint(scene.RightLens.x, scene.RightLens.y),
                 roundedPoint(layout.mapping.toScreen(layout.fixation.right.nodal)));
        QVERIFY(scene.RightLens.x - scene.LeftLens.x > before);
        QVERIFY(dark(scene.background(), layout.mapping.toScreen(layout.fixation.right.nodal)));
    }

    // The panel's deviation and kind of object: the abathic distance follows (63 mm / 0.2 =
    // 31.5 cm), the measured horopter is drawn anew for the new H, the fusion row names the
    // band's limit, and both choices are remembered. Outside the free gaze the rows hide.
    void thePanelSetsTheMeasuredHoropter() {
        MainWindow mainWindow;
        MeasurementPanel* panel = showFreeGazeWithPanel(mainWindow);
        auto* h = findChildNamed<QDoubleSpinBox>(*panel, "heringHillebrand");
        QTRY_VERIFY(h->isVisible());
        QCOMPARE(h->value(), gaze::kTypicalHeringHillebrand);
        QTRY_COMPARE(panel->valueText(QStringLiteral("abathic")), QStringLiteral("63,0 cm"));
        findChildNamed<QAction>(mainWindow, "drawButtonEmpiricalHoropterAction")->trigger();

        const Scene& scene = inside(mainWindow).scene();
        // How many of the model's curve points are drawn dark: the curve is dash-dotted.
        const auto drawnShare = [&](double deviation) {
            const FreeGazeLayout layout = *FreeGazeLayoutOf(scene);
            const std::vector<QPointF> curve =
                gaze::empiricalHoropter(layout.fixation, deviation, 30.0 * kDegree, 61);
            int drawn = 0;
            int counted = 0;
            for (const QPointF mm : curve) {
                const QPointF px = layout.mapping.toScreen(mm);
                if (QRectF(0, 0, scene.width(), scene.height()).contains(px) &&
                    QLineF(px, layout.fixationPx).length() > 30.0) {
                    ++counted;
                    drawn += darkNear(scene.background(), px) ? 1 : 0;
                }
            }
            return counted > 10 ? static_cast<double>(drawn) / counted : 0.0;
        };
        QVERIFY(drawnShare(0.1) > 0.6);
        h->setValue(0.2);
        QCOMPARE(inside(mainWindow).scene().freeGaze().heringHillebrand(), 0.2);
        QTRY_COMPARE(panel->valueText(QStringLiteral("abathic")), QStringLiteral("31,5 cm"));
        QVERIFY2(drawnShare(0.2) > 0.6, qPrintable(QString::number(drawnShare(0.2))));
        QVERIFY2(drawnShare(0.1) < 0.4, qPrintable(QString::number(drawnShare(0.1))));
        findChildNamed<QComboBox>(*panel, "objects")->setCurrentIndex(1);
        QCOMPARE(inside(mainWindow).scene().freeGaze().fusionTarget(), gaze::FusionTarget::Coarse);
        const UserSettings saved = UserSettings::load();
        QCOMPARE(saved.heringHillebrand, 0.2);
        QVERIFY(saved.coarseObjects);

        // The fusion mode: a click just beside F (out of reach of its handle) lies within
        // the coarse limit of 60' there, and the row says so.
        findChildNamed<QAction>(mainWindow, "fusionModeAction")->trigger();
        const QPoint beside = roundedPoint(FreeGazeLayoutOf(scene)->fixationPx) + QPoint(12, 0);
        const auto fusion = FreeGazeFusionAt(scene, QPointF(beside));
        QVERIFY(fusion && fusion->single);
        QCOMPARE(std::lround(fusion->limit / kDegree * 60.0), 60L);
        QTest::mouseClick(inside(mainWindow).workspaceView(), Qt::LeftButton, {},
                          inside(mainWindow).workspaceView()->toWidget(beside));
        QTRY_COMPARE(panel->valueText(QStringLiteral("fused")), QStringLiteral("ja (Grenze 60′)"));

        findChildNamed<QAction>(mainWindow, "freeGazeAction")->trigger();
        findChildNamed<QAction>(mainWindow, "horopterModeAction")->trigger();
        QTRY_VERIFY(!h->isVisible());
    }

    // The panel's presets place F at their distance, keeping its direction; the abathic
    // distance is the eye separation over H, and without a deviation there is none.
    void presetsPlaceF_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<double>("h");
        QTest::addColumn<double>("distanceCm");
        QTest::newRow("25 cm") << "fixationPreset25" << 0.1 << 25.0;
        QTest::newRow("40 cm") << "fixationPreset40" << 0.1 << 40.0;
        QTest::newRow("2 m") << "fixationPreset200" << 0.1 << 200.0;
        QTest::newRow("abathic, H = 0.2") << "fixationPresetAbathic" << 0.2 << 31.5;
        QTest::newRow("abathic, H = 0") << "fixationPresetAbathic" << 0.0 << -1.0;
    }
    void presetsPlaceF() {
        QFETCH(QString, button);
        QFETCH(double, h);
        QFETCH(double, distanceCm);
        MainWindow mainWindow;
        MeasurementPanel* panel = showFreeGazeWithPanel(mainWindow);
        const Scene& scene = inside(mainWindow).scene();
        findChildNamed<QDoubleSpinBox>(*panel, "fixationDirection")->setValue(-20.0);
        findChildNamed<QDoubleSpinBox>(*panel, "heringHillebrand")->setValue(h);
        auto* preset = findChildNamed<QPushButton>(*panel, button.toLatin1().constData());
        if (distanceCm < 0.0) {
            QTRY_VERIFY(!preset->isVisible());
            return;
        }
        QTRY_VERIFY(preset->isVisible());
        QVERIFY(preset->height() >= 40);
        QTest::mouseClick(preset, Qt::LeftButton);
        const QPointF f = scene.freeGaze().fixationMm();
        QVERIFY2(std::abs(std::hypot(f.x(), f.y()) - distanceCm * 10.0) < 1e-6,
                 qPrintable(QString::number(std::hypot(f.x(), f.y()))));
        QVERIFY(std::abs(std::atan2(f.x(), f.y()) / kDegree + 20.0) < 1e-6);
        QCOMPARE(findChildNamed<QDoubleSpinBox>(*panel, "fixationDistance")->value(), distanceCm);
        QVERIFY(darkNear(scene.picture(), FreeGazeLayoutOf(scene)->fixationPx));
        QCOMPARE(UserSettings::load().fixationDistanceMm, distanceCm * 10.0);
        // The next start fixates there.
        MainWindow again;
        const QPointF next = inside(again).scene().freeGaze().fixationMm();
        QVERIFY(std::abs(std::hypot(next.x(), next.y()) - distanceCm * 10.0) < 1e-6);
        QVERIFY(std::abs(std::atan2(next.x(), next.y()) / kDegree + 20.0) < 1e-6);
    }

    // F's distance from its box and its slider, the wheel and a drag of F: the panel's
    // controls and F always agree, the workspace is drawn for the F they show, and every
    // control is tall enough for a finger.
    void panelControlsFollowF() {
        MainWindow mainWindow;
        MeasurementPanel* panel = showFreeGazeWithPanel(mainWindow);
        const Scene& scene = inside(mainWindow).scene();
        WorkspaceView* view = inside(mainWindow).workspaceView();
        auto* distance = findChildNamed<QDoubleSpinBox>(*panel, "fixationDistance");
        auto* direction = findChildNamed<QDoubleSpinBox>(*panel, "fixationDirection");
        auto* slider = findChildNamed<QSlider>(*panel, "fixationDistanceSlider");
        QTRY_VERIFY(distance->isVisible());
        for (const QWidget* control :
             {static_cast<const QWidget*>(distance), static_cast<const QWidget*>(direction),
              static_cast<const QWidget*>(slider),
              static_cast<const QWidget*>(findChildNamed<QDoubleSpinBox>(*panel, "eyeSeparation")),
              static_cast<const QWidget*>(
                  findChildNamed<QDoubleSpinBox>(*panel, "heringHillebrand"))}) {
            QVERIFY2(control->height() >= 40, qPrintable(control->objectName()));
        }
        const auto distanceOfF = [&] {
            return std::hypot(scene.freeGaze().fixationMm().x(),
                              scene.freeGaze().fixationMm().y()) /
                   10.0;
        };
        const auto directionOfF = [&] {
            return std::atan2(scene.freeGaze().fixationMm().x(),
                              scene.freeGaze().fixationMm().y()) /
                   kDegree;
        };
        const auto controlsShowF = [&] {
            return std::abs(distance->value() - distanceOfF()) <= 0.05 + 1e-9 &&
                   std::abs(direction->value() - directionOfF()) <= 0.05 + 1e-9;
        };
        QCOMPARE(distance->value(), 40.0);

        distance->setValue(120.0);
        QCOMPARE(distanceOfF(), 120.0);
        QVERIFY(darkNear(scene.picture(), FreeGazeLayoutOf(scene)->fixationPx));
        const int atBox = slider->value();
        slider->triggerAction(QAbstractSlider::SliderPageStepSub);
        QVERIFY(distanceOfF() < 120.0);
        QVERIFY(controlsShowF());
        QVERIFY(slider->value() < atBox);

        // Two notches of the wheel: two steps farther, the box with them.
        const double before = distanceOfF();
        turnWheel(view, view->toWidget(QPoint(50, 50)), 240);
        QTRY_VERIFY(distanceOfF() > before);
        QVERIFY(std::abs(distanceOfF() - before * 1.05 * 1.05) < 1e-6);
        QTRY_VERIFY(controlsShowF());
        // The keys: S nearer, Shift+A five degrees to the left.
        view->setFocus();
        QTest::keyClick(view, Qt::Key_S);
        QTest::keyClick(view, Qt::Key_A, Qt::ShiftModifier);
        QVERIFY(std::abs(distanceOfF() - before * 1.05) < 1e-6);
        QVERIFY(std::abs(directionOfF() + 5.0) < 1e-6);
        QTRY_VERIFY(controlsShowF());

        // A drag of F: the controls follow every step and keep where it ended.
        const QPoint from = roundedPoint(FreeGazeLayoutOf(scene)->fixationPx);
        const QPoint to = from + QPoint(-60, 80);
        QTest::mousePress(view, Qt::LeftButton, {}, view->toWidget(from));
        QTest::mouseMove(view, view->toWidget(from + QPoint(-30, 40)));
        QTRY_VERIFY(controlsShowF());
        QTest::mouseMove(view, view->toWidget(to));
        QTest::mouseRelease(view, Qt::LeftButton, {}, view->toWidget(to));
        QTRY_COMPARE(scene.state, State::HoropterReady);
        QVERIFY(directionOfF() < -1.0);
        QVERIFY(QLineF(FreeGazeLayoutOf(scene)->fixationPx, QPointF(to)).length() <= 1.0);
        QVERIFY(controlsShowF());

        // The direction's box turns F at its distance.
        const double kept = distanceOfF();
        direction->setValue(25.0);
        QVERIFY(std::abs(directionOfF() - 25.0) < 1e-6);
        QVERIFY(std::abs(distanceOfF() - kept) < 1e-6);
        QVERIFY(controlsShowF());
    }

    // The panel's eye separation is the one "Maßstab …" holds, either way round.
    void eyeSeparationIsTheScales() {
        MainWindow mainWindow;
        MeasurementPanel* panel = showFreeGazeWithPanel(mainWindow);
        const Scene& scene = inside(mainWindow).scene();
        auto* separation = findChildNamed<QDoubleSpinBox>(*panel, "eyeSeparation");
        QTRY_VERIFY(separation->isVisible());
        const int before = scene.RightLens.x - scene.LeftLens.x;
        separation->setValue(75.0);
        QCOMPARE(scene.freeGaze().eyeSeparationMm(), 75.0);
        QCOMPARE(inside(mainWindow).settings().scale.interocularMm, 75.0);
        QCOMPARE(UserSettings::load().scale.interocularMm, 75.0);
        QVERIFY(scene.RightLens.x - scene.LeftLens.x > before);
        QString shownInDialog;
        QTimer::singleShot(0, &mainWindow, [&shownInDialog] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            auto* edit = findChildNamed<QLineEdit>(*dialog, "interocularEdit");
            shownInDialog = edit->text();
            edit->setText(QStringLiteral("58"));
            dialog->accept();
        });
        findChildNamed<QAction>(mainWindow, "scaleAction")->trigger();
        QCOMPARE(shownInDialog, QStringLiteral("75"));
        QTRY_COMPARE(separation->value(), 58.0);
        QCOMPARE(scene.freeGaze().eyeSeparationMm(), 58.0);
    }

    // The second object in the window: the panel's check box shows Q, the pointer drags Q
    // by its point and places P beside it, the wheel moves F, and the panel reads Q's
    // disparity, P's relative to it and how they changed.
    void secondObjectInTheWindow() {
        MainWindow mainWindow;
        MeasurementPanel* panel = showFreeGazeWithPanel(mainWindow);
        auto* showQ = findChildNamed<QCheckBox>(*panel, "secondObject");
        QTRY_VERIFY(showQ->isVisible());
        Scene& scene = inside(mainWindow).scene();
        WorkspaceView* view = inside(mainWindow).workspaceView();
        showQ->click();
        QVERIFY(scene.freeGaze().secondObjectMm().has_value());
        const auto onScreen = [&](QPointF mm) {
            return roundedPoint(FreeGazeLayoutOf(scene)->mapping.toScreen(mm));
        };

        // Q from 5 cm beyond F to 60 cm straight ahead, then P at 50 cm.
        const QPoint q = onScreen(*scene.freeGaze().secondObjectMm());
        const QPoint qTo = onScreen(QPointF(0.0, 600.0));
        QTest::mousePress(view, Qt::LeftButton, {}, view->toWidget(q));
        QTest::mouseMove(view, view->toWidget((q + qTo) / 2));
        QTest::mouseMove(view, view->toWidget(qTo));
        QTest::mouseRelease(view, Qt::LeftButton, {}, view->toWidget(qTo));
        QTRY_COMPARE(scene.state, State::HoropterReady);
        QVERIFY(std::abs(scene.freeGaze().secondObjectMm()->y() - 600.0) < 3.0);
        const QPoint p = onScreen(QPointF(0.0, 500.0));
        QTest::mouseClick(view, Qt::LeftButton, {}, view->toWidget(p));
        QTRY_VERIFY(panel->valueText(QStringLiteral("relative")).endsWith("(P näher)"));
        QVERIFY(panel->valueText(QStringLiteral("disparityQ")).endsWith("ungekreuzt"));
        QCOMPARE(panel->valueText(QStringLiteral("change")),
                 QStringLiteral("– (F seither nicht bewegt)"));

        // Ten notches away from the user: F from 40 cm to 65 cm. P and Q, nearer and
        // farther than F at first, lose some 200′ of uncrossed disparity each.
        for (int notch = 0; notch < 10; ++notch) {
            turnWheel(view, view->toWidget(p + QPoint(80, 0)), 120);
        }
        QTRY_VERIFY(panel->valueText(QStringLiteral("change")).startsWith(QStringLiteral("P +")));
        const QString change = panel->valueText(QStringLiteral("change"));
        QVERIFY2(change.contains(QStringLiteral(", Q +")), qPrintable(change));
        // The relative change stays below a minute of arc: shown in seconds of arc.
        QVERIFY2(change.endsWith(QStringLiteral("″")), qPrintable(change));

        // The panel's slider takes F farther still: the change since placing grows for P
        // and Q alike, the relative one stays below a minute of arc.
        auto* slider = findChildNamed<QSlider>(*panel, "fixationDistanceSlider");
        const double before = scene.freeGaze().fixationMm().y();
        slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QTRY_VERIFY(scene.freeGaze().fixationMm().y() > before);
        QTRY_VERIFY(panel->valueText(QStringLiteral("change")) != change);
        const QString further = panel->valueText(QStringLiteral("change"));
        QVERIFY2(further.startsWith(QStringLiteral("P +")) && further.endsWith(QStringLiteral("″")),
                 qPrintable(further));
    }

    // Off, the wheel and the letters do nothing to the workspace.
    void offTheWheelLeavesTheWorkspace() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        QVERIFY(!inside(mainWindow).settings().freeGaze);
        findChildNamed<QAction>(mainWindow, "horopterModeAction")->trigger();
        const QImage shown = inside(mainWindow).scene().picture();
        turnWheel(inside(mainWindow).workspaceView(), QPoint(50, 50), 120);
        QTest::keyClick(inside(mainWindow).workspaceView(), Qt::Key_W);
        QCOMPARE(inside(mainWindow).scene().picture(), shown);
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    FreeGazeWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_free_gaze_window.moc"
