// The numbers of the measurement panel, the vergences and distances checked against
// values worked out here from the eye layout's lens centres, the images and disparity
// against the projection marks, and the conversions and files that go with them.

#include "errors/app_error.h"
#include "files/atomic_save.h"
#include "scene/measure/pair_viewing.h"
#include "scene/measure/point_measurements.h"
#include "scene/measure/scale_presets.h"
#include "scene/measure/trace_export.h"
#include "scene/modes/fusion_scene.h"
#include "scene/modes/modes.h"
#include "scene/picture_eyes/retinal_projection.h"
#include "scene/scene.h"

#include "support/eye_offsets.h"

#include <QtTest>

#include <array>
#include <cmath>
#include <csignal>
#include <numbers>
#include <sys/resource.h>

namespace {

// A fixed picture size keeps the eye layout the same on every machine, so the pixel distances used
// in the tests below keep their meaning.
constexpr int kWidth = 700;
constexpr int kHeight = 560;
constexpr double kPi = std::numbers::pi;

// Common start of the tests that need a scene. The eyes are placed and the picture gets its size
// before the mode is entered, and the lens, fovea and fixation positions are read only afterwards.
void enter(Scene& scene) {
    setStandardEyes(scene, QStringLiteral(DUOCULA_EYE_PICTURE));
    scene.resizePicture(kWidth, kHeight);
    EnterHoropterMode(scene);
}

// The direction from a to b, in radians, with y up as on paper.
double bearing(QPointF a, QPointF b) {
    // Screen y grows downwards, so the y difference is taken as a minus b to turn it round. From
    // (0, 0) to (1, -1), which is up and to the right on the screen, it gives atan2(1, 1) = 45
    // degrees.
    return std::atan2(a.y() - b.y(), b.x() - a.x());
}

// Brings an angle into -180 to 180 degrees. Two bearings of 170 and -170 degrees differ by 340,
// but the angle between the directions is 20; without this step such pairs would give a wrong
// vergence.
double wrapped(double a) {
    while (a > kPi) {
        a -= 2 * kPi;
    }
    while (a < -kPi) {
        a += 2 * kPi;
    }
    return a;
}

// Where a point of the circle through both lenses and F lies at a given angle from the
// circle's centre.
QPointF onCircle(QPointF l, QPointF r, QPointF f, double angle) {
    const double ax = l.x(), ay = l.y(), bx = r.x(), by = r.y(), cx = f.x(), cy = f.y();
    // The centre (ux, uy) follows from its equal distance to all three points. The divisor d is
    // proportional to the area of their triangle, so the points must not lie on one line; F stands
    // well above the line through the lenses.
    const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    const double ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) +
                       (cx * cx + cy * cy) * (ay - by)) /
                      d;
    const double uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) +
                       (cx * cx + cy * cy) * (bx - ax)) /
                      d;
    const double radius = std::hypot(ax - ux, ay - uy);
    // The sine is subtracted because y grows downwards, so an angle of 90 degrees is the top of
    // the circle and 0 its right-hand end.
    return {ux + radius * std::cos(angle), uy - radius * std::sin(angle)};
}

} // namespace

Q_DECLARE_METATYPE(RetinalSide)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(PairViewing)

class MeasurementsTest : public QObject {
    Q_OBJECT
private slots:
    // Object points against the fixation point of the shipped eye layout.
    void objectPoints_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("defined");
        QTest::addColumn<int>("disparitySign"); // +1 crossed, -1 uncrossed, 0 none
        QTest::addColumn<RetinalSide>("leftSide");
        QTest::addColumn<RetinalSide>("rightSide");
        QTest::newRow("P = F") << "F" << true << 0 << RetinalSide::Fovea << RetinalSide::Fovea;
        // The circle through F and the lenses is the horopter only to within a column of the
        // marks: here they stand one column apart, the left one right of the right one.
        QTest::newRow("on the circle, right of F")
            << "circle" << true << -1 << RetinalSide::Temporal << RetinalSide::Nasal;
        QTest::newRow("nearer than F")
            << "near" << true << 1 << RetinalSide::Temporal << RetinalSide::Temporal;
        QTest::newRow("farther than F")
            << "far" << true << -1 << RetinalSide::Nasal << RetinalSide::Nasal;
        QTest::newRow("on the left lens")
            << "lens" << false << 0 << RetinalSide::Fovea << RetinalSide::Fovea;
    }
    void objectPoints() {
        QFETCH(QString, where);
        QFETCH(bool, defined);
        QFETCH(int, disparitySign);
        QFETCH(RetinalSide, leftSide);
        QFETCH(RetinalSide, rightSide);
        Scene scene;
        enter(scene);
        const std::optional<TPointX> f = FixationPointOf(scene);
        QVERIFY(f.has_value());
        const QPointF l(scene.LeftLens.x, scene.LeftLens.y);
        const QPointF r(scene.RightLens.x, scene.RightLens.y);
        const QPointF fp(f->x, f->y);

        QPointF p = fp;
        if (where == QLatin1String("circle")) {
            // 60 degrees round from F's place at the top, to the right.
            p = onCircle(l, r, fp, kPi / 2 - kPi / 3);
        } else if (where == QLatin1String("near")) {
            p = fp + QPointF(0, (l.y() - fp.y()) / 3);
        } else if (where == QLatin1String("far")) {
            p = fp - QPointF(0, 60);
        } else if (where == QLatin1String("lens")) {
            p = l;
        }
        const TPointX point(static_cast<int>(std::lround(p.x())),
                            static_cast<int>(std::lround(p.y())));
        const PhysicalScale scale;
        const Measurements m = Measure(scene, point, f, scale, false);
        QCOMPARE(m.vergenceAtP.has_value(), defined);
        if (!defined) {
            QVERIFY(!m.disparity && !m.leftImage && !m.rightImage && !m.distanceOfP);
            QVERIFY(m.vergenceAtF.has_value()); // F is still known
            return;
        }
        // The vergences are exact.
        const QPointF pi(point.x, point.y);
        const double vergenceP = std::abs(wrapped(bearing(pi, l) - bearing(pi, r))) * 180.0 / kPi;
        const double vergenceF = std::abs(wrapped(bearing(fp, l) - bearing(fp, r))) * 180.0 / kPi;
        QVERIFY(std::abs(*m.vergenceAtP - vergenceP) < 1e-9);
        QVERIFY(std::abs(*m.vergenceAtF - vergenceF) < 1e-9);

        // The disparity and the images are the marks': 36' for each column between the
        // two marks, 0.6 degrees for each column from where F's mark stands in that eye.
        const ObjectImages atF = ImagesOf(scene, *f);
        const int foveaLeft = atF.leftMark.x;
        const int foveaRight = atF.rightMark.x;
        const ObjectImages atP = ImagesOf(scene, point);
        const int left = atP.leftMark.x;
        const int right = atP.rightMark.x;
        QVERIFY2(std::abs(*m.disparity - (right - left) * 36.0) < 1e-9,
                 qPrintable(QString::number(*m.disparity)));
        QCOMPARE((*m.disparity > 0) - (*m.disparity < 0), disparitySign);
        QVERIFY(std::abs(m.leftImage->degrees - std::abs(left - foveaLeft) * 0.6) < 1e-9);
        QVERIFY(std::abs(m.rightImage->degrees - std::abs(right - foveaRight) * 0.6) < 1e-9);
        QCOMPARE(m.leftImage->side, leftSide);
        QCOMPARE(m.rightImage->side, rightSide);

        // Distances in centimetres at 63 mm between the lens centres.
        const double cmPerPixel = 6.3 / (r.x() - l.x());
        QVERIFY(std::abs(*m.distanceOfP - (l.y() - point.y) * cmPerPixel) < 1e-9);
        QVERIFY(std::abs(*m.distanceOfF - (l.y() - f->y) * cmPerPixel) < 1e-9);
    }

    void fusionVerdictUsesTheProgramsTolerance() {
        QVERIFY(std::abs(fusionToleranceDegrees() - 6.0) < 1e-9);
        Scene scene;
        enter(scene);
        const std::optional<TPointX> f = FixationPointOf(scene);
        for (const auto& [dy, fused] : {std::pair{0, true}, std::pair{150, false}}) {
            const TPointX p(f->x, f->y + dy);
            const bool close = std::abs(ImagesOf(scene, p).marksApart()) < 10;
            QCOMPARE(close, fused);
            QCOMPARE(Measure(scene, p, f, PhysicalScale{}, true).fused, std::optional(fused));
        }
    }

    // Every 7 pixels of a 640 x 480 workspace in each mode with an object point, the panel
    // says what the marks show: P on the horopter exactly where the marks stand in one
    // column, crossed where the left mark is left of the right one (the lime bar),
    // uncrossed where it is right of it (aqua); the images' places differ by the
    // disparity; and in the fusion mode fused exactly where the fusion scene draws one
    // picture.
    void agreesWithTheMarks_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("horopter") << 0;
        QTest::newRow("autostereogram") << 1;
        QTest::newRow("fusion") << 2;
    }
    void agreesWithTheMarks() {
        QFETCH(int, mode);
        Scene scene;
        setStandardEyes(scene, QStringLiteral(DUOCULA_EYE_PICTURE));
        scene.resizePicture(640, 480);
        const std::array<void (*)(Scene&), 3> enterMode{EnterHoropterMode, EnterAutostereoMode,
                                                        EnterFusionMode};
        enterMode.at(mode)(scene);
        const bool fusion = scene.state == State::FusionReady;
        const std::optional<TPointX> f = FixationPointOf(scene);
        QVERIFY(f.has_value());
        // How often the grid met each verdict: uncrossed, on the horopter, crossed; double
        // and fused.
        std::array<int, 3> verdicts{};
        std::array<int, 2> fusedOrNot{};
        for (int y = 0; y < scene.height(); y += 7) {
            for (int x = 0; x < scene.width(); x += 7) {
                const TPointX p(x, y);
                const Measurements m = Measure(scene, p, f, PhysicalScale{}, fusion);
                if (!m.leftImage || !m.rightImage) {
                    // No image forms of a point on a lens.
                    QVERIFY(p == TPointX(scene.LeftLens.x, scene.LeftLens.y) ||
                            p == TPointX(scene.RightLens.x, scene.RightLens.y));
                    continue;
                }
                const ObjectImages images = ImagesOf(scene, p);
                const int left = images.leftMark.x;
                const int right = images.rightMark.x;
                const QString at = QStringLiteral("P (%1, %2), marks %3 and %4, disparity %5′")
                                       .arg(x)
                                       .arg(y)
                                       .arg(left)
                                       .arg(right)
                                       .arg(*m.disparity);
                // The panel shows the disparity to a tenth of an arcminute.
                const double shown = std::round(*m.disparity * 10.0) / 10.0;
                const int said = (shown > 0.0) - (shown < 0.0);
                const int marks = (left < right) - (left > right);
                QVERIFY2(said == marks, qPrintable(at));
                // Places signed to the right: the left eye's nasal side, the right eye's
                // temporal side.
                const auto place = [](const Eccentricity& e, RetinalSide rightwards) {
                    return e.side == rightwards ? e.degrees : -e.degrees;
                };
                const double apart = place(*m.rightImage, RetinalSide::Temporal) -
                                     place(*m.leftImage, RetinalSide::Nasal);
                QVERIFY2(std::abs(apart - *m.disparity / 60.0) < 1e-9, qPrintable(at));
                QCOMPARE(m.fused.has_value(), fusion);
                if (fusion) {
                    QVERIFY2(*m.fused == (std::abs(right - left) < kFusionLimitColumns),
                             qPrintable(at));
                    ++fusedOrNot.at(*m.fused ? 1 : 0);
                }
                ++verdicts.at(marks + 1);
            }
        }
        QVERIFY(verdicts[0] > 0 && verdicts[1] > 0 && verdicts[2] > 0);
        QVERIFY(!fusion || (fusedOrNot[0] > 0 && fusedOrNot[1] > 0));
    }

    // F's images lie on both foveae and F on the horopter at any size of the workspace,
    // though the layout puts F's marks a column beside the projection lines' centre.
    void fixationPointImagesOnTheFoveae_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("640 x 480") << QSize(640, 480);
        QTest::newRow("700 x 560") << QSize(700, 560);
        QTest::newRow("1024 x 700") << QSize(1024, 700);
        QTest::newRow("1280 x 900") << QSize(1280, 900);
    }
    void fixationPointImagesOnTheFoveae() {
        QFETCH(QSize, size);
        Scene scene;
        setStandardEyes(scene, QStringLiteral(DUOCULA_EYE_PICTURE));
        scene.resizePicture(size.width(), size.height());
        EnterHoropterMode(scene);
        const std::optional<TPointX> f = FixationPointOf(scene);
        QVERIFY(f.has_value());
        const Measurements m = Measure(scene, *f, f, PhysicalScale{}, true);
        for (const std::optional<Eccentricity>& image : {m.leftImage, m.rightImage}) {
            QVERIFY(image.has_value());
            QCOMPARE(image->side, RetinalSide::Fovea);
            QCOMPARE(image->degrees, 0.0);
        }
        QCOMPARE(m.disparity, std::optional(0.0));
        QCOMPARE(m.fused, std::optional(true));
    }

    void withoutAFixationPointTheDisparityIsUndefined() {
        Scene scene;
        enter(scene);
        // The vergence at P needs only P and the lenses, so it stays defined. The disparity is a
        // difference from the vergence at F and goes undefined along with it.
        const Measurements m =
            Measure(scene, TPointX(kWidth / 2, 100), std::nullopt, PhysicalScale{}, false);
        QVERIFY(m.vergenceAtP && !m.vergenceAtF && !m.disparity && !m.distanceOfF);
    }

    // Finding F draws nothing and finds the same F each time.
    void findingTheFixationPointChangesNothing() {
        Scene scene;
        enter(scene);
        const QImage picture = scene.picture();
        const std::optional<TPointX> f = FixationPointOf(scene);
        QVERIFY(f.has_value());
        QCOMPARE(FixationPointOf(scene), f);
        QCOMPARE(scene.picture(), picture);
    }

    // The presets for a screen that reports 96 dpi pixels and is 1920 or 3840 device
    // pixels wide: the desk values, and a picture 3 m wide from 8 m. A preset keeps the
    // viewer's eye separation; values a dialog gave back to four places still match.
    void presets_data() {
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<double>("distanceCm");
        QTest::addColumn<double>("pitch");
        const auto row = [](const char* name, ScalePreset preset, int width, double distance,
                            double pitch) {
            QTest::newRow(name) << int(preset) << width << distance << pitch;
        };
        row("Bildschirm", ScalePreset::Screen, 1920, 60.0, 25.4 / 96);
        row("Hörsaal, 1920 pixels", ScalePreset::LectureHall, 1920, 800.0, 1.5625);
        row("Hörsaal, 3840 pixels", ScalePreset::LectureHall, 3840, 800.0, 0.78125);
        row("Hörsaal, 1024 pixels", ScalePreset::LectureHall, 1024, 800.0, 2.9296875);
    }
    void presets() {
        QFETCH(int, preset);
        QFETCH(int, screenWidth);
        QFETCH(double, distanceCm);
        QFETCH(double, pitch);
        const ScreenFacts screen{25.4 / 96, screenWidth};
        PhysicalScale own;
        own.interocularMm = 58.0;
        own.viewingDistanceCm = 45.0;
        const PhysicalScale scale = presetScale(ScalePreset(preset), own, screen);
        QCOMPARE(scale.viewingDistanceCm, distanceCm);
        QCOMPARE(scale.pixelPitchMm, pitch);
        QCOMPARE(scale.interocularMm, 58.0);
        QCOMPARE(int(presetOf(scale, screen)), preset);
        PhysicalScale typed = scale;
        typed.pixelPitchMm = QString::number(pitch, 'g', 4).toDouble();
        QCOMPARE(int(presetOf(typed, screen)), preset);
        typed.viewingDistanceCm += 1.0;
        QCOMPARE(int(presetOf(typed, screen)), int(ScalePreset::Custom));
        QCOMPARE(presetScale(ScalePreset::Custom, own, screen).pixelPitchMm, own.pixelPitchMm);
    }

    // The depth is where the lines of sight meet. Eyes a = 63 mm apart at distance D from the
    // screen look at x_l and x_r (mm from the pair's middle); their lines meet at
    // z = D a / (a - (x_r - x_l)), and the vergence there is
    // atan((x_l + a/2) / D) - atan((x_r - a/2) / D). The disparity is the patch's vergence
    // minus the surround's; the depth the surround's distance minus the patch's.
    // The pictures' centres lie S = 300 px x pitch apart; the patch moves s = d px x pitch.
    //  - Anaglyph (x_l = s, x_r = 0): the surround in the picture plane, the patch at
    //    D a / (a + s). Bildschirm, 10 cells uncrossed: s = -40 x 0.26458 = -10.583 mm,
    //    the patch 600 x 10.583 / 52.417 = 121.15 mm behind the picture; Hörsaal at 1920
    //    pixels, 5 cells: s = 31.25 mm at 8000 mm, 2652.5 mm in front, 7874 mm behind
    //    uncrossed; at 41 pixels uncrossed s = 64.06 mm > a: no depth.
    //  - Crossed on the desk (x_l = S/2, x_r = -S/2 + s): S = 79.375 mm, the surround at
    //    600 x 63 / (63 + 79.375) = 265.50 mm; 5 cells to the right, s = 5.292 mm: the
    //    patch at 37800 / (63 + 74.083) = 275.74 mm, 10.25 mm behind the surround, the
    //    disparity 13.0337 - 13.5326 degrees = -29.93' (uncrossed: the sign turns over).
    //  - Parallel on the desk (x_l = -S/2 + s, x_r = S/2): S = 79.4 mm is more than the
    //    eyes' 63 mm, the lines of sight never meet: no surround and no depth. With pixels
    //    of 0.15 mm, S = 45 mm: the surround at 37800 / 18 = 2100 mm, 5 cells to the right
    //    (s = 3 mm) at 37800 / 21 = 1800 mm, 300 mm in front.
    //  - Crossed in the Hörsaal (3 m picture from 8 m, 1920 pixels): S = 468.75 mm, the
    //    surround at 8000 x 63 / 531.75 = 947.8 mm.
    void stereogramConversion_data() {
        QTest::addColumn<PairViewing>("viewing");
        QTest::addColumn<int>("offset");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("pitch");
        QTest::addColumn<double>("distanceCm");
        QTest::addColumn<double>("cells");
        QTest::addColumn<double>("screenPixels");
        QTest::addColumn<double>("arcmin");
        QTest::addColumn<std::optional<double>>("surroundCm");
        QTest::addColumn<std::optional<double>>("depthCm");
        const double hall1920 = 3000.0 / 1920;
        const double desk = 25.4 / 96;
        const auto A = PairViewing::Anaglyph;
        const auto C = PairViewing::Crossed;
        const auto P = PairViewing::Parallel;
        const std::optional<double> none;
        QTest::newRow("anaglyph, desk screen")
            << A << 20 << 1.0 << 0.25 << 60.0 << 5.0 << 20.0 << 28.556 << std::optional(60.0)
            << std::optional(4.41176);
        QTest::newRow("anaglyph, projector, uncrossed")
            << A << -8 << 2.0 << 0.5 << 200.0 << -2.0 << -16.0 << -13.7484 << std::optional(200.0)
            << std::optional(-29.0909);
        QTest::newRow("anaglyph, Bildschirm, uncrossed")
            << A << -40 << 1.0 << desk << 60.0 << -10.0 << -40.0 << -60.521 << std::optional(60.0)
            << std::optional(-12.1145);
        QTest::newRow("anaglyph, Hörsaal, crossed")
            << A << 20 << 1.0 << hall1920 << 800.0 << 5.0 << 20.0 << 13.4282 << std::optional(800.0)
            << std::optional(265.252);
        QTest::newRow("anaglyph, Hörsaal, uncrossed")
            << A << -20 << 1.0 << hall1920 << 800.0 << -5.0 << -20.0 << -13.4286
            << std::optional(800.0) << std::optional(-787.402);
        // The same picture from a screen of twice the pixels at ratio 2: the same depth.
        QTest::newRow("anaglyph, Hörsaal at 3840, ratio 2")
            << A << -20 << 2.0 << 3000.0 / 3840 << 800.0 << -5.0 << -40.0 << -13.4286
            << std::optional(800.0) << std::optional(-787.402);
        QTest::newRow("anaglyph, Hörsaal, past the eyes")
            << A << -41 << 1.0 << hall1920 << 800.0 << -10.25 << -41.0 << -27.5287
            << std::optional(800.0) << none;
        QTest::newRow("crossed, desk, patch to the right: behind")
            << C << 20 << 1.0 << desk << 60.0 << 5.0 << 20.0 << -29.9283 << std::optional(26.5496)
            << std::optional(-1.0249);
        QTest::newRow("crossed, desk, patch at rest")
            << C << 0 << 1.0 << desk << 60.0 << 0.0 << 0.0 << 0.0 << std::optional(26.5496)
            << std::optional(0.0);
        QTest::newRow("crossed, Hörsaal, patch to the left: in front")
            << C << -20 << 1.0 << hall1920 << 800.0 << -5.0 << -20.0 << 13.4121
            << std::optional(94.7814) << std::optional(5.261);
        QTest::newRow("parallel, desk: pictures too far apart")
            << P << 20 << 1.0 << desk << 60.0 << 5.0 << 20.0 << 30.3162 << none << none;
        QTest::newRow("parallel, fine pixels, patch to the right: in front")
            << P << 20 << 1.0 << 0.15 << 60.0 << 5.0 << 20.0 << 17.1834 << std::optional(210.0)
            << std::optional(30.0);
        QTest::newRow("parallel, fine pixels, patch to the left: behind")
            << P << -20 << 1.0 << 0.15 << 60.0 << -5.0 << -20.0 << -17.186 << std::optional(210.0)
            << std::optional(-42.0);
    }
    void stereogramConversion() {
        QFETCH(PairViewing, viewing);
        QFETCH(int, offset);
        QFETCH(double, ratio);
        QFETCH(double, pitch);
        QFETCH(double, distanceCm);
        QFETCH(double, cells);
        QFETCH(double, screenPixels);
        QFETCH(double, arcmin);
        QFETCH(std::optional<double>, surroundCm);
        QFETCH(std::optional<double>, depthCm);
        PhysicalScale scale;
        scale.pixelPitchMm = pitch;
        scale.viewingDistanceCm = distanceCm;
        const StereoDisparity d = stereoDisparity(offset, ratio, scale, viewing);
        QCOMPARE(d.cells, cells);
        QCOMPARE(d.screenPixels, screenPixels);
        QVERIFY2(std::abs(d.arcminutes - arcmin) < 1e-3, qPrintable(QString::number(d.arcminutes)));
        QCOMPARE(d.surroundCm.has_value(), surroundCm.has_value());
        if (surroundCm) {
            QVERIFY2(std::abs(*d.surroundCm - *surroundCm) < 1e-3,
                     qPrintable(QString::number(*d.surroundCm)));
        }
        QCOMPARE(d.depthCm.has_value(), depthCm.has_value());
        if (depthCm) {
            QVERIFY2(std::abs(*d.depthCm - *depthCm) < 1e-3,
                     qPrintable(QString::number(*d.depthCm)));
        }
    }

    // The pair moved together for parallel viewing on the desk: centres 216 pixels apart,
    // S = 216 x 0.26458 = 57.15 mm, within the eyes' 63 mm. The surround at
    // 600 x 63 / (63 - 57.15) = 6461.54 mm; 5 cells to the right (s = 5.2917 mm) the patch at
    // 37800 / (63 - 57.15 + 5.2917) = 3392.67 mm, 3068.87 mm in front of it.
    void narrowPairViewedInParallel() {
        PhysicalScale scale;
        scale.pixelPitchMm = 25.4 / 96;
        scale.viewingDistanceCm = 60.0;
        const StereoDisparity d = stereoDisparity(20, 1.0, scale, PairViewing::Parallel, 216);
        QVERIFY(d.surroundCm && d.depthCm);
        QVERIFY2(std::abs(*d.surroundCm - 646.154) < 1e-3,
                 qPrintable(QString::number(*d.surroundCm)));
        QVERIFY2(std::abs(*d.depthCm - 306.887) < 1e-3, qPrintable(QString::number(*d.depthCm)));
        QVERIFY(d.arcminutes > 0.0); // nearer: crossed
    }

    void traceAsCsv() {
        Scene scene;
        enter(scene);
        const std::optional<TPointX> f = FixationPointOf(scene);
        scene.Trace = {*f, TPointX(f->x + 30, f->y + 4)};
        const QList<QByteArray> lines =
            traceCsv(scene, f, PhysicalScale{}, QByteArray("a,b,c,d,e,f")).split('\n');
        QCOMPARE(lines.size(), 4); // header, two rows, the final line end
        QCOMPARE(lines[0], QByteArray("a,b,c,d,e,f"));
        const QList<QByteArray> first = lines[1].split(',');
        QCOMPARE(first.size(), 6);
        QCOMPARE(first[0].toInt(), f->x);
        QCOMPARE(first[1].toInt(), f->y);
        QCOMPARE(first[5], QByteArray("0.00"));
        const double cmPerPixel = 6.3 / (scene.RightLens.x - scene.LeftLens.x);
        QVERIFY(std::abs(first[3].toDouble() - (scene.LeftLens.y - f->y) * cmPerPixel) < 0.01);
        QVERIFY(std::abs(first[4].toDouble() - *vergenceAt(scene, *f)) < 0.001);
        QCOMPARE(lines[2].split(',').at(0).toInt(), f->x + 30);
    }

    // A write that fails half way (here: over the process's file-size limit) leaves the file
    // that was there byte for byte and says so.
    void aFailedSaveKeepsTheOldFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("spur.csv"));
        QFile old(path);
        // The same QFile object is closed after writing and reopened at the end. Opening goes by
        // path, so it then reads whatever file stands under that name.
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("die alte Spur\n");
        old.close();

        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Only the soft limit is lowered. The hard limit stays as it was, so an ordinary process
        // may raise the soft one again afterwards.
        rlimit small = saved;
        small.rlim_cur = 4096;
        // Going over the limit raises SIGXFSZ, which ends the process by default. Once it is
        // ignored, the write fails with an error instead, and that is what the save has to handle.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        QString message;
        try {
            // 100,000 bytes against a limit of 4096: the start can be written and the rest cannot.
            saveFileAtomically(path, QByteArray(100000, 'x'));
        } catch (const AppError& error) {
            message = error.message();
        }
        // The limit goes back first and the signal handler second, so no write can meet the limit
        // with the default action. Both come before the checks, because a failing QVERIFY returns
        // at once and would leave the process limited for later tests.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);

        // If nothing was thrown, the message is still empty and this check fails, so a save that
        // wrongly reports success is noticed too.
        QVERIFY2(message.contains(QStringLiteral("left as it was")), qPrintable(message));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("die alte Spur\n"));
        // The list must hold the one file only, so a temporary file left over from the failed
        // write would fail the test.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"spur.csv"});
    }
};

QTEST_MAIN(MeasurementsTest)
#include "test_measurements.moc"
