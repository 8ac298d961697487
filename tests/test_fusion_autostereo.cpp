#include "scene/modes/fusion_scene.h"
#include "scene/scene.h"
#include "scene/stereo/autostereo_scene.h"

#include <QtTest>

#include <vector>

using namespace NamedColor;

Q_DECLARE_METATYPE(TPointX)

namespace {

constexpr int kW = 640;
constexpr int kH = 480;

// A white workspace captured as Background; no eyes are needed by these scenes, the
// retinal images and marks are set by hand, starting from these.
ObjectImages whiteScene(Scene& scene) {
    scene.resizePicture(kW, kH);
    scene.clearWorkspace();
    scene.captureBackground();
    scene.LeftProjectionLine = TPointX(kW / 2, kH - 40);
    scene.RightProjectionLine = TPointX(kW / 2, kH - 20);
    ObjectImages images;
    images.leftImage = TPointX(10, 10, 5);
    images.rightImage = TPointX(30, 10, 5);
    return images;
}

// The bottom band as it must look: Background with the given pictures drawn in order.
QImage expectedBand(const Scene& scene, const std::vector<std::pair<int, int>>& pictures) {
    QImage expected = scene.background().copy();
    Canvas canvas(&expected);
    for (const auto& [index, left] : pictures) {
        canvas.DrawMasked(left, kH - 126, scene.fusionPicture(static_cast<std::size_t>(index)));
    }
    return expected.copy(0, kH - 126, kW, 126);
}

QImage band(const Scene& scene) {
    return scene.picture().copy(0, kH - 126, kW, 126);
}

} // namespace

class FusionAutostereoTest : public QObject {
    Q_OBJECT
private slots:
    void fusionPicturesAreThere() {
        Scene scene;
        for (std::size_t i = 0; i < Scene::kFusionPictureCount; ++i) {
            const QImage& picture = scene.fusionPicture(i);
            QCOMPARE(picture.size(), QSize(81, 126));
            QVERIFY(picture.hasAlphaChannel());
        }
        // The half-pictures are cut out; the object picture is opaque but for a few pixels.
        QCOMPARE(qAlpha(scene.fusionPicture(1).pixel(0, 0)), 0);
        QCOMPARE(qAlpha(scene.fusionPicture(0).pixel(40, 63)), 255);
    }

    // Which pictures stand along the bottom edge, by the columns of the two marks.
    void perceivedPictures_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("leftPicture"); // -1: fused, picture 0 in the middle
        QTest::addColumn<int>("rightPicture");
        const int c = kW / 2;
        QTest::newRow("9 apart: fused") << c - 4 << c + 5 << -1 << -1;
        QTest::newRow("equal: fused") << c + 30 << c + 30 << -1 << -1;
        QTest::newRow("10 apart: double") << c - 5 << c + 5 << 1 << 2;
        QTest::newRow("both right of the middle") << c + 30 << c + 60 << 2 << 2;
        QTest::newRow("both left of the middle") << c - 60 << c - 30 << 1 << 1;
        QTest::newRow("left mark on the middle") << c << c + 40 << 1 << 2;
        QTest::newRow("right mark on the middle") << c + 40 << c << 1 << 2;
        QTest::newRow("crossed sides") << c + 40 << c - 40 << 1 << 2;
    }
    void perceivedPictures() {
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(int, leftPicture);
        QFETCH(int, rightPicture);
        Scene scene;
        ObjectImages images = whiteScene(scene);
        images.leftMark = TPointX(left, kH - 40, 5);
        images.rightMark = TPointX(right, kH - 20, 5);
        DrawFusionScene(scene, TPointX(300, 100, 5), images);
        if (leftPicture < 0) {
            QCOMPARE(band(scene), expectedBand(scene, {{0, kW / 2 - 40}}));
        } else {
            // Each eye's half-picture stands where that eye sees the object: its mark
            // mirrored about the centre column.
            QCOMPARE(band(scene), expectedBand(scene, {{leftPicture, kW - left - 40},
                                                       {rightPicture, kW - right - 40}}));
        }
        QCOMPARE(scene.canvas().brushColor(), White);
    }

    void objectUnderTheLinesOfSightAndASecondClickRemovesTheFirst() {
        Scene scene;
        whiteScene(scene);
        const ObjectImages images{TPointX(100, 300, 5), TPointX(300, 300, 5),
                                  TPointX(kW / 2, kH - 40, 5), TPointX(kW / 2, kH - 20, 5)};
        DrawFusionScene(scene, TPointX(200, 150, 5), images);
        // Column 40, row 63 of the object picture lies on the point.
        QCOMPARE(scene.picture().pixel(200 - 40 + 5, 150 - 63 + 5),
                 scene.fusionPicture(0).pixel(5, 5) | 0xff000000U);
        // The line from the left retinal image passes (190, 165), inside the picture.
        QCOMPARE(scene.picture().pixel(190, 165), Black);
        QVERIFY(scene.fusionPicture(0).pixel(30, 78) != Black);

        DrawFusionScene(scene, TPointX(500, 120, 5), images);
        QCOMPARE(scene.picture().copy(150, 80, 100, 140),
                 scene.background().copy(150, 80, 100, 140));
        QCOMPARE(scene.DirtyRect, TRect{});
    }

    void crossingColumns_data() {
        QTest::addColumn<TPointX>("p");
        QTest::addColumn<int>("column");
        // Lens at (300, 400), guide line at row 250.
        QTest::newRow("right and up") << TPointX(400, 100) << 350;
        QTest::newRow("rounds 18.75 up") << TPointX(250, 0) << 281;
        QTest::newRow("straight above") << TPointX(300, 100) << 300;
        QTest::newRow("one row beyond the line") << TPointX(301, 249) << 301;
    }
    void crossingColumns() {
        QFETCH(TPointX, p);
        QFETCH(int, column);
        QCOMPARE(PicturePlaneCrossing(TPointX(300, 400), p, 250), column);
    }

    void dotsOnlyBeyondTheGuideLine() {
        Scene scene;
        ObjectImages images = whiteScene(scene);
        scene.LeftLens = TPointX(280, 400);
        scene.RightLens = TPointX(360, 400);
        scene.AutostereoLineY = 250;
        // Where the lines from the object point through the lenses meet the retinas.
        images.leftImage = TPointX(275, 440, 5);
        images.rightImage = TPointX(365, 440, 5);
        const TPointX beyond(320, 100, 5);
        DrawAutostereoScene(scene, beyond, images);
        const int leftColumn = PicturePlaneCrossing(scene.LeftLens, beyond, 250);
        const int rightColumn = PicturePlaneCrossing(scene.RightLens, beyond, 250);
        QCOMPARE(leftColumn, 300);
        QCOMPARE(rightColumn, 340);
        // A dot of radius 3 on the guide line at each crossing, clear of the lines of sight.
        QCOMPARE(scene.picture().pixel(leftColumn - 3, 250), Black);
        QCOMPARE(scene.picture().pixel(rightColumn + 2, 250), Black);
        QCOMPARE(scene.picture().pixel(rightColumn + 3, 250), White);
        QCOMPARE(scene.DirtyRect,
                 IncludePoint(BoundsOf(beyond, images.leftImage), images.rightImage));

        // On the guide line's row: no dots, and the old ones are erased.
        DrawAutostereoScene(scene, TPointX(320, 250, 5), images);
        QCOMPARE(scene.picture().pixel(leftColumn - 3, 250), White);
        QCOMPARE(scene.picture().pixel(rightColumn + 2, 250), White);
        QCOMPARE(scene.picture().pixel(320, 100), White);
        QCOMPARE(scene.canvas().brushColor(), White);
    }
};

QTEST_MAIN(FusionAutostereoTest)
#include "test_fusion_autostereo.moc"
