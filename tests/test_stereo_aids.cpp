// The stereo aids on the scene: the anaglyph view of the random-dot pair, the guide dots
// above it and the eye letters under the fusion mode's half-pictures.

#include "scene/modes/fusion_scene.h"
#include "scene/scene.h"
#include "scene/stereo/anaglyph.h"
#include "scene/stereo/stereogram.h"

#include <QtTest>

#include <optional>

using namespace NamedColor;

namespace {

constexpr int kW = 700;
constexpr int kH = 560;
constexpr int kC = kW / 2;
constexpr int kS = kC - 198; // left column of the moving patch
constexpr QRgb kCyan = 0xff00ffff;
constexpr QRgb kGreyCell = 0xff808080;

void enterStereo(Scene& scene, double scale = 1.0) {
    scene.Clock = [] { return std::int64_t{1'765'000'123}; };
    scene.setScale(scale);
    scene.resizePicture(kW, kH);
    EnterStereoMode(scene);
}

void drag(Scene& scene, int d) {
    StereoPress(scene, 400);
    const int step = d > 0 ? 1 : -1;
    for (int x = 400; x != 400 + d; x += step) {
        StereoDragStep(scene, x + step);
    }
    scene.state = State::StereoReady;
    StereoRelease(scene, 400 + d);
}

// The shift k for which the pixels `second` shows k columns further right repeat what
// `first` shows, over the patch's inner rows and columns (first and second give a cell's
// darkness at a logical column and row of their half-image); none if no shift fits.
template <class First, class Second> std::optional<int> measuredShift(First first, Second second) {
    for (int k = -40; k <= 40; ++k) {
        bool all = true;
        for (int y = kStereoPatchTop + 10; y < kStereoPatchTop + 90 && all; y += 3) {
            for (int x = kS + 45; x < kS + 55 && all; ++x) {
                all = first(x - (kC - 250), y) == second(x + k - (kC - 250), y);
            }
        }
        if (all) {
            return k;
        }
    }
    return std::nullopt;
}

int darkPixels(const QImage& picture, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            dark += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return dark;
}

} // namespace

class StereoAidsTest : public QObject {
    Q_OBJECT
private slots:
    // The colours the red-left glasses need: black stays black, a cell black only for the
    // left eye is dark in red and bright in green and blue, and the other way round.
    void anaglyphColours_data() {
        QTest::addColumn<QRgb>("left");
        QTest::addColumn<QRgb>("right");
        QTest::addColumn<QRgb>("shown");
        QTest::newRow("black in both") << Black << Black << Black;
        QTest::newRow("black only left") << Black << White << kCyan;
        QTest::newRow("black only right") << White << Black << Red;
        QTest::newRow("white in both") << White << White << White;
        QTest::newRow("grey refill left") << kGreyCell << White << qRgb(128, 255, 255);
    }
    void anaglyphColours() {
        QFETCH(QRgb, left);
        QFETCH(QRgb, right);
        QFETCH(QRgb, shown);
        QCOMPARE(AnaglyphColour(left, right), shown);
    }

    // At every cell of the pattern the shown block holds the colour of the two half-images'
    // cells at the same place, at the workspace's scale; around it the pair's columns are
    // white, the centre line and everything below are as drawn.
    void anaglyphSuperimposesTheHalfImages_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("parallelSpacing"); // device pixels; 0: the standard pair
        QTest::newRow("1x") << 1.0 << 0.0;
        QTest::newRow("2x") << 2.0 << 0.0;
        QTest::newRow("2.5x") << 2.5 << 0.0;
        QTest::newRow("moved together, 1x") << 1.0 << 238.1;
        QTest::newRow("moved together, 2.5x") << 2.5 << 595.0;
    }
    void anaglyphSuperimposesTheHalfImages() {
        QFETCH(double, scale);
        QFETCH(double, parallelSpacing);
        Scene scene;
        if (parallelSpacing > 0.0) {
            scene.stereoAids.parallelPairSpacing = parallelSpacing;
        }
        enterStereo(scene, scale);
        const int half = StereoPairSpacing(scene) / 2;
        QCOMPARE(half, parallelSpacing > 0.0 ? 119 : 150);
        drag(scene, 8); // the moved patch puts cells of each kind over each other
        QCOMPARE(ShownPicture(scene), scene.picture()); // the plain view
        scene.stereoAids.anaglyph = true;
        const QImage shown = ShownPicture(scene);
        const QImage& pair = scene.picture();
        QCOMPARE(shown.size(), pair.size());
        const auto device = [scale](double logical) {
            return static_cast<int>(std::lround(logical * scale));
        };
        int kinds[4] = {0, 0, 0, 0};
        for (int x = 1; x < 200; x += 4) {
            for (int y = 1; y < 200; y += 4) {
                const QRgb left =
                    pair.pixel(device(kC - half - 100 + x + 0.5), device(50 + y + 0.5));
                const QRgb right =
                    pair.pixel(device(kC + half - 100 + x + 0.5), device(50 + y + 0.5));
                const QRgb expected = AnaglyphColour(left, right);
                QCOMPARE(shown.pixel(device(kC - 100 + x + 0.5), device(50 + y + 0.5)), expected);
                ++kinds[(left == Black ? 2 : 0) + (right == Black ? 1 : 0)];
            }
        }
        for (const int count : kinds) {
            QVERIFY(count > 20); // every combination of cells is there and was checked
        }
        QCOMPARE(shown.pixel(device(kC - 200), device(150)), White);
        QCOMPARE(shown.pixel(device(kC + 200), device(150)), White);
        QCOMPARE(shown.copy(0, device(250), shown.width(), shown.height() - device(250)),
                 pair.copy(0, device(250), pair.width(), pair.height() - device(250)));
        // Switching back shows the pair itself again.
        scene.stereoAids.anaglyph = false;
        QCOMPARE(ShownPicture(scene), scene.picture());
    }

    // The patch's depth: in the anaglyph the left eye's channel is shifted against the
    // right eye's by the drag, exactly as the left half-image is against the right one.
    void anaglyphDisparityEqualsTheSideBySidePair_data() {
        QTest::addColumn<int>("d");
        QTest::newRow("8 right") << 8;
        QTest::newRow("13 left") << -13;
        QTest::newRow("none") << 0;
    }
    void anaglyphDisparityEqualsTheSideBySidePair() {
        QFETCH(int, d);
        Scene scene;
        enterStereo(scene);
        drag(scene, d);
        const QImage& pair = scene.picture();
        const auto leftHalf = [&](int x, int y) { return qGray(pair.pixel(kC - 250 + x, y)); };
        const auto rightHalf = [&](int x, int y) { return qGray(pair.pixel(kC + 50 + x, y)); };
        const std::optional<int> sideBySide = measuredShift(rightHalf, leftHalf);

        scene.stereoAids.anaglyph = true;
        const QImage shown = ShownPicture(scene);
        const auto redChannel = [&](int x, int y) { return qRed(shown.pixel(kC - 100 + x, y)); };
        const auto cyanChannel = [&](int x, int y) { return qGreen(shown.pixel(kC - 100 + x, y)); };
        const std::optional<int> anaglyph = measuredShift(cyanChannel, redChannel);
        QCOMPARE(sideBySide, std::optional<int>(d));
        QCOMPARE(anaglyph, sideBySide);
    }

    // A change in either half-image is also a change of the block it is shown in.
    void damageReachesTheBlock() {
        Scene scene;
        enterStereo(scene);
        const QRect refill(kS, kStereoPatchTop, 8, 100);
        QCOMPARE(ShownDamage(scene, refill), refill);
        scene.stereoAids.anaglyph = true;
        QVERIFY(ShownDamage(scene, refill).contains(refill.translated(150, 0)));
        const QRect rightEdit(kC + 60, 60, 4, 4);
        QVERIFY(ShownDamage(scene, rightEdit).contains(rightEdit.translated(-150, 0)));
        const QRect marker(kC + 8, 350, 2, 100);
        QCOMPARE(ShownDamage(scene, marker), marker);
        // Outside the random-dot mode the view is the plain picture.
        scene.state = State::HoropterReady;
        QCOMPARE(ShownDamage(scene, refill), refill);
        QCOMPARE(ShownPicture(scene), scene.picture());
    }

    // A window narrower than the pair cuts the half-images off; the anaglyph shows what
    // both eyes' halves have there and white where one of them is cut off.
    void narrowWorkspace() {
        Scene scene;
        scene.Clock = [] { return std::int64_t{1'765'000'123}; };
        scene.resizePicture(420, 300);
        EnterStereoMode(scene);
        scene.stereoAids.anaglyph = true;
        const QImage shown = ShownPicture(scene);
        QCOMPARE(shown.size(), scene.picture().size());
        const int c = 210;
        // Block column c - 100 + x shows half-image column x: the right half's column x
        // lies at c + 50 + x, inside the picture only for x < 160.
        QCOMPARE(shown.pixel(c - 100 + 165, 120), White);
        const QRgb left = scene.picture().pixel(c - 250 + 100, 120);
        const QRgb right = scene.picture().pixel(c + 50 + 100, 120);
        QCOMPARE(shown.pixel(c, 120), AnaglyphColour(left, right));
    }

    // One dot over the middle of each half-image; switched in place, on the workspace and
    // in Background, without touching the pattern; in the anaglyph both fall on one dot.
    void guideDots() {
        Scene scene;
        enterStereo(scene);
        const QImage plain = scene.picture().copy();
        SetStereoGuides(scene, true);
        for (const int x : {kC - 150, kC + 150}) {
            QCOMPARE(scene.picture().pixel(x, kGuideDotY), Black);
            QCOMPARE(scene.background().pixel(x, kGuideDotY), Black);
            QCOMPARE(scene.picture().pixel(x - 5, kGuideDotY), Black);
            QCOMPARE(scene.picture().pixel(x + 5, kGuideDotY), Black);
            QCOMPARE(scene.picture().pixel(x + 7, kGuideDotY), White);
            QCOMPARE(scene.picture().pixel(x, kGuideDotY + 7), White);
        }
        const QRect pattern(0, 50, kW, kH - 50);
        QCOMPARE(scene.picture().copy(pattern), plain.copy(pattern));
        scene.stereoAids.anaglyph = true;
        const QImage shown = ShownPicture(scene);
        QCOMPARE(shown.pixel(kC, kGuideDotY), Black);
        QCOMPARE(darkPixels(shown, QRect(0, 0, kW, 45)),
                 darkPixels(scene.picture(), QRect(kC - 160, 0, 20, 45)));
        scene.stereoAids.anaglyph = false;
        SetStereoGuides(scene, false);
        QCOMPARE(scene.picture(), plain);
        QCOMPARE(scene.background(), plain);

        // Chosen before the mode is entered, the dots are part of the pair from the start.
        Scene guided;
        guided.stereoAids.fusionGuides = true;
        enterStereo(guided);
        QCOMPARE(guided.background().pixel(kC + 150, kGuideDotY), Black);
        drag(guided, 8);
        StereoPress(guided, 0);
        QCOMPARE(guided.picture().pixel(kC - 150, kGuideDotY), Black);
    }

    // "L" under the left eye's half-picture and "R" under the right eye's, also when the
    // marks have crossed over; nothing when the guides are off or the picture is fused.
    void eyeLettersUnderTheHalfPictures_data() {
        QTest::addColumn<int>("leftMark");
        QTest::addColumn<int>("rightMark");
        // Marks on both temporal retinas (left eye's left, right eye's right of the centre)
        // mean a nearer object and crossed half-pictures; on both nasal retinas, uncrossed.
        QTest::newRow("crossed") << 250 << 400;
        QTest::newRow("uncrossed") << 420 << 230;
        QTest::newRow("close") << 300 << 311;
    }
    void eyeLettersUnderTheHalfPictures() {
        QFETCH(int, leftMark);
        QFETCH(int, rightMark);
        const int w = 640;
        const int h = 480;
        const auto clickWith = [&](bool guides) {
            auto scene = std::make_unique<Scene>();
            scene->resizePicture(w, h);
            scene->clearWorkspace();
            scene->captureBackground();
            scene->LeftProjectionLine = TPointX(w / 2, h - 40);
            scene->RightProjectionLine = TPointX(w / 2, h - 20);
            const ObjectImages images{TPointX(10, 10, 5), TPointX(30, 10, 5),
                                      TPointX(leftMark, h - 30, 5), TPointX(rightMark, h - 30, 5)};
            scene->stereoAids.fusionGuides = guides;
            DrawFusionScene(*scene, TPointX(320, 100, 5), images);
            return scene;
        };
        const auto plain = clickWith(false);
        const auto guided = clickWith(true);
        const QRect strip(0, h - 12, w, 12);
        QCOMPARE(darkPixels(plain->picture(), strip), 0);
        QCOMPARE(guided->picture().copy(0, 0, w, h - 12), plain->picture().copy(0, 0, w, h - 12));

        // Each letter as the canvas writes it alone, to compare with what stands under a mark.
        const auto letterShape = [&](const QString& letter, int centre) {
            Scene reference;
            reference.resizePicture(w, h);
            reference.clearWorkspace();
            QFont font = dialogFont();
            font.setPixelSize(12);
            font.setBold(true);
            reference.canvas().SetFont(font);
            const QSize extent = reference.canvas().TextExtent(letter);
            reference.canvas().TextOut(centre - extent.width() / 2, h - extent.height(), letter);
            return reference.picture().copy(centre - 10, h - 12, 20, 12);
        };
        // The letters stand under the half-pictures, where each eye sees the object.
        const int leftSeen = w - leftMark;
        const int rightSeen = w - rightMark;
        const int gap = std::abs(rightSeen - leftSeen) < 14 ? 14 : 0;
        const int middle = (leftSeen + rightSeen) / 2;
        const int lAt = gap == 0 ? leftSeen : middle + gap / 2;
        const int rAt = gap == 0 ? rightSeen : middle - gap / 2;
        if (gap == 0) {
            QCOMPARE(guided->picture().copy(lAt - 10, h - 12, 20, 12), letterShape("L", lAt));
            QCOMPARE(guided->picture().copy(rAt - 10, h - 12, 20, 12), letterShape("R", rAt));
        } else {
            // Close pictures: both letters readable, side by side, each on the side its eye
            // sees the object: here crossed, so L (the letter with less ink) on the right.
            const int leftInk = darkPixels(guided->picture(), QRect(middle - 12, h - 12, 11, 12));
            const int rightInk = darkPixels(guided->picture(), QRect(middle + 1, h - 12, 11, 12));
            QVERIFY(leftInk > 5 && rightInk > 5);
            QVERIFY(rightInk < leftInk);
        }

        // The fused picture gets no letters.
        Scene fused;
        fused.resizePicture(w, h);
        fused.clearWorkspace();
        fused.captureBackground();
        const ObjectImages close{TPointX(), TPointX(), TPointX(300, h - 30, 5),
                                 TPointX(305, h - 30, 5)};
        fused.stereoAids.fusionGuides = true;
        Scene unguided;
        unguided.resizePicture(w, h);
        unguided.clearWorkspace();
        unguided.captureBackground();
        DrawFusionScene(fused, TPointX(320, 100, 5), close);
        DrawFusionScene(unguided, TPointX(320, 100, 5), close);
        QCOMPARE(fused.picture(), unguided.picture());
    }
};

QTEST_MAIN(StereoAidsTest)
#include "test_stereo_aids.moc"
