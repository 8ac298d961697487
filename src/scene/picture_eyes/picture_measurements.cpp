#include "scene/picture_eyes/picture_measurements.h"

#include "scene/picture_eyes/fixation_scan.h"
#include "scene/picture_eyes/lens_distances.h"
#include "scene/picture_eyes/retinal_projection.h"
#include "scene/scene.h"

#include <cmath>

namespace {

using measure::distanceFromLensLine;
using measure::layoutPresent;

// Degrees of arc per column of the projection marks: exactly 0.6.
constexpr double kDegreesPerMarkColumn = kDegreesPerRadian / kMarkPixelsPerRadian;

// The image's place as its mark shows it: whole columns from the column of the fovea,
// negative left of it. The fovea's column is where F's mark stands in that eye, the image
// of the point both eyes fixate; the eye layout places it a column off the projection
// line's centre tick, and counting from the tick would put F's images beside the foveae.
std::optional<int> markColumns(const std::optional<EyeProjection>& eye,
                               const std::optional<EyeProjection>& fixated, int lineX) {
    if (!eye) {
        return std::nullopt;
    }
    return eye->markX - (fixated ? fixated->markX : lineX);
}

// The eccentricity of an image `columns` mark columns off the fovea. A mark right of the
// fovea's column stands for an image right of it: towards the left eye's nose and the
// right eye's temple.
std::optional<Eccentricity> eccentricity(std::optional<int> columns, bool leftEye) {
    if (!columns) {
        return std::nullopt;
    }
    Eccentricity e;
    e.degrees = std::abs(*columns) * kDegreesPerMarkColumn;
    if (*columns != 0) {
        e.side = (*columns > 0) == leftEye ? RetinalSide::Nasal : RetinalSide::Temporal;
    }
    return e;
}

} // namespace

double fusionToleranceDegrees() {
    return kFusionLimitColumns / kMarkPixelsPerRadian * kDegreesPerRadian;
}

std::optional<double> vergenceAt(const Scene& scene, TPointX point) {
    const double lx = scene.LeftLens.x - point.x;
    const double ly = scene.LeftLens.y - point.y;
    const double rx = scene.RightLens.x - point.x;
    const double ry = scene.RightLens.y - point.y;
    if ((lx == 0.0 && ly == 0.0) || (rx == 0.0 && ry == 0.0)) {
        return std::nullopt;
    }
    return std::abs(SignedAngle(lx, ly, rx, ry)) * kDegreesPerRadian;
}

Measurements Measure(const Scene& scene, TPointX p, std::optional<TPointX> f,
                     const PhysicalScale& scale, bool withFusion) {
    Measurements m;
    if (!layoutPresent(scene)) {
        return m;
    }
    m.vergenceAtP = vergenceAt(scene, p);
    if (f) {
        m.vergenceAtF = vergenceAt(scene, *f);
        m.distanceOfF = distanceFromLensLine(scene, *f, scale);
    }
    if (!m.vergenceAtP) {
        return m;
    }
    m.distanceOfP = distanceFromLensLine(scene, p, scale);
    // Images, disparity and fusion as the projection marks show them, rounded to whole
    // columns like the marks: the panel calls P on the horopter where the marks turn red,
    // crossed where the bar is lime, fused where the fusion picture is single.
    const RetinalProjection seen = ProjectionOf(scene, p);
    if (!seen.left || !seen.right) {
        return m;
    }
    const RetinalProjection fixated = f ? ProjectionOf(scene, *f) : RetinalProjection{};
    m.leftImage =
        eccentricity(markColumns(seen.left, fixated.left, scene.LeftProjectionLine.x), true);
    m.rightImage =
        eccentricity(markColumns(seen.right, fixated.right, scene.RightProjectionLine.x), false);
    const int apart = seen.right->markX - seen.left->markX;
    if (m.vergenceAtF) {
        m.disparity = apart * kDegreesPerMarkColumn * 60.0;
    }
    if (withFusion) {
        m.fused = std::abs(apart) < kFusionLimitColumns;
    }
    return m;
}

std::optional<TPointX> FixationPointOf(const Scene& scene) {
    return layoutPresent(scene) ? FindFixationPoint(scene) : std::nullopt;
}
