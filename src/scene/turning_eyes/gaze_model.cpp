/*
 * Turns two reduced eyes towards a fixation point and derives from that pose where other points
 * are imaged. GazeModel::fixate checks F and builds the Fixation that retinalImage, disparity and
 * viethMuellerCircle read without checking it again, so one filled in by other means must meet the
 * same conditions. The pixel mapping stands apart: mapWorkspace needs only a size and a range, and
 * takes its scale bar from niceScaleBarCm.
 */
#include "scene/turning_eyes/gaze_model.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gaze {

namespace {

bool isFinite(QPointF p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

double length(QPointF v) {
    return std::hypot(v.x(), v.y());
}

// F must not coincide with the centre, as its distance is a divisor here; fixate's minimum
// distance ensures that. atan2 takes x before y because angles run from +y towards +x.
EyePose turnTowards(QPointF centre, QPointF f) {
    const QPointF toF = f - centre;
    const QPointF axis = toF / length(toF);
    EyePose pose;
    pose.centre = centre;
    pose.nodal = centre + kNodalFromCentre * axis;
    pose.fovea = pose.nodal - kRetinaBehindNodal * axis;
    pose.gaze = std::atan2(toF.x(), toF.y());
    return pose;
}

} // namespace

GazeModel::GazeModel(double eyeSeparation)
    : separation_(std::isfinite(eyeSeparation) && eyeSeparation > 0.0 ? eyeSeparation
                                                                      : kDefaultEyeSeparation) {}

QPointF GazeModel::centreOfRotation(Eye e) const {
    return {e == Eye::Left ? -separation_ / 2.0 : separation_ / 2.0, 0.0};
}

std::optional<Fixation> GazeModel::fixate(QPointF f) const {
    const QPointF left = centreOfRotation(Eye::Left);
    const QPointF right = centreOfRotation(Eye::Right);
    // With eyes 63 mm apart, F = (0, 30) is only 43.5 mm from each centre and is refused. The
    // limit also keeps F well in front of the nodal points, which lie 6.3 mm ahead of the centres.
    if (!isFinite(f) || f.y() <= 0.0 || length(f - left) < kMinFixationDistance ||
        length(f - right) < kMinFixationDistance) {
        return std::nullopt;
    }
    Fixation fixation;
    fixation.point = f;
    fixation.left = turnTowards(left, f);
    fixation.right = turnTowards(right, f);
    // For F = (0, 400) and eyes 63 mm apart the gazes are +0.0786 and -0.0786 rad, so the vergence
    // is 0.157 rad (9.0 degrees) and the version 0.
    fixation.vergence = fixation.left.gaze - fixation.right.gaze;
    fixation.version = (fixation.left.gaze + fixation.right.gaze) / 2.0;
    fixation.direction = std::atan2(f.x(), f.y());
    fixation.distance = length(f);
    return fixation;
}

std::optional<RetinalImage> retinalImage(const Fixation& fixation, Eye eye, QPointF p) {
    if (!isFinite(p)) {
        return std::nullopt;
    }
    const EyePose& pose = fixation.eye(eye);
    const QPointF toP = p - pose.nodal;
    // Along the visual axis and to its right.
    const double along = std::sin(pose.gaze) * toP.x() + std::cos(pose.gaze) * toP.y();
    const double across = std::cos(pose.gaze) * toP.x() - std::sin(pose.gaze) * toP.y();
    // At least kZeroAngle short of 90 degrees off the axis, so that rounding cannot put a
    // point just beside the eye in front of it. Also refuses P on the nodal point.
    if (!(along > kZeroAngle * length(toP))) {
        return std::nullopt;
    }
    RetinalImage image;
    image.eccentricity = std::atan2(across, along);
    if (std::abs(image.eccentricity) > kZeroAngle) {
        const bool imageLeftOfFovea = image.eccentricity > 0.0;
        // The two booleans agree for an image left of the fovea in the left eye or right of it in
        // the right eye, which are the temporal halves.
        image.side =
            imageLeftOfFovea == (eye == Eye::Left) ? RetinalSide::Temporal : RetinalSide::Nasal;
    }
    image.point = pose.nodal - kRetinaBehindNodal / length(toP) * toP;
    return image;
}

// A point straight ahead but nearer than F lies right of the left eye's axis and left of the right
// eye's, so the difference is positive: crossed.
std::optional<Disparity> disparity(const Fixation& fixation, QPointF p) {
    const auto left = retinalImage(fixation, Eye::Left, p);
    const auto right = retinalImage(fixation, Eye::Right, p);
    if (!left || !right) {
        return std::nullopt;
    }
    Disparity d;
    d.angle = left->eccentricity - right->eccentricity;
    if (d.angle > kZeroAngle) {
        d.kind = DisparityKind::Crossed;
    } else if (d.angle < -kZeroAngle) {
        d.kind = DisparityKind::Uncrossed;
    }
    return d;
}

std::optional<Circle> viethMuellerCircle(const Fixation& fixation) {
    // The circumcircle, worked out relative to the left nodal point.
    const QPointF a = fixation.left.nodal;
    const QPointF b = fixation.right.nodal - a;
    const QPointF c = fixation.point - a;
    const double cross = b.x() * c.y() - b.y() * c.x();
    // Dividing out the lengths leaves the sine of the angle at the left nodal point, so the test
    // does not depend on scale. Written negated, it also rejects NaN.
    if (!(std::abs(cross) > 1e-9 * length(b) * length(c))) {
        return std::nullopt;
    }
    const double bb = QPointF::dotProduct(b, b);
    const double cc = QPointF::dotProduct(c, c);
    // The centre is equally far from 0, b and c, which gives 2 b.centre = bb and 2 c.centre = cc;
    // this solves the pair. With the left nodal point as origin, the centre's length is the
    // radius.
    const QPointF centre((c.y() * bb - b.y() * cc) / (2.0 * cross),
                         (b.x() * cc - c.x() * bb) / (2.0 * cross));
    return Circle{a + centre, length(centre)};
}

std::optional<WorkspaceMapping> mapWorkspace(QSizeF workspacePx, const WorkspaceRange& range) {
    const double width = workspacePx.width();
    const double height = workspacePx.height();
    const double margin = range.marginPx;
    // The bound of 1.5 keeps halfField short of 90 degrees, where the sine below still grows with
    // the angle; a NaN halfField fails both comparisons.
    const bool usable = std::isfinite(width) && std::isfinite(height) && std::isfinite(margin) &&
                        margin >= 0.0 && std::isfinite(range.eyeSeparation) &&
                        range.eyeSeparation > 0.0 && std::isfinite(range.farthest) &&
                        range.farthest > 0.0 && range.halfField >= 0.0 && range.halfField < 1.5;
    if (!usable || width - 2.0 * margin < 1.0 || height - 2.0 * margin < 1.0) {
        return std::nullopt;
    }
    // In millimetres: one eye length of room behind the centres of rotation (the back of
    // the eye is 10.5 mm behind them), and to the sides the eyes themselves or the widest
    // fixation point, whichever is wider.
    const double below = kAxialLength;
    const double above = range.farthest;
    const double halfWidth = std::max(range.eyeSeparation / 2.0 + kAxialLength / 2.0,
                                      range.farthest * std::sin(range.halfField));
    WorkspaceMapping mapping;
    // The tighter direction sets the scale. With the default range, 1000 x 800 px allows 968 /
    // 2052 = 0.47 px/mm across but 768 / 3024 = 0.254 upwards, so height decides; the bar may then
    // be 242 px long and becomes 50 cm (127 px), as 100 cm would take 254.
    mapping.pixelsPerMm = std::min((width - 2.0 * margin) / (2.0 * halfWidth),
                                   (height - 2.0 * margin) / (below + above));
    // Screen y grows downwards, so the eyes' midpoint is raised from the bottom margin by the room
    // kept behind them.
    mapping.origin = QPointF(width / 2.0, height - margin - mapping.pixelsPerMm * below);
    mapping.scaleBarCm = niceScaleBarCm(mapping.pixelsPerMm, (width - 2.0 * margin) / 4.0);
    mapping.scaleBarPx = mapping.scaleBarCm * 10.0 * mapping.pixelsPerMm;
    return mapping;
}

double niceScaleBarCm(double pixelsPerMm, double maxLengthPx) {
    if (!(std::isfinite(pixelsPerMm) && pixelsPerMm > 0.0 && std::isfinite(maxLengthPx))) {
        return 1.0;
    }
    const double pixelsPerCm = 10.0 * pixelsPerMm;
    double best = 1.0;
    // Up to 50 km, which no workspace needs but which keeps the loop finite.
    for (int power = 0; power <= 6; ++power) {
        for (const double step : std::array{1.0, 2.0, 5.0}) {
            const double cm = step * std::pow(10.0, power);
            // Lengths are tried in ascending order, so the first one too long ends the search and
            // the one before it is the answer.
            if (cm * pixelsPerCm > maxLengthPx) {
                return best;
            }
            best = cm;
        }
    }
    return best;
}

} // namespace gaze
