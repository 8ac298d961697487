/*
 * Checks with hand-worked numbers where an object point's image falls on the retina circle and
 * where its mark falls on the projection line. Each test lays the test eye into a fresh Scene with
 * setTestEyes, changes only what its case needs and then asks ImagesOf. Where untouched results
 * matter, the call passes kUnsetImages as the previous results, which come back for an eye or a
 * state with nothing to compute.
 */
#include "scene/picture_eyes/retinal_projection.h"
#include "scene/scene.h"

#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(TPointX)

namespace {

// Images and marks before any projection, where a test must tell them from a result.
constexpr TPointX kUnset(-7, -7, 5);
// Computed points carry the third value 5 as well, so only the -7 coordinates tell a kept point
// from a new one.
const ObjectImages kUnsetImages{kUnset, kUnset, kUnset, kUnset};

// The test eye: lens (100, 100), fovea (100, 180), eye length 80, projection line centred
// at (300, 500). Both eyes are this eye, so both results must agree.
void setTestEyes(Scene& scene) {
    for (TPointX* lens : {&scene.LeftLens, &scene.RightLens}) {
        *lens = TPointX(100, 100);
    }
    for (TPointX* fovea : {&scene.LeftFovea, &scene.RightFovea}) {
        *fovea = TPointX(100, 180);
    }
    scene.LeftEyeLength = scene.RightEyeLength = 80.0;
    scene.LeftProjectionLine = scene.RightProjectionLine = TPointX(300, 500);
    // ImagesOf computes in this state; in NoMode, StereoReady or StereoDragging it would only hand
    // back the previous images.
    scene.state = State::HoropterReady;
}

} // namespace

class RetinalProjectionTest : public QObject {
    Q_OBJECT
private slots:
    void imagesAndMarks_data() {
        QTest::addColumn<TPointX>("object");
        QTest::addColumn<TPointX>("image");
        QTest::addColumn<int>("markColumn");
        QTest::newRow("straight ahead, far") << TPointX(100, 0) << TPointX(100, 180) << 300;
        QTest::newRow("straight ahead, near") << TPointX(100, 50) << TPointX(100, 180) << 300;
        // The line from (200, 0) through the lens goes on down to the left and meets the circle
        // around (100, 140) with radius 40 at (60, 140). The mark moves the same way, from 300 to
        // 225.
        QTest::newRow("45 degrees right") << TPointX(200, 0) << TPointX(60, 140) << 225;
        QTest::newRow("45 degrees left") << TPointX(0, 0) << TPointX(140, 140) << 375;
        // The exact image is about (99.2, 179.99), so the row holds only if the coordinates are
        // rounded to the nearest pixel, not cut off.
        QTest::newRow("one column right") << TPointX(101, 0) << TPointX(99, 180) << 299;
        // The object lies lower than the lens, so the image ends up on the object's own side:
        // (132, 116) is 32 right of and 16 below the lens, the same slope as the object's 100 and
        // 50.
        QTest::newRow("beside and behind the lens")
            << TPointX(200, 150) << TPointX(132, 116) << 494;
    }
    void imagesAndMarks() {
        QFETCH(TPointX, object);
        QFETCH(TPointX, image);
        QFETCH(int, markColumn);
        Scene scene;
        setTestEyes(scene);
        const ObjectImages images = ImagesOf(scene, object, kUnsetImages);
        for (const auto& [img, mark] : {std::pair{images.leftImage, images.leftMark},
                                        std::pair{images.rightImage, images.rightMark}}) {
            QCOMPARE(img, TPointX(image.x, image.y, 5));
            QCOMPARE(mark, TPointX(markColumn, 500, 5));
        }
    }

    // Wherever the object point is, its image lies on the circle through lens and fovea.
    void everyImageLiesOnTheRetinaCircle() {
        Scene scene;
        setTestEyes(scene);
        // The steps of 23 and 29 never land on the lens at (100, 100), the one point without a
        // direction.
        for (int y = -300; y <= 400; y += 23) {
            for (int x = -300; x <= 500; x += 29) {
                const TPointX image = ImagesOf(scene, TPointX(x, y)).leftImage;
                const double r = std::hypot(image.x - 100.0, image.y - 140.0);
                QVERIFY2(std::abs(r - 40.0) <= 1.0,
                         qPrintable(QStringLiteral("(%1, %2): %3").arg(x).arg(y).arg(r)));
            }
        }
    }

    void leftEyeAndRightEyeUseTheirOwnValues() {
        Scene scene;
        setTestEyes(scene);
        scene.RightLens = TPointX(300, 100);
        scene.RightFovea = TPointX(300, 180);
        scene.RightProjectionLine = TPointX(300, 520);
        const ObjectImages images = ImagesOf(scene, TPointX(200, 0));
        QCOMPARE(images.leftImage, TPointX(60, 140, 5));
        QCOMPARE(images.leftMark, TPointX(225, 500, 5));
        QCOMPARE(images.rightImage, TPointX(340, 140, 5));
        QCOMPARE(images.rightMark, TPointX(375, 520, 5));
    }

    void computesNothingWithoutAModeOrInTheStereogram_data() {
        QTest::addColumn<State>("state");
        QTest::newRow("no mode") << State::NoMode;
        QTest::newRow("stereogram") << State::StereoReady;
        QTest::newRow("stereogram drag") << State::StereoDragging;
    }
    void computesNothingWithoutAModeOrInTheStereogram() {
        QFETCH(State, state);
        Scene scene;
        setTestEyes(scene);
        scene.state = state;
        QCOMPARE(ImagesOf(scene, TPointX(200, 0), kUnsetImages), kUnsetImages);
    }

    // The one point with no direction from the lens: that eye keeps its last results,
    // the other eye is computed as usual.
    void objectPointOnALens() {
        Scene scene;
        setTestEyes(scene);
        scene.RightLens = TPointX(300, 100);
        scene.RightFovea = TPointX(300, 180);
        const ObjectImages images = ImagesOf(scene, TPointX(100, 100), kUnsetImages);
        QCOMPARE(images.leftImage, kUnset);
        QCOMPARE(images.leftMark, kUnset);
        // 500 is the projection line's row and kUnset has -7, so this mark was computed.
        QCOMPARE(images.rightMark.y, 500);
        QVERIFY(images.rightImage != kUnset);
    }
};

QTEST_GUILESS_MAIN(RetinalProjectionTest)
#include "test_retinal_projection.moc"
