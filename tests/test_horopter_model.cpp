// The empirical horopter of the Hering-Hillebrand deviation and the fusional band around
// it, against geometry worked out here: the circle for H = 0, a straight line at the
// abathic distance, the curvature's sign on either side of it, and the band's width.

#include "scene/turning_eyes/gaze_model.h"
#include "scene/turning_eyes/horopter_model.h"

#include <QtTest>

#include <cmath>
#include <numbers>

using gaze::FusionTarget;
using gaze::GazeModel;

Q_DECLARE_METATYPE(FusionTarget)

namespace {

constexpr double kEyes = 63.0; // mm
constexpr double kTwenty = 20.0 * std::numbers::pi / 180.0;

double degrees(double d) {
    return d * std::numbers::pi / 180.0;
}
double arcminutes(double m) {
    return m * std::numbers::pi / (180.0 * 60.0);
}

gaze::Fixation fixate(QPointF f) {
    const std::optional<gaze::Fixation> fixation = GazeModel(kEyes).fixate(f);
    Q_ASSERT(fixation.has_value());
    return *fixation;
}

// The point of the curve whose left line of sight is `left` radians off the left eye's
// visual axis, where the two lines of sight meet at disparity `d` against the
// corresponding points.
QPointF pointAt(const gaze::Fixation& fixation, double left, double d, double h) {
    const std::optional<QPointF> p =
        gaze::detail::meetingPoint(fixation, left, gaze::correspondingEccentricity(left, h) - d);
    Q_ASSERT(p.has_value());
    return *p;
}

} // namespace

// Relative disparity survives vergence: moving F from 20 cm to 2 m changes the
// absolute disparity of each of two objects near the midline by more than 100′, their
// relative disparity by less than 4 % of itself (only the nodal points' move with the
// eyes changes it). Positions in mm from the midpoint between the eyes.
void relativeDisparityStaysAsTheEyesConverge_data() {
    QTest::addColumn<QPointF>("p");
    QTest::addColumn<QPointF>("q");
    QTest::addColumn<double>("h");
    QTest::newRow("45 and 50 cm, circle") << QPointF(0, 450) << QPointF(0, 500) << 0.0;
    QTest::newRow("45 and 50 cm, H 0.1") << QPointF(0, 450) << QPointF(0, 500) << 0.1;
    QTest::newRow("30 and 33 cm, beside") << QPointF(20, 300) << QPointF(-15, 330) << 0.1;
    QTest::newRow("80 cm and 1 m") << QPointF(0, 800) << QPointF(30, 1000) << 0.1;
    QTest::newRow("Q nearer") << QPointF(10, 600) << QPointF(0, 550) << 0.0;
}
void relativeDisparityStaysAsTheEyesConverge() {
    QFETCH(QPointF, p);
    QFETCH(QPointF, q);
    QFETCH(double, h);
    const gaze::Fixation nearF = fixate(QPointF(0, 200));
    const gaze::Fixation farF = fixate(QPointF(0, 2000));
    const auto in = [h](const gaze::Fixation& f, QPointF at) {
        return *gaze::relativeDisparity(f, at, h) * 180.0 * 60.0 / std::numbers::pi;
    };
    QVERIFY(std::abs(in(farF, p) - in(nearF, p)) > 100.0);
    QVERIFY(std::abs(in(farF, q) - in(nearF, q)) > 100.0);
    const double nearRelative = in(nearF, p) - in(nearF, q);
    const double farRelative = in(farF, p) - in(farF, q);
    QVERIFY2(std::abs(farRelative - nearRelative) < 0.04 * std::abs(nearRelative),
             qPrintable(QStringLiteral("%1′ -> %2′").arg(nearRelative).arg(farRelative)));
}

// Worked by hand for P at 45 cm and Q at 50 cm straight ahead, on the circle (H = 0):
// each disparity is the angle the point subtends at the nodal points less the angle F
// subtends there, the nodal points 6.3 mm in front of the centres of rotation on the
// lines to F. F at 20 cm: the nodal points lie at x = ±(31.5 - 6.3 sin 8.96°) =
// ±30.52 mm, 6.22 mm ahead; F subtends 2 atan(30.52 / 193.78) = 17.90°, P
// 2 atan(30.52 / 443.78) = 7.87°, Q 7.08°: P 602′ and Q 650′ uncrossed, P 47.7′ nearer
// than Q. F at 2 m: nodal points at ±31.40 mm, 6.30 mm ahead; F 1.80°, P 8.09°,
// Q 7.28°: P 377′ and Q 328′ crossed, P 49.1′ nearer.
void relativeDisparityByHand() {
    const auto arcmin = [](const gaze::Fixation& f, QPointF at) {
        return *gaze::relativeDisparity(f, at, 0.0) * 180.0 * 60.0 / std::numbers::pi;
    };
    const QPointF p(0, 450);
    const QPointF q(0, 500);
    const gaze::Fixation nearF = fixate(QPointF(0, 200));
    const gaze::Fixation farF = fixate(QPointF(0, 2000));
    QVERIFY(std::abs(arcmin(nearF, p) - -602.0) < 0.5);
    QVERIFY(std::abs(arcmin(nearF, q) - -649.6) < 0.5);
    QVERIFY(std::abs(arcmin(nearF, p) - arcmin(nearF, q) - 47.7) < 0.05);
    QVERIFY(std::abs(arcmin(farF, p) - 377.5) < 0.5);
    QVERIFY(std::abs(arcmin(farF, q) - 328.4) < 0.5);
    QVERIFY(std::abs(arcmin(farF, p) - arcmin(farF, q) - 49.1) < 0.05);
}

class HoropterModelTest : public QObject {
    Q_OBJECT
private slots:
    // Foveae correspond; the rule read from the right eye is the same rule mirrored, and
    // the temporal retina is the compressed one: a point right of the axes is imaged on the
    // left eye's temporal and the right eye's nasal retina, and the right eye's
    // corresponding eccentricity is the larger; left of the axes the smaller.
    void correspondence() {
        for (const double h : {0.0, 0.05, 0.1, 0.2}) {
            QCOMPARE(gaze::correspondingEccentricity(0.0, h), 0.0);
            for (const double e : {-0.3, -0.1, 0.05, 0.2, 0.35}) {
                const double right = gaze::correspondingEccentricity(e, h);
                QVERIFY(std::abs(gaze::correspondingEccentricity(-right, h) + e) < 1e-12);
                if (h == 0.0) {
                    QCOMPARE(right, e);
                } else {
                    QVERIFY2(e > 0.0 ? right > e : right > e && std::abs(right) < std::abs(e),
                             qPrintable(QStringLiteral("H %1, e %2").arg(h).arg(e)));
                }
            }
        }
        QCOMPARE(gaze::abathicDistance(kEyes, 0.1).value_or(0.0), 630.0);
        QVERIFY(!gaze::abathicDistance(kEyes, 0.0));
        QVERIFY(!gaze::abathicDistance(kEyes, -0.1));
    }

    // With H = 0 the empirical horopter is the Vieth-Mueller circle, wherever F is.
    void withoutDeviationTheCircle() {
        for (const QPointF f : {QPointF(0, 200), QPointF(-150, 400), QPointF(300, 2000)}) {
            const gaze::Fixation fixation = fixate(f);
            const std::optional<gaze::Circle> circle = gaze::viethMuellerCircle(fixation);
            QVERIFY(circle.has_value());
            const std::vector<QPointF> curve = gaze::empiricalHoropter(fixation, 0.0, kTwenty, 41);
            QCOMPARE(curve.size(), std::size_t{41});
            for (const QPointF p : curve) {
                const QPointF r = p - circle->centre;
                QVERIFY2(std::abs(std::hypot(r.x(), r.y()) - circle->radius) < 1e-6,
                         qPrintable(QStringLiteral("F (%1, %2)").arg(f.x()).arg(f.y())));
            }
        }
    }

    // Fixating straight ahead at a / H, every point of the curve within 20 degrees lies on
    // the frontoparallel line through F; nearer it bends towards the observer but less
    // than the circle, farther away it bends away.
    void straightAtTheAbathicDistance_data() {
        QTest::addColumn<double>("h");
        QTest::newRow("H 0.05: 126 cm") << 0.05;
        QTest::newRow("H 0.1: 63 cm") << 0.1;
        QTest::newRow("H 0.2: 31.5 cm") << 0.2;
    }
    void straightAtTheAbathicDistance() {
        QFETCH(double, h);
        const double abathic = *gaze::abathicDistance(kEyes, h);
        const std::vector<QPointF> straight =
            gaze::empiricalHoropter(fixate(QPointF(0, abathic)), h, kTwenty, 41);
        QCOMPARE(straight.size(), std::size_t{41});
        for (const QPointF p : straight) {
            QVERIFY2(std::abs(p.y() - abathic) < 1e-9 * abathic,
                     qPrintable(QString::number(p.y())));
        }
        // 10 degrees off the left eye's axis: nearer than F at half the distance, and
        // farther than the circle's point on that line of sight; beyond F at twice it.
        const gaze::Fixation near = fixate(QPointF(0, abathic / 2));
        const QPointF side = pointAt(near, degrees(10), 0.0, h);
        const QPointF onCircle = pointAt(near, degrees(10), 0.0, 0.0);
        QVERIFY(side.y() < abathic / 2);
        QVERIFY(side.y() > onCircle.y());
        const QPointF far = pointAt(fixate(QPointF(0, 2 * abathic)), degrees(10), 0.0, h);
        QVERIFY(far.y() > 2 * abathic);
    }

    // The band's edges stand at the fusion limit to either side, which is worked out here:
    // fine 10' + 7 % of the eccentricity (5 degrees: 10' + 21' = 31'; 10 degrees: 52'),
    // coarse 60' or the fine limit where larger.
    void bandHalfWidth_data() {
        QTest::addColumn<FusionTarget>("target");
        QTest::addColumn<double>("eccentricityDegrees");
        QTest::addColumn<double>("limitArcminutes");
        QTest::newRow("fine, fovea") << FusionTarget::Fine << 0.0 << 10.0;
        QTest::newRow("fine, 5 degrees") << FusionTarget::Fine << 5.0 << 31.0;
        QTest::newRow("fine, 10 degrees left") << FusionTarget::Fine << -10.0 << 52.0;
        QTest::newRow("coarse, fovea") << FusionTarget::Coarse << 0.0 << 60.0;
        QTest::newRow("coarse, 10 degrees") << FusionTarget::Coarse << 10.0 << 60.0;
        QTest::newRow("coarse, 20 degrees: the fine limit") << FusionTarget::Coarse << 20.0 << 94.0;
    }
    void bandHalfWidth() {
        QFETCH(FusionTarget, target);
        QFETCH(double, eccentricityDegrees);
        QFETCH(double, limitArcminutes);
        const double limit = arcminutes(limitArcminutes);
        QVERIFY(std::abs(gaze::panumHalfWidth(degrees(eccentricityDegrees), target) - limit) <
                1e-12);

        // Every point of either edge lies at the limit of its own cyclopean eccentricity.
        const gaze::Fixation fixation = fixate(QPointF(-80, 500));
        const std::vector<gaze::PanumBandSample> band =
            gaze::panumBand(fixation, gaze::kTypicalHeringHillebrand, target, kTwenty, 21);
        QCOMPARE(band.size(), std::size_t{21});
        for (const gaze::PanumBandSample& sample : band) {
            QVERIFY(sample.nearEdge && sample.farEdge);
            for (const auto& [p, sign] :
                 {std::pair{*sample.nearEdge, 1.0}, {*sample.farEdge, -1.0}}) {
                const double d =
                    *gaze::relativeDisparity(fixation, p, gaze::kTypicalHeringHillebrand);
                const auto left = gaze::retinalImage(fixation, gaze::Eye::Left, p);
                const auto right = gaze::retinalImage(fixation, gaze::Eye::Right, p);
                QVERIFY(std::abs(left->eccentricity - sample.leftEccentricity) < 1e-9);
                const double e = (left->eccentricity + right->eccentricity) / 2.0;
                QVERIFY(std::abs(d - sign * gaze::panumHalfWidth(e, target)) < 1e-9);
            }
        }
    }

    // Single exactly inside the band: points a little inside or outside either edge, at
    // the fovea and off to the side, in both kinds of target.
    void singleExactlyInsideTheBand_data() {
        QTest::addColumn<FusionTarget>("target");
        QTest::addColumn<double>("eccentricityDegrees");
        QTest::addColumn<double>("shareOfTheLimit"); // signed: + crossed, - uncrossed
        QTest::addColumn<bool>("single");
        QTest::newRow("on the horopter") << FusionTarget::Fine << 0.0 << 0.0 << true;
        QTest::newRow("fine, crossed, just inside") << FusionTarget::Fine << 0.0 << 0.95 << true;
        QTest::newRow("fine, crossed, just outside") << FusionTarget::Fine << 0.0 << 1.05 << false;
        QTest::newRow("fine, uncrossed, 8 degrees, inside")
            << FusionTarget::Fine << 8.0 << -0.95 << true;
        QTest::newRow("fine, uncrossed, 8 degrees, outside")
            << FusionTarget::Fine << 8.0 << -1.05 << false;
        QTest::newRow("coarse, -5 degrees, inside") << FusionTarget::Coarse << -5.0 << 0.9 << true;
        QTest::newRow("coarse, -5 degrees, outside")
            << FusionTarget::Coarse << -5.0 << -1.1 << false;
    }
    void singleExactlyInsideTheBand() {
        QFETCH(FusionTarget, target);
        QFETCH(double, eccentricityDegrees);
        QFETCH(double, shareOfTheLimit);
        QFETCH(bool, single);
        const double h = gaze::kTypicalHeringHillebrand;
        const gaze::Fixation fixation = fixate(QPointF(40, 400));
        // The cyclopean eccentricity moves by half the disparity; the limit there is
        // what the share applies to.
        const double left = degrees(eccentricityDegrees);
        double d = 0.0;
        for (int round = 0; round < 8; ++round) {
            const double right = gaze::correspondingEccentricity(left, h) - d;
            d = shareOfTheLimit * gaze::panumHalfWidth((left + right) / 2.0, target);
        }
        const QPointF p = pointAt(fixation, left, d, h);
        QCOMPARE(gaze::fusesSingle(fixation, p, h, target), std::optional(single));
        // A point no eye sees has no verdict.
        QVERIFY(!gaze::fusesSingle(fixation, QPointF(0, -50), h, target));
    }

    // Curves of equal disparity lie nearer than the horopter for crossed values and
    // farther for uncrossed ones, and for the same angle farther from the horopter at a
    // greater fixation distance: depth steps grow with the square of the distance.
    void equalDisparityCurves() {
        const double h = gaze::kTypicalHeringHillebrand;
        const auto depthOf = [h](double distance, double minutes) {
            const gaze::Fixation fixation = fixate(QPointF(0, distance));
            const auto constant = [minutes](double) { return arcminutes(minutes); };
            const std::vector<QPointF> curve =
                gaze::equalDisparityCurve(fixation, h, constant, kTwenty, 3);
            Q_ASSERT(curve.size() == 3);
            return curve[1].y() - distance; // the middle sample: straight ahead
        };
        QVERIFY(depthOf(400, 10) < 0.0);
        QVERIFY(depthOf(400, -10) > 0.0);
        // 10' at 40 cm: 2.909e-3 rad * 400^2 / 63 = 7.4 mm nearer; at 80 cm four times.
        QVERIFY(std::abs(depthOf(400, 10) + 7.4) < 0.3);
        QVERIFY(std::abs(depthOf(800, 10) / depthOf(400, 10) - 4.0) < 0.1);
    }
};

QTEST_APPLESS_MAIN(HoropterModelTest)
#include "test_horopter_model.moc"
