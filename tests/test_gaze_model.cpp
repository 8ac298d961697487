#include "scene/turning_eyes/gaze_model.h"

#include <QtTest>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

using gaze::DisparityKind;
using gaze::Eye;
using gaze::GazeModel;
using gaze::RetinalSide;

Q_DECLARE_METATYPE(DisparityKind)
Q_DECLARE_METATYPE(RetinalSide)

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

double degrees(double d) {
    return d * std::numbers::pi / 180.0;
}

// distance mm from the midpoint between the eyes, `deg` degrees right of straight ahead.
QPointF at(double deg, double distance) {
    return {distance * std::sin(degrees(deg)), distance * std::cos(degrees(deg))};
}

double cross(QPointF a, QPointF b) {
    return a.x() * b.y() - a.y() * b.x();
}
double length(QPointF v) {
    return std::hypot(v.x(), v.y());
}

// How far q lies from the line through p0 and p1.
double distanceFromLine(QPointF q, QPointF p0, QPointF p1) {
    return std::abs(cross(p1 - p0, q - p0)) / length(p1 - p0);
}

// The angle at `apex` between the rays to a and b.
double angleAt(QPointF apex, QPointF a, QPointF b) {
    const QPointF u = a - apex;
    const QPointF v = b - apex;
    return std::abs(std::atan2(cross(u, v), QPointF::dotProduct(u, v)));
}

void addFixationRows() {
    QTest::addColumn<QPointF>("f");
    QTest::newRow("near, straight ahead") << QPointF(0, 100);
    QTest::newRow("far, straight ahead") << QPointF(0, 3000);
    QTest::newRow("400 mm, 20 degrees left") << at(-20, 400);
    QTest::newRow("400 mm, 20 degrees right") << at(20, 400);
    QTest::newRow("near left, 150 mm") << at(-35, 150);
    QTest::newRow("far right") << QPointF(1200, 2500);
    QTest::newRow("beside the right eye") << QPointF(120, 60);
}

// `count` points strictly inside the arc of `circle` that runs from the right nodal point
// through F to the left nodal point, each scaled by `scale` from the circle's centre.
QList<QPointF> pointsOnArcThroughF(const gaze::Fixation& fix, const gaze::Circle& circle, int count,
                                   double scale) {
    const auto angleOf = [&](QPointF p) {
        return std::atan2(p.y() - circle.centre.y(), p.x() - circle.centre.x());
    };
    const double turn = 2.0 * std::numbers::pi;
    const double start = angleOf(fix.right.nodal);
    const double toLeft = std::fmod(angleOf(fix.left.nodal) - start + 2.0 * turn, turn);
    const double toF = std::fmod(angleOf(fix.point) - start + 2.0 * turn, turn);
    // Counter-clockwise if F comes before the left nodal point that way, else clockwise.
    const double span = toF < toLeft ? toLeft : toLeft - turn;
    QList<QPointF> points;
    for (int i = 1; i <= count; ++i) {
        const double a = start + span * i / (count + 1);
        points.append(circle.centre + scale * circle.radius * QPointF(std::cos(a), std::sin(a)));
    }
    return points;
}

} // namespace

class GazeModelTest : public QObject {
    Q_OBJECT
private slots:
    // Each visual axis (fovea, nodal point, centre of rotation) runs through F, and F is
    // imaged on both foveas.
    void bothVisualAxesPassThroughF_data() { addFixationRows(); }
    void bothVisualAxesPassThroughF() {
        QFETCH(QPointF, f);
        const auto fix = GazeModel().fixate(f);
        QVERIFY(fix);
        for (const Eye eye : {Eye::Left, Eye::Right}) {
            const gaze::EyePose& pose = fix->eye(eye);
            QVERIFY(distanceFromLine(f, pose.centre, pose.nodal) < 1e-9);
            QVERIFY(distanceFromLine(pose.fovea, pose.centre, pose.nodal) < 1e-9);
            QVERIFY(std::abs(length(pose.nodal - pose.centre) - gaze::kNodalFromCentre) < 1e-12);
            const auto image = gaze::retinalImage(*fix, eye, f);
            QVERIFY(image);
            QVERIFY(std::abs(image->eccentricity) < 1e-12);
            QCOMPARE(image->side, RetinalSide::Fovea);
            QVERIFY(length(image->point - pose.fovea) < 1e-9);
        }
        const auto d = gaze::disparity(*fix, f);
        QVERIFY(d);
        QCOMPARE(d->kind, DisparityKind::Zero);
    }

    // The circle runs through F and both nodal points; every point of its arc through F
    // that both eyes see has zero disparity, points just inside are crossed and points
    // just outside uncrossed.
    void viethMuellerCircleIsWhereDisparityVanishes_data() { addFixationRows(); }
    void viethMuellerCircleIsWhereDisparityVanishes() {
        QFETCH(QPointF, f);
        const auto fix = GazeModel().fixate(f);
        QVERIFY(fix);
        const auto circle = gaze::viethMuellerCircle(*fix);
        QVERIFY(circle);
        for (const QPointF p : {f, fix->left.nodal, fix->right.nodal}) {
            QVERIFY(std::abs(length(p - circle->centre) - circle->radius) < 1e-9);
        }
        const std::array cases{std::pair{1.0, DisparityKind::Zero},
                               std::pair{0.95, DisparityKind::Crossed},
                               std::pair{1.05, DisparityKind::Uncrossed}};
        for (const auto& [scale, kind] : cases) {
            int seen = 0;
            for (const QPointF p : pointsOnArcThroughF(*fix, *circle, 24, scale)) {
                // Near the ends of the arc a point may lie 90 degrees or more off one eye's
                // axis, where that eye does not see it.
                const auto d = gaze::disparity(*fix, p);
                if (!d) {
                    continue;
                }
                ++seen;
                const QString where = QStringLiteral("(%1, %2): %3 rad")
                                          .arg(p.x(), 0, 'g', 12)
                                          .arg(p.y(), 0, 'g', 12)
                                          .arg(d->angle);
                QVERIFY2(d->kind == kind, qPrintable(where));
                if (kind == DisparityKind::Zero) {
                    QVERIFY2(std::abs(d->angle) < 1e-9, qPrintable(where));
                }
            }
            QVERIFY2(seen >= 12, qPrintable(QString::number(seen)));
        }
    }

    // The rest of the circle, behind the nodal points, never yields a disparity other
    // than zero: at least one eye does not see those points.
    void noDisparityOnTheCircleBehindTheNodalPoints_data() { addFixationRows(); }
    void noDisparityOnTheCircleBehindTheNodalPoints() {
        QFETCH(QPointF, f);
        const auto fix = GazeModel().fixate(f);
        QVERIFY(fix);
        const auto circle = gaze::viethMuellerCircle(*fix);
        QVERIFY(circle);
        for (int i = 0; i < 360; ++i) {
            const double a = degrees(i);
            const QPointF p = circle->centre + circle->radius * QPointF(std::cos(a), std::sin(a));
            const auto d = gaze::disparity(*fix, p);
            QVERIFY(!d || d->kind == DisparityKind::Zero);
        }
    }

    // Worked by hand, with a = 63 mm, C_L = (-31.5, 0), C_R = (31.5, 0) and the nodal
    // point 13.5 - 7.2 = 6.3 mm in front of the centre of rotation.
    //
    // F = (0, 400): each eye turns atan(31.5 / 400) = 0.0785878120 rad = 4.50275 deg
    // inwards (sin 0.0785069434, cos 0.9969135669). N_L = (-31.5 + 6.3 * 0.0785069434,
    // 6.3 * 0.9969135669) = (-31.0054062566, 6.2805554714), N_R its mirror image. The lines
    // of sight N_L->F and N_R->F meet at 2 * 0.0785878120 = 0.1571756241 rad = 9.00550 deg.
    //
    // F = (100, 300): the left eye turns atan(131.5 / 300) = 0.4131096811 rad right, the
    // right eye atan(68.5 / 300) = 0.2244848831 rad right; the vergence is the
    // difference, 0.1886247980 rad = 10.80740 deg. C_L is hypot(131.5, 300) =
    // 327.5549572209 mm from F, so N_L = C_L + 6.3 / 327.5549572209 * (131.5, 300).
    void vergenceWorkedByHand_data() {
        QTest::addColumn<QPointF>("f");
        QTest::addColumn<double>("vergence");
        QTest::addColumn<double>("leftGaze");
        QTest::addColumn<QPointF>("leftNodal");
        QTest::newRow("straight ahead at 400 mm") << QPointF(0, 400) << 0.1571756241 << 0.0785878120
                                                  << QPointF(-31.0054062566, 6.2805554714);
        QTest::newRow("(100, 300)")
            << QPointF(100, 300) << 0.1886247980 << 0.4131096811
            << QPointF(-31.5 + 6.3 * 131.5 / 327.5549572209, 6.3 * 300 / 327.5549572209);
    }
    void vergenceWorkedByHand() {
        QFETCH(QPointF, f);
        QFETCH(double, vergence);
        QFETCH(double, leftGaze);
        QFETCH(QPointF, leftNodal);
        const auto fix = GazeModel(63.0).fixate(f);
        QVERIFY(fix);
        QVERIFY(std::abs(fix->vergence - vergence) < 1e-9);
        QVERIFY(std::abs(angleAt(f, fix->left.nodal, fix->right.nodal) - vergence) < 1e-9);
        QVERIFY(std::abs(fix->left.gaze - leftGaze) < 1e-9);
        QVERIFY(std::abs(fix->version - (leftGaze + (leftGaze - vergence)) / 2.0) < 1e-9);
        QVERIFY(length(fix->left.nodal - leftNodal) < 1e-9);
    }

    // Points right of the fixation point have positive eccentricity in both eyes; the
    // inverted image falls left of the fovea: temporal in the left eye, nasal in the right.
    void sidesOfTheRetina_data() {
        QTest::addColumn<QPointF>("p");
        QTest::addColumn<bool>("positive");
        QTest::addColumn<RetinalSide>("leftSide");
        QTest::addColumn<RetinalSide>("rightSide");
        QTest::newRow("right of F")
            << QPointF(80, 400) << true << RetinalSide::Temporal << RetinalSide::Nasal;
        QTest::newRow("left of F")
            << QPointF(-80, 400) << false << RetinalSide::Nasal << RetinalSide::Temporal;
        QTest::newRow("far right")
            << QPointF(2000, 1000) << true << RetinalSide::Temporal << RetinalSide::Nasal;
    }
    void sidesOfTheRetina() {
        QFETCH(QPointF, p);
        QFETCH(bool, positive);
        QFETCH(RetinalSide, leftSide);
        QFETCH(RetinalSide, rightSide);
        const auto fix = GazeModel().fixate({0, 400});
        QVERIFY(fix);
        for (const auto& [eye, side] :
             std::array{std::pair{Eye::Left, leftSide}, std::pair{Eye::Right, rightSide}}) {
            const auto image = gaze::retinalImage(*fix, eye, p);
            QVERIFY(image);
            QCOMPARE(image->eccentricity > 0.0, positive);
            QCOMPARE(image->side, side);
            const gaze::EyePose& pose = fix->eye(eye);
            // On the retina, on the far side of the nodal point from P.
            QVERIFY(std::abs(length(image->point - pose.nodal) - gaze::kRetinaBehindNodal) < 1e-9);
            QCOMPARE(image->point.x() < pose.fovea.x(), positive);
            QVERIFY(distanceFromLine(pose.nodal, p, image->point) < 1e-9);
        }
    }

    // A fixed depth step gives a disparity that falls with the square of the fixation
    // distance and grows with the eye separation; nearer is crossed, farther uncrossed.
    void depthStepDisparity() {
        const auto step = [](double separation, double distance, double depth) {
            const auto fix = GazeModel(separation).fixate({0, distance});
            const auto d = fix ? gaze::disparity(*fix, {0, distance + depth}) : std::nullopt;
            return d.value_or(gaze::Disparity{kNaN, DisparityKind::Zero});
        };
        const gaze::Disparity near = step(63, 200, 10);
        const gaze::Disparity far = step(63, 2000, 10);
        QCOMPARE(near.kind, DisparityKind::Uncrossed);
        QCOMPARE(far.kind, DisparityKind::Uncrossed);
        QCOMPARE(step(63, 200, -10).kind, DisparityKind::Crossed);
        const double ratio = near.angle / far.angle;
        QVERIFY2(ratio > 85 && ratio < 115, qPrintable(QString::number(ratio)));

        // With the nodal points 6.3 mm ahead of the centres, the small-angle disparity is
        // about a * depth / distance^2 with a and distance taken at the nodal points.
        const double at500 = step(63, 500, 10).angle;
        const double nodalSeparation = 63 * (1 - gaze::kNodalFromCentre / 500);
        const double estimate = -nodalSeparation * 10 / ((500 - 6.3) * (510 - 6.3));
        QVERIFY2(std::abs(at500 / estimate - 1) < 0.01, qPrintable(QString::number(at500)));
        for (const double separation : {50.0, 80.0}) {
            const double r = step(separation, 500, 10).angle / at500;
            QVERIFY2(std::abs(r / (separation / 63) - 1) < 0.02, qPrintable(QString::number(r)));
        }
    }

    void refusedFixationPoints_data() {
        QTest::addColumn<QPointF>("f");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("behind the eyes") << QPointF(0, -100) << false;
        QTest::newRow("on the line through the eyes") << QPointF(300, 0) << false;
        QTest::newRow("30 mm ahead, 43.5 mm from each eye") << QPointF(0, 30) << false;
        QTest::newRow("49.9 mm in front of the right eye") << QPointF(31.5, 49.9) << false;
        QTest::newRow("50 mm in front of the right eye") << QPointF(31.5, 50) << true;
        QTest::newRow("40 mm ahead, 50.9 mm from each eye") << QPointF(0, 40) << true;
        QTest::newRow("x not a number") << QPointF(kNaN, 400) << false;
        QTest::newRow("y not a number") << QPointF(0, kNaN) << false;
        QTest::newRow("infinitely far") << QPointF(0, kInf) << false;
    }
    void refusedFixationPoints() {
        QFETCH(QPointF, f);
        QFETCH(bool, accepted);
        const auto fix = GazeModel().fixate(f);
        QCOMPARE(fix.has_value(), accepted);
        if (fix) {
            QVERIFY(std::isfinite(fix->vergence) && fix->vergence > 0);
            QVERIFY(gaze::viethMuellerCircle(*fix));
        }
    }

    // Object points an eye cannot image give no eccentricity there and no disparity.
    void objectPointsWithoutAnImage_data() {
        QTest::addColumn<QPointF>("p");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("right");
        const auto fix = GazeModel().fixate({0, 400});
        QTest::newRow("on the left nodal point") << fix->left.nodal << false << true;
        QTest::newRow("on the right nodal point") << fix->right.nodal << true << false;
        QTest::newRow("behind both eyes") << QPointF(0, -50) << false << false;
        QTest::newRow("far left, beside the eyes") << QPointF(-1000, 0) << false << true;
        QTest::newRow("not a number") << QPointF(kNaN, 100) << false << false;
        QTest::newRow("infinitely far") << QPointF(0, kInf) << false << false;
    }
    void objectPointsWithoutAnImage() {
        QFETCH(QPointF, p);
        QFETCH(bool, left);
        QFETCH(bool, right);
        const auto fix = GazeModel().fixate({0, 400});
        const auto leftImage = gaze::retinalImage(*fix, Eye::Left, p);
        const auto rightImage = gaze::retinalImage(*fix, Eye::Right, p);
        QCOMPARE(leftImage.has_value(), left);
        QCOMPARE(rightImage.has_value(), right);
        for (const auto& image : {leftImage, rightImage}) {
            if (image) {
                QVERIFY(std::isfinite(image->eccentricity));
                QVERIFY(std::isfinite(image->point.x()) && std::isfinite(image->point.y()));
            }
        }
        QCOMPARE(gaze::disparity(*fix, p).has_value(), left && right);
    }

    void unusableEyeSeparationFallsBackToTheDefault() {
        for (const double separation : {0.0, -63.0, kNaN, kInf}) {
            QCOMPARE(GazeModel(separation).eyeSeparation(), gaze::kDefaultEyeSeparation);
        }
        QCOMPARE(GazeModel(70).centreOfRotation(Eye::Left), QPointF(-35, 0));
    }

    // Everything the workspace shows fits inside the margins, and one direction is used
    // to the full, so no larger scale would do.
    void workspaceMapping_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("landscape") << QSizeF(1200, 700);
        QTest::newRow("portrait") << QSizeF(500, 1400);
        QTest::newRow("small") << QSizeF(120, 90);
    }
    void workspaceMapping() {
        QFETCH(QSizeF, size);
        const gaze::WorkspaceRange range;
        const auto mapping = gaze::mapWorkspace(size, range);
        QVERIFY(mapping);
        const double m = range.marginPx;
        const auto inside = [&](QPointF mm) {
            const QPointF px = mapping->toScreen(mm);
            return px.x() >= m - 1e-9 && px.x() <= size.width() - m + 1e-9 && px.y() >= m - 1e-9 &&
                   px.y() <= size.height() - m + 1e-9;
        };
        const double back = gaze::kAxialLength - gaze::kCentreOfRotationBehindCornea;
        for (const double x : {-31.5, 31.5}) {
            QVERIFY(inside({x, -back}));
            QVERIFY(inside({x - 12, 0}) && inside({x + 12, 0}));
        }
        for (const double deg : {-20.0, -10.0, 0.0, 10.0, 20.0}) {
            QVERIFY(inside(at(deg, range.farthest)));
            QVERIFY(inside(at(deg, 100)));
        }
        const double usedWidth = 2 * range.farthest * std::sin(degrees(20)) * mapping->pixelsPerMm;
        const double usedHeight = (range.farthest + gaze::kAxialLength) * mapping->pixelsPerMm;
        QVERIFY(std::abs(usedWidth - (size.width() - 2 * m)) < 1e-9 ||
                std::abs(usedHeight - (size.height() - 2 * m)) < 1e-9);
        // The scale bar is one of 1, 2, 5 times a power of ten and no longer than a quarter
        // of the usable width.
        const double mantissa =
            mapping->scaleBarCm / std::pow(10.0, std::floor(std::log10(mapping->scaleBarCm)));
        QVERIFY(std::abs(mantissa - 1) < 1e-12 || std::abs(mantissa - 2) < 1e-12 ||
                std::abs(mantissa - 5) < 1e-12);
        QVERIFY(mapping->scaleBarPx <= (size.width() - 2 * m) / 4 || mapping->scaleBarCm == 1);
        QCOMPARE(mapping->scaleBarPx, mapping->scaleBarCm * 10 * mapping->pixelsPerMm);
    }

    void workspaceTooSmallOrUnusable() {
        gaze::WorkspaceRange range;
        QVERIFY(!gaze::mapWorkspace({32, 500}, range));
        QVERIFY(!gaze::mapWorkspace({0, 0}, range));
        QVERIFY(!gaze::mapWorkspace({kNaN, 500}, range));
        range.farthest = 0;
        QVERIFY(!gaze::mapWorkspace({800, 600}, range));
    }

    void niceScaleBar_data() {
        QTest::addColumn<double>("pixelsPerMm");
        QTest::addColumn<double>("maxLengthPx");
        QTest::addColumn<double>("cm");
        QTest::newRow("exactly 10 cm fit") << 1.0 << 100.0 << 10.0;
        QTest::newRow("just short of 10 cm") << 1.0 << 99.9 << 5.0;
        QTest::newRow("room for 1.9 m") << 0.1 << 190.0 << 100.0;
        QTest::newRow("room for 2.5 m") << 0.1 << 250.0 << 200.0;
        QTest::newRow("not even 1 cm fits") << 10.0 << 50.0 << 1.0;
        QTest::newRow("scale zero") << 0.0 << 100.0 << 1.0;
        QTest::newRow("scale not a number") << kNaN << 100.0 << 1.0;
        QTest::newRow("unbounded length") << 1.0 << kInf << 1.0;
    }
    void niceScaleBar() {
        QFETCH(double, pixelsPerMm);
        QFETCH(double, maxLengthPx);
        QFETCH(double, cm);
        QCOMPARE(gaze::niceScaleBarCm(pixelsPerMm, maxLengthPx), cm);
    }
};

QTEST_GUILESS_MAIN(GazeModelTest)
#include "test_gaze_model.moc"
