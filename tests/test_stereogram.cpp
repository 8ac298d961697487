#include "scene/modes/modes.h"
#include "scene/scene.h"
#include "scene/stereo/stereogram.h"

#include "support/eye_offsets.h"

#include <QtTest>

#include <random>

using namespace NamedColor;

namespace {

constexpr int kW = 700;
constexpr int kH = 560;
constexpr int kC = kW / 2;
constexpr int kS = kC - 198; // left column of the moving patch
constexpr std::int64_t kSecond = 1'765'000'000;

void enter(Scene& scene, std::int64_t second = kSecond) {
    scene.Clock = [second] { return second; };
    scene.resizePicture(kW, kH);
    EnterStereoMode(scene);
}

// The stream the mode draws from, for predicting cells.
std::mt19937 streamAt(std::int64_t second) {
    return std::mt19937(static_cast<std::mt19937::result_type>(second));
}

void dragTo(Scene& scene, int from, int to) {
    StereoPress(scene, from);
    const int step = to > from ? 1 : -1;
    for (int x = from; x != to; x += step) {
        StereoDragStep(scene, x + step);
    }
    scene.state = State::StereoReady;
    StereoRelease(scene, to);
}

bool sameArea(const QImage& a, const QImage& b, const QRect& area) {
    return a.copy(area) == b.copy(area);
}

} // namespace

class StereogramTest : public QObject {
    Q_OBJECT
private slots:
    // Column by column, one draw per cell, even black and odd white: every cell of both
    // half-images is predictable from the second the mode was entered in.
    void patternFollowsTheSeededStream() {
        Scene scene;
        enter(scene);
        std::mt19937 stream = streamAt(kSecond);
        for (int x = 0; x < 200; x += 4) {
            for (int y = 0; y < 200; y += 4) {
                const QRgb colour = (stream() & 1U) == 0 ? Black : White;
                for (const int left : {kC - 250, kC + 50}) {
                    QCOMPARE(scene.picture().pixel(left + x, 50 + y), colour);
                    QCOMPARE(scene.picture().pixel(left + x + 3, 50 + y + 3), colour);
                }
            }
        }
        QCOMPARE(scene.state, State::StereoReady);
        QCOMPARE(scene.background(), scene.picture());
        QCOMPARE(scene.canvas().penWidth(), 2);
        QCOMPARE(scene.canvas().brushColor(), White);
        // The centre line, 2 pixels wide, from row 300 to row 500; white around the pair.
        QCOMPARE(scene.picture().pixel(kC, 300), Black);
        QCOMPARE(scene.picture().pixel(kC - 1, 499), Black);
        QCOMPARE(scene.picture().pixel(kC + 1, 400), White);
        QCOMPARE(scene.picture().pixel(kC, 502), White);
        QCOMPARE(scene.picture().pixel(kC - 251, 100), White);
        QCOMPARE(scene.picture().pixel(kC, 100), White);
    }

    void sameSecondSamePattern() {
        Scene first;
        Scene second;
        Scene later;
        enter(first);
        enter(second);
        enter(later, kSecond + 1);
        QCOMPARE(first.picture(), second.picture());
        QVERIFY(first.picture() != later.picture());
    }

    void pressAndReleaseWithoutMoving() {
        Scene scene;
        enter(scene);
        dragTo(scene, 300, 250); // an earlier drag, undone by the next press
        StereoPress(scene, 320);
        QCOMPARE(scene.state, State::StereoDragging);
        QCOMPARE(scene.picture(), scene.background());
        const std::mt19937 before = scene.Random;
        scene.state = State::StereoReady;
        StereoRelease(scene, 320);
        QCOMPARE(scene.picture(), scene.background());
        QVERIFY(scene.Random == before); // nothing drawn from the stream
    }

    // The patch, the marker and the refilled strip, for every remainder of |d| mod 4.
    void dragAndRefill_data() {
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("firstCell");
        QTest::addColumn<int>("cellsPerRow");
        QTest::newRow("8 right") << 8 << kS << 2;
        QTest::newRow("8 left") << -8 << kS + 92 << 2;
        QTest::newRow("6 right: 2 columns stay white") << 6 << kS << 1;
        QTest::newRow("5 right") << 5 << kS << 1;
        QTest::newRow("7 right: reaches into the patch") << 7 << kS << 2;
        QTest::newRow("3 right: one cell, into the patch") << 3 << kS << 1;
        QTest::newRow("3 left: reaches into the unmoved cells") << -3 << kS + 97 << 1;
        QTest::newRow("2 right: nothing") << 2 << kS << 0;
        QTest::newRow("1 left: nothing") << -1 << kS + 99 << 0;
    }
    void dragAndRefill() {
        QFETCH(int, d);
        QFETCH(int, firstCell);
        QFETCH(int, cellsPerRow);
        Scene scene;
        enter(scene);
        const int anchor = 400;
        StereoPress(scene, anchor);
        StereoDragStep(scene, anchor + d / 2);
        StereoDragStep(scene, anchor + d);
        const QImage& shown = scene.picture();
        const QImage& background = scene.background();

        // The patch stands d columns off its place, whole.
        QVERIFY(sameArea(shown.copy(kS + d, 102, 100, 100), background.copy(kS, 102, 100, 100),
                         QRect(0, 0, 100, 100)));
        // The marker d right of the centre line, rows 350 to 449; the centre line intact.
        QCOMPARE(shown.pixel(kC + d, 350), Black);
        QCOMPARE(shown.pixel(kC + d, 449), Black);
        QCOMPARE(shown.pixel(kC, 320), Black);
        QCOMPARE(scene.StereoLastX, anchor + d);

        scene.state = State::StereoReady;
        StereoRelease(scene, anchor + d);
        std::mt19937 stream = streamAt(kSecond);
        stream.discard(2500);
        for (int y = 102; y < 200; y += 4) {
            for (int k = 0; k < cellsPerRow; ++k) {
                const QRgb colour = (stream() & 1U) == 0 ? Gray : White;
                QCOMPARE(shown.pixel(firstCell + 4 * k, y), colour);
                QCOMPARE(shown.pixel(firstCell + 4 * k + 3, y + 3), colour);
            }
        }
        // Exactly 25 rows of cellsPerRow cells were drawn from the stream.
        QCOMPARE(scene.Random(), stream());
        // With |d| = 4k + 1 or 4k + 2 the strip's last columns stay white.
        if (d == 6 || d == 5) {
            QCOMPARE(shown.pixel(kS + d - 1, 150), White);
        }
        QCOMPARE(scene.canvas().brushColor(), White);
    }

    void rightHalfImageUntouchedUpTo148() {
        const QRect right(kC + 50, 50, 200, 200);
        for (const int d : {-60, 148}) {
            Scene scene;
            enter(scene);
            dragTo(scene, 300, 300 + d);
            QVERIFY2(sameArea(scene.picture(), scene.background(), right),
                     qPrintable(QString::number(d)));
        }
        Scene scene;
        enter(scene);
        dragTo(scene, 300, 449);
        QVERIFY(!sameArea(scene.picture(), scene.background(), right));
    }

    // Viewed in parallel, the pair's centres stand no farther apart on the screen than the
    // eyes allow, in whole even logical pixels, never closer than 216 (the pictures 16
    // apart) nor farther than the standard 300. 238.1 device pixels: 63 mm at 0.2646 mm.
    void pairSpacingForParallelViewing_data() {
        QTest::addColumn<double>("allowed"); // device pixels; 0: no limit
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("spacing");
        QTest::newRow("no limit") << 0.0 << 1.0 << 300;
        QTest::newRow("63 mm at 96 dpi") << 238.1 << 1.0 << 238;
        QTest::newRow("odd pixels round down to even") << 237.9 << 1.0 << 236;
        QTest::newRow("twice as fine") << 476.2 << 2.0 << 238;
        QTest::newRow("zoomed 110 %: 216.5") << 238.1 << 1.1 << 216;
        QTest::newRow("a fine screen keeps the standard") << 350.0 << 1.0 << 300;
        QTest::newRow("never closer than 216") << 150.0 << 1.0 << 216;
    }
    void pairSpacingForParallelViewing() {
        QFETCH(double, allowed);
        QFETCH(double, scale);
        QFETCH(int, spacing);
        Scene scene;
        scene.setScale(scale);
        if (allowed > 0.0) {
            scene.stereoAids.parallelPairSpacing = allowed;
        }
        QCOMPARE(StereoPairSpacing(scene), spacing);
    }

    // The largest zoom at which the narrowest pair still fits, never below 100 %.
    void zoomForParallelPair_data() {
        QTest::addColumn<double>("allowed");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("zoom");
        QTest::newRow("238.1 / 216 = 1.102") << 238.1 << 1.0 << 1.10;
        QTest::newRow("600 / 216 = 2.778") << 600.0 << 1.0 << 2.77;
        QTest::newRow("ratio 2: 476.2 / 432") << 476.2 << 2.0 << 1.10;
        QTest::newRow("too coarse: 100 %") << 150.0 << 1.0 << 1.0;
    }
    void zoomForParallelPair() {
        QFETCH(double, allowed);
        QFETCH(double, ratio);
        QFETCH(double, zoom);
        QCOMPARE(ZoomForParallelPair(allowed, ratio), zoom);
    }

    // Moved together, the pair is the same pattern twice about the centre column, and the
    // patch, its refill and the guide dots move with the left picture.
    void narrowPairDragsAndRefills() {
        Scene scene;
        scene.stereoAids.parallelPairSpacing = 238.1;
        scene.stereoAids.fusionGuides = true;
        enter(scene);
        const int left = kC - 119 - 100;
        const int right = kC + 119 - 100;
        const QImage& shown = scene.picture();
        QCOMPARE(shown.copy(left, 50, 200, 200), shown.copy(right, 50, 200, 200));
        QCOMPARE(shown.pixel(left - 1, 150), White);
        QCOMPARE(shown.pixel(left + 200, 150), White);
        QCOMPARE(shown.pixel(right - 1, 150), White);
        QCOMPARE(shown.pixel(kC - 119, kGuideDotY), Black);
        QCOMPARE(shown.pixel(kC + 119, kGuideDotY), Black);
        const int s = left + 52;
        QCOMPARE(StereoPatchLeft(scene), s);

        dragTo(scene, 300, 308);
        QVERIFY(sameArea(shown.copy(s + 8, 102, 100, 100),
                         scene.background().copy(s, 102, 100, 100), QRect(0, 0, 100, 100)));
        QCOMPARE(shown.pixel(kC + 8, 400), Black);
        std::mt19937 stream = streamAt(kSecond);
        stream.discard(2500);
        for (int y = 102; y < 200; y += 4) {
            for (const int x : {s, s + 4}) {
                QCOMPARE(shown.pixel(x, y), (stream() & 1U) == 0 ? Gray : White);
            }
        }
        QVERIFY(sameArea(shown, scene.background(), QRect(right, 50, 200, 200)));
    }

    // The mode's 2-pixel pen carries over to the lines of the next mode entry, until a
    // pointer drawing sets it back to 1.
    void penWidthCarriesOverToTheNextModeEntry() {
        Scene scene;
        setStandardEyes(scene, QStringLiteral(DUOCULA_EYE_PICTURE));
        scene.horopterOptions.projection = true;
        enter(scene);
        EnterHoropterMode(scene);
        const TPointX line = scene.LeftProjectionLine;
        QCOMPARE(scene.picture().pixel(line.x - 100, line.y - 1), Black);
        QCOMPARE(scene.picture().pixel(line.x - 100, line.y), Black);
    }
};

QTEST_GUILESS_MAIN(StereogramTest)
#include "test_stereogram.moc"
