#pragma once

// Two eyes fixating a point, in millimetres, seen from above. Nothing here draws and
// nothing depends on a window: the free-gaze workspace and its measurement panel are
// built on these numbers.
//
// Coordinates: x to the right, y away from the observer (forward), the origin midway
// between the two eyes' centres of rotation, which lie at (-a/2, 0) and (+a/2, 0).
// Angles are in radians. A direction is given by its angle from straight ahead (+y),
// positive to the right (clockwise seen from above): direction(t) = (sin t, cos t).
//
// The eye is a reduced eye with rounded distances from the schematic eyes of Le Grand
// (nodal points 7.20 and 7.51 mm, retina 24.20 mm behind the front of the cornea) and
// Gullstrand (nodal points 7.08 and 7.33 mm, retina 24.39 mm); the centre of rotation is
// the usual textbook 13.5 mm behind the cornea. A reduced eye has a single nodal point
// N: a ray through it is not deviated, so the line of sight of an object point P is the
// straight line P-N, and its image lies on that line behind N. The visual axis is the
// line fovea-N-F.
//
// Each eye turns about its centre of rotation C until F lies straight ahead of it, so C,
// N and F lie on one line in that order and N = C + kNodalFromCentre * direction(gaze).
// The nodal points therefore move with the gaze; everything below (eccentricities,
// disparity, the Vieth-Mueller circle) uses the nodal points of the current fixation, so
// that the circle is exactly where the disparity is zero.

#include <QPoint>
#include <QPointF>
#include <QSizeF>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

namespace gaze {

inline constexpr double kCentreOfRotationBehindCornea = 13.5; // mm
inline constexpr double kNodalPointBehindCornea = 7.2;        // mm
inline constexpr double kAxialLength = 24.0;                  // mm, cornea to retina
// 6.3 mm: the nodal point lies this far in front of the centre of rotation.
inline constexpr double kNodalFromCentre = kCentreOfRotationBehindCornea - kNodalPointBehindCornea;
// 16.8 mm: the retina lies this far behind the nodal point.
inline constexpr double kRetinaBehindNodal = kAxialLength - kNodalPointBehindCornea;

inline constexpr double kDefaultEyeSeparation = 63.0; // mm, between the centres of rotation
// A fixation point nearer than this to either centre of rotation is refused.
inline constexpr double kMinFixationDistance = 50.0; // mm
// Angles up to this count as zero: an eccentricity is then on the fovea, a disparity
// zero. Far below any stereo threshold (some 1e-5 rad), so only rounding is forgiven.
inline constexpr double kZeroAngle = 1e-9; // rad

enum class Eye : std::uint8_t { Left, Right };
enum class RetinalSide : std::uint8_t { Fovea, Nasal, Temporal };
enum class DisparityKind : std::uint8_t { Zero, Crossed, Uncrossed };

// One eye turned towards the fixation point.
struct EyePose {
    QPointF centre;    // of rotation
    QPointF nodal;     // the nodal point, on the line centre -> F
    QPointF fovea;     // kRetinaBehindNodal behind the nodal point on the visual axis
    double gaze = 0.0; // direction of the visual axis: from straight ahead, + to the right
};

struct Fixation {
    QPointF point; // F
    EyePose left;
    EyePose right;
    // The angle at F between the two lines of sight N_L->F and N_R->F, which is
    // left.gaze - right.gaze. Because each N lies on the segment C->F this is also the
    // angle C_L F C_R. Always positive: F lies in front of the eyes.
    double vergence = 0.0;
    // The mean of the two gaze angles (the common turn of the eyes); for F off to the
    // side it differs slightly from `direction`.
    double version = 0.0;
    double direction = 0.0; // of F seen from the origin
    double distance = 0.0;  // mm from the origin to F

    [[nodiscard]] const EyePose& eye(Eye e) const { return e == Eye::Left ? left : right; }
};

struct Circle {
    QPointF centre;
    double radius = 0.0;
};

// Where and how an object point is imaged in one eye.
struct RetinalImage {
    // The signed angle at the nodal point from the visual axis (N->F) to the line of
    // sight (N->P), positive when P lies to the right of the axis, in both eyes alike:
    // points seen in the same direction from both eyes have equal eccentricities.
    double eccentricity = 0.0;
    // The image is inverted: P right of the axis is imaged left of the fovea, which is
    // the temporal retina of the left eye and the nasal retina of the right eye. Fovea
    // when |eccentricity| <= kZeroAngle.
    RetinalSide side = RetinalSide::Fovea;
    // On the line P-N, kRetinaBehindNodal behind N: the retina is taken as a sphere about
    // the nodal point, which is exact at the fovea and keeps every angle exact.
    QPointF point;
};

struct Disparity {
    // eccentricity(left) - eccentricity(right), which equals the angle P subtends at
    // the two nodal points minus the vergence at F. Positive: crossed (P nearer than the
    // horopter), negative: uncrossed (farther); zero when |angle| <= kZeroAngle.
    double angle = 0.0;
    DisparityKind kind = DisparityKind::Zero;
};

class GazeModel {
public:
    // A separation that is not a positive finite number falls back to the default.
    explicit GazeModel(double eyeSeparation = kDefaultEyeSeparation);

    [[nodiscard]] double eyeSeparation() const { return separation_; }
    [[nodiscard]] QPointF centreOfRotation(Eye e) const;

    // Both eyes turned towards F. Empty when F is not finite, not in front of the eyes
    // (y <= 0), or nearer than kMinFixationDistance to either centre of rotation.
    [[nodiscard]] std::optional<Fixation> fixate(QPointF f) const;

private:
    double separation_;
};

// P's image in one eye. Empty when P is not finite, lies on the nodal point, or is not
// in front of the eye (90 degrees or more off the visual axis, less kZeroAngle): no ray
// from there reaches the retina.
[[nodiscard]] std::optional<RetinalImage> retinalImage(const Fixation& fixation, Eye eye,
                                                       QPointF p);

// P's disparity; empty when either eye has no image of P.
[[nodiscard]] std::optional<Disparity> disparity(const Fixation& fixation, QPointF p);

// The Vieth-Mueller circle: the circle through F and the two current nodal points. By the
// inscribed angle theorem every point of its arc through F subtends the vergence at the
// nodal points, so its disparity is zero; the rest of the circle lies 90 degrees or more
// off the visual axis of at least one eye (the two limits meet at the point opposite F),
// so no point both eyes see leaves the circle with a disparity. Points inside it are
// crossed, points outside uncrossed. Empty when F and the nodal points are (nearly) on
// one line.
[[nodiscard]] std::optional<Circle> viethMuellerCircle(const Fixation& fixation);

// How the free-gaze workspace maps millimetres to logical pixels: a screen point is
// origin + pixelsPerMm * (x, -y), so the eyes sit at the bottom looking up.
struct WorkspaceMapping {
    double pixelsPerMm = 1.0;
    QPointF origin;           // where the midpoint between the eyes lands, in logical pixels
    double scaleBarCm = 1.0;  // a 1-2-5 length for the scale bar
    double scaleBarPx = 10.0; // its length on screen

    [[nodiscard]] QPointF toScreen(QPointF mm) const {
        return {origin.x() + pixelsPerMm * mm.x(), origin.y() - pixelsPerMm * mm.y()};
    }
    [[nodiscard]] QPointF toModel(QPointF px) const {
        return {(px.x() - origin.x()) / pixelsPerMm, (origin.y() - px.y()) / pixelsPerMm};
    }
    // The whole logical pixel a place in millimetres falls on.
    [[nodiscard]] QPoint pixelOf(QPointF mm) const {
        const QPointF at = toScreen(mm);
        return {static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y()))};
    }
};

// What the workspace must hold. Fixation distances run from about 100 mm to `farthest`;
// the near end needs no room of its own, as it lies between the eyes and the far end.
struct WorkspaceRange {
    double eyeSeparation = kDefaultEyeSeparation;
    double farthest = 3000.0; // mm
    // F may lie this far to either side of straight ahead.
    double halfField = std::numbers::pi / 9.0; // rad, 20 degrees
    double marginPx = 16.0;                    // kept free on every side
};

// The largest scale at which both eyes (with a little room behind them) and every
// fixation point up to range.farthest within range.halfField fit into the workspace,
// the eyes centred at the bottom. Empty when the workspace is too small to hold
// anything or the range is not usable.
[[nodiscard]] std::optional<WorkspaceMapping> mapWorkspace(QSizeF workspacePx,
                                                           const WorkspaceRange& range = {});

// The longest of 1, 2, 5, 10, 20, 50, 100 ... cm that is at most maxLengthPx long at this
// scale; 1 cm when even that is longer, or when the inputs are not positive finite numbers.
[[nodiscard]] double niceScaleBarCm(double pixelsPerMm, double maxLengthPx);

} // namespace gaze
