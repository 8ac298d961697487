// What both eye models (scene/eye_model.h) promise about an object point's projection,
// held to one table: the standard look's picture eyes and the free gaze's turning eyes. Projecting
// is a value: asked twice it answers the same and leaves the scene as it was, and so does finding
// the fixation point or Panum's band; the fixation point's own images fall on corresponding marks;
// and the panel's fusion verdict is the one the fusion picture shows.

#include "scene/eye_model.h"
#include "scene/interaction/interaction.h"
#include "scene/measure/point_measurements.h"
#include "scene/modes/fusion_scene.h"
#include "scene/picture_eyes/draw_commands.h"
#include "scene/picture_eyes/eye_layout.h"
#include "scene/picture_eyes/overlay.h"
#include "scene/picture_eyes/retinal_projection.h"
#include "scene/scene.h"
#include "scene/turning_eyes/free_gaze.h"

#include <QtTest>

#include <array>
#include <cmath>

namespace {

// The eyes' key points of the scene's layout.
std::array<TPointX, 6> keyPoints(const Scene& scene) {
    return {scene.LeftLens,   scene.RightLens,          scene.LeftFovea,
            scene.RightFovea, scene.LeftProjectionLine, scene.RightProjectionLine};
}

bool sameProjection(const RetinalProjection& a, const RetinalProjection& b) {
    const auto same = [](const std::optional<EyeProjection>& x,
                         const std::optional<EyeProjection>& y) {
        return x.has_value() == y.has_value() &&
               (!x || (x->imageX == y->imageX && x->imageY == y->imageY && x->markX == y->markX));
    };
    return same(a.left, b.left) && same(a.right, b.right);
}

struct ModelScene {
    Scene scene;
    Interaction interaction{scene};

    ModelScene(bool freeGaze, Mode mode) {
        UseEyePicture(scene, QStringLiteral(DUOCULA_EYE_PICTURE));
        scene.freeGaze().setEnabled(freeGaze);
        scene.horopterOptions = {.trace = false, .projection = true, .disparityBar = true};
        scene.resizePicture(1000, 700);
        interaction.enterMode(mode);
    }

    // F on the workspace as each model finds it.
    [[nodiscard]] std::optional<TPointX> fixationPoint() const {
        return EyeModelOf(scene).fixationPoint(scene);
    }
};

} // namespace

class ProjectionContractTest : public QObject {
    Q_OBJECT
private slots:
    void projectionIsAValue_data() {
        QTest::addColumn<bool>("freeGaze");
        for (const bool freeGaze : {false, true}) {
            QTest::addRow("%s", freeGaze ? "turning eyes" : "picture eyes") << freeGaze;
        }
    }
    void projectionIsAValue() {
        QFETCH(bool, freeGaze);
        ModelScene s(freeGaze, Mode::Horopter);
        const std::optional<TPointX> f = s.fixationPoint();
        QVERIFY(f.has_value());
        const QImage picture = s.scene.picture();
        const std::array<TPointX, 6> before = keyPoints(s.scene);
        const EyeModel& eyes = EyeModelOf(s.scene);
        QCOMPARE(&eyes, freeGaze ? &TurningEyes() : &PictureEyes());

        // Points around F, beside it, nearer and farther, and close to the eyes.
        for (const QPoint offset : {QPoint(0, 0), QPoint(40, 0), QPoint(-60, 30), QPoint(0, -50),
                                    QPoint(25, 120), QPoint(-90, 200)}) {
            const TPointX p(f->x + offset.x(), f->y + offset.y());
            const RetinalProjection once = eyes.project(s.scene, p);
            QVERIFY(sameProjection(once, eyes.project(s.scene, p)));
            QVERIFY(sameProjection(once, ProjectionAsTaken(s.scene, p)));
            QVERIFY2(once.left && once.right,
                     qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
            // Drawn, it is what the drawing shows.
            const ObjectImages images = ImagesOf(s.scene, p);
            QCOMPARE(images.leftMark.x, once.left->markX);
            QCOMPARE(images.rightMark.x, once.right->markX);
            QCOMPARE(images.leftImage.x, once.left->imageX);
            QCOMPARE(images.rightImage.y, once.right->imageY);
        }
        // Finding F and Panum's band changes nothing either.
        QCOMPARE(s.fixationPoint(), f);
        (void)FindPanumArea(s.scene);
        QCOMPARE(keyPoints(s.scene), before);
        QCOMPARE(s.scene.picture(), picture);

        // F's own images fall on corresponding marks: no disparity.
        const RetinalProjection atF = ProjectionAsTaken(s.scene, *f);
        QCOMPARE(atF.left->markX - s.scene.LeftProjectionLine.x,
                 atF.right->markX - s.scene.RightProjectionLine.x);
    }

    // The panel's verdict on a placed object is the fusion picture's.
    void panelFusesWhereThePictureDoes_data() { projectionIsAValue_data(); }
    void panelFusesWhereThePictureDoes() {
        QFETCH(bool, freeGaze);
        ModelScene s(freeGaze, Mode::Fusion);
        const std::optional<TPointX> f = s.fixationPoint();
        QVERIFY(f.has_value());
        int single = 0;
        int doubled = 0;
        for (int dy = -150; dy <= 150; dy += 10) {
            for (int dx = -100; dx <= 100; dx += 25) {
                const TPointX p(f->x + dx, f->y + dy);
                const std::optional<Measurements> measured =
                    EyeModelOf(s.scene).measure(s.scene, p, f, PhysicalScale{}, true);
                QVERIFY(measured.has_value());
                const Measurements& m = *measured;
                if (!m.fused) {
                    continue;
                }
                QCOMPARE(*m.fused,
                         EyeModelOf(s.scene).fusionView(s.scene, p, ImagesOf(s.scene, p)).single);
                (*m.fused ? single : doubled) += 1;
            }
        }
        // The grid has both verdicts.
        QVERIFY(single > 0);
        QVERIFY(doubled > 0);
    }
};

QTEST_MAIN(ProjectionContractTest)
#include "test_projection_contract.moc"
