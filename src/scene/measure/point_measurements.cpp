#include "scene/measure/point_measurements.h"

#include "scene/modes/fusion_scene.h"
#include "scene/picture_eyes/overlay.h"
#include "scene/picture_eyes/retinal_projection.h"
#include "scene/scene.h"
#include "scene/turning_eyes/free_gaze.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
constexpr int kCellPixels = 4; // the random-dot pattern's cell

// The signed angle from a to b, in radians, counter-clockwise on screen positive.
double signedAngle(double ax, double ay, double bx, double by) {
    // Screen y points down, so the cross product's sign is flipped against the usual.
    return std::atan2(ax * by - ay * bx, ax * bx + ay * by);
}

bool layoutPresent(const Scene& scene) {
    return scene.LeftLens.x != scene.RightLens.x || scene.LeftLens.y != scene.RightLens.y;
}

// Millimetres per pixel of the eye layout.
double layoutScale(const Scene& scene, const PhysicalScale& scale) {
    return scale.interocularMm / Distance(scene.LeftLens, scene.RightLens);
}

double distanceFromLensLine(const Scene& scene, TPointX p, const PhysicalScale& scale) {
    const double dx = scene.RightLens.x - scene.LeftLens.x;
    const double dy = scene.RightLens.y - scene.LeftLens.y;
    const double cross = dx * (p.y - scene.LeftLens.y) - dy * (p.x - scene.LeftLens.x);
    // In front of the eyes is up the screen; report it as a positive distance.
    const double pixels = -cross / std::hypot(dx, dy);
    return pixels * layoutScale(scene, scale) / 10.0;
}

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
    return kFusionLimitPixels / kMarkPixelsPerRadian * kDegreesPerRadian;
}

std::optional<double> vergenceAt(const Scene& scene, TPointX point) {
    const double lx = scene.LeftLens.x - point.x;
    const double ly = scene.LeftLens.y - point.y;
    const double rx = scene.RightLens.x - point.x;
    const double ry = scene.RightLens.y - point.y;
    if ((lx == 0.0 && ly == 0.0) || (rx == 0.0 && ry == 0.0)) {
        return std::nullopt;
    }
    return std::abs(signedAngle(lx, ly, rx, ry)) * kDegreesPerRadian;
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
        m.fused = std::abs(apart) < kFusionLimitPixels;
    }
    return m;
}

Measurements MeasureFreeGaze(const Scene& scene, std::optional<TPointX> objectPoint,
                             bool withFusion) {
    Measurements m;
    const auto layout = FreeGazeShown(scene) ? FreeGazeLayoutOf(scene) : std::nullopt;
    if (!layout) {
        return m;
    }
    const gaze::Fixation& fixation = layout->fixation;
    m.vergenceAtF = fixation.vergence * kDegreesPerRadian;
    // Distance and direction in one frame, the one F is placed in: from the midpoint
    // between the centres of rotation.
    m.distanceOfF = fixation.distance / 10.0;
    m.directionOfF = fixation.direction * kDegreesPerRadian;
    if (!objectPoint) {
        return m;
    }
    const TPointX p = *objectPoint;
    const QPointF pMm = layout->mapping.toModel(QPointF(p.x, p.y));
    m.distanceOfP = pMm.y() / 10.0;
    const QPointF toLeft = fixation.left.nodal - pMm;
    const QPointF toRight = fixation.right.nodal - pMm;
    if (std::hypot(toLeft.x(), toLeft.y()) > 0.0 && std::hypot(toRight.x(), toRight.y()) > 0.0) {
        m.vergenceAtP = std::abs(signedAngle(toLeft.x(), toLeft.y(), toRight.x(), toRight.y())) *
                        kDegreesPerRadian;
    }
    const FreeGazeProjection seen = FreeGazeProjectionOf(*layout, QPointF(p.x, p.y));
    const auto image = [](const std::optional<gaze::RetinalImage>& retinal) {
        std::optional<Eccentricity> e;
        if (!retinal) {
            return e;
        }
        e.emplace();
        e->degrees = std::abs(retinal->eccentricity) * kDegreesPerRadian;
        if (FreeGazeMarkOffset(retinal->eccentricity) != 0) {
            e->side = retinal->side == gaze::RetinalSide::Nasal ? RetinalSide::Nasal
                                                                : RetinalSide::Temporal;
        }
        return e;
    };
    m.leftImage = image(seen.left);
    m.rightImage = image(seen.right);
    if (!seen.complete()) {
        return m;
    }
    const int leftColumn = FreeGazeMarkOffset(seen.left->eccentricity);
    const int rightColumn = FreeGazeMarkOffset(seen.right->eccentricity);
    if (leftColumn == rightColumn) {
        m.disparity = 0.0;
    } else {
        // Columns apart in this order mean the angles are apart in it too; a tenth of an
        // arcminute keeps the panel from rounding a difference the marks show to zero.
        const double arcmin =
            (seen.left->eccentricity - seen.right->eccentricity) * kDegreesPerRadian * 60.0;
        m.disparity = leftColumn > rightColumn ? std::max(arcmin, 0.1) : std::min(arcmin, -0.1);
    }
    if (withFusion) {
        if (const auto fusion = FreeGazeFusionAt(scene, QPointF(p.x, p.y))) {
            m.fused = fusion->single;
            m.fusionLimitArcmin = fusion->limit * kDegreesPerRadian * 60.0;
        }
    }
    return m;
}

std::optional<TPointX> FixationPointOf(Scene& scene) {
    const TPointX images[4] = {scene.LeftRetinaImage, scene.RightRetinaImage,
                               scene.LeftProjectionMark, scene.RightProjectionMark};
    const std::optional<TPointX> f = layoutPresent(scene) ? FindFixationPoint(scene) : std::nullopt;
    scene.LeftRetinaImage = images[0];
    scene.RightRetinaImage = images[1];
    scene.LeftProjectionMark = images[2];
    scene.RightProjectionMark = images[3];
    return f;
}

QByteArray traceCsv(const Scene& scene, std::optional<TPointX> f, const PhysicalScale& scale,
                    const QByteArray& header) {
    QByteArray csv = header + '\n';
    const auto number = [](std::optional<double> value, int decimals) {
        return value ? QByteArray::number(*value, 'f', decimals) : QByteArray();
    };
    if (FreeGazeShown(scene)) {
        // The model's millimetres and angles, the dots' places seen from the midpoint
        // between the eyes.
        const auto layout = FreeGazeLayoutOf(scene);
        for (const TPointX& dot : layout ? scene.Trace : std::vector<TPointX>{}) {
            const Measurements m = MeasureFreeGaze(scene, dot, false);
            const QPointF mm = layout->mapping.toModel(QPointF(dot.x, dot.y));
            std::optional<double> disparity;
            if (m.vergenceAtP && m.vergenceAtF) {
                disparity = (*m.vergenceAtP - *m.vergenceAtF) * 60.0;
            }
            csv += QByteArray::number(dot.x) + ',' + QByteArray::number(dot.y) + ',' +
                   number(mm.x() / 10.0, 2) + ',' + number(mm.y() / 10.0, 2) + ',' +
                   number(m.vergenceAtP, 3) + ',' + number(disparity, 2) + '\n';
        }
        return csv;
    }
    if (!layoutPresent(scene)) {
        return csv;
    }
    const double mmPerPixel = layoutScale(scene, scale);
    const double midX = (scene.LeftLens.x + scene.RightLens.x) / 2.0;
    const std::optional<double> vergenceF = f ? vergenceAt(scene, *f) : std::nullopt;
    for (const TPointX& dot : scene.Trace) {
        const std::optional<double> vergence = vergenceAt(scene, dot);
        std::optional<double> disparity;
        if (vergence && vergenceF) {
            disparity = (*vergence - *vergenceF) * 60.0;
        }
        csv += QByteArray::number(dot.x) + ',' + QByteArray::number(dot.y) + ',' +
               number((dot.x - midX) * mmPerPixel / 10.0, 2) + ',' +
               number(distanceFromLensLine(scene, dot, scale), 2) + ',' + number(vergence, 3) +
               ',' + number(disparity, 2) + '\n';
    }
    return csv;
}

namespace {

// Where each eye looks on the screen, in millimetres from the pair's middle, for the
// surround and for the patch (the left picture's patch shifted by `shift`).
struct ScreenTargets {
    double left = 0.0;
    double right = 0.0;
};

ScreenTargets targets(PairViewing viewing, double spacing, double shift) {
    switch (viewing) {
    case PairViewing::Parallel:
        return {-spacing / 2 + shift, spacing / 2};
    case PairViewing::Crossed:
        return {spacing / 2, -spacing / 2 + shift};
    case PairViewing::Anaglyph:
        break;
    }
    return {shift, 0.0};
}

// The angle between the two lines of sight, eyes a apart at distance d from the screen:
// each line's direction from straight ahead, the left one's minus the right one's.
double vergence(const ScreenTargets& t, double a, double d) {
    return std::atan((t.left + a / 2) / d) - std::atan((t.right - a / 2) / d);
}

// How far from the eyes the two lines of sight meet: eyes at -a/2 and +a/2 looking at
// t.left and t.right on a screen at d meet where x = -a/2 + (t.left + a/2) z / d equals
// a/2 + (t.right - a/2) z / d, at z = d a / (a - (t.right - t.left)); none where they
// run apart or parallel.
std::optional<double> meeting(const ScreenTargets& t, double a, double d) {
    const double apart = a - (t.right - t.left);
    if (apart <= 0.0) {
        return std::nullopt;
    }
    return d * a / apart;
}

} // namespace

StereoDisparity stereoDisparity(int offsetPixels, double devicePixelRatio,
                                const PhysicalScale& scale, PairViewing viewing, int pairSpacing) {
    StereoDisparity d;
    d.viewing = viewing;
    d.cells = static_cast<double>(offsetPixels) / kCellPixels;
    d.screenPixels = offsetPixels * devicePixelRatio;
    const double shiftMm = d.screenPixels * scale.pixelPitchMm;
    const double spacingMm = pairSpacing * devicePixelRatio * scale.pixelPitchMm;
    const double distanceMm = scale.viewingDistanceCm * 10.0;
    const double a = scale.interocularMm;
    const ScreenTargets surround = targets(viewing, spacingMm, 0.0);
    const ScreenTargets patch = targets(viewing, spacingMm, shiftMm);
    d.arcminutes = (vergence(patch, a, distanceMm) - vergence(surround, a, distanceMm)) *
                   kDegreesPerRadian * 60.0;
    const std::optional<double> surroundMm = meeting(surround, a, distanceMm);
    const std::optional<double> patchMm = meeting(patch, a, distanceMm);
    if (surroundMm) {
        d.surroundCm = *surroundMm / 10.0;
    }
    if (surroundMm && patchMm) {
        d.depthCm = (*surroundMm - *patchMm) / 10.0;
    } else {
        d.depthCm.reset();
    }
    return d;
}

PhysicalScale presetScale(ScalePreset preset, const PhysicalScale& current,
                          const ScreenFacts& screen) {
    PhysicalScale scale = current;
    switch (preset) {
    case ScalePreset::Screen:
        scale.viewingDistanceCm = kScreenViewingDistanceCm;
        scale.pixelPitchMm = screen.pixelPitchMm;
        break;
    case ScalePreset::LectureHall:
        scale.viewingDistanceCm = kLectureHallViewingDistanceCm;
        if (screen.widthDevicePixels > 0) {
            scale.pixelPitchMm =
                std::clamp(kLectureHallPictureWidthMm / screen.widthDevicePixels,
                           PhysicalScale::kMinPixelPitchMm, PhysicalScale::kMaxPixelPitchMm);
        }
        break;
    case ScalePreset::Custom:
        break;
    }
    return scale;
}

ScalePreset presetOf(const PhysicalScale& scale, const ScreenFacts& screen) {
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-3 * std::abs(b); };
    for (const ScalePreset preset : {ScalePreset::Screen, ScalePreset::LectureHall}) {
        if (preset == ScalePreset::LectureHall && screen.widthDevicePixels <= 0) {
            continue; // no picture width to match against
        }
        const PhysicalScale p = presetScale(preset, scale, screen);
        if (near(scale.viewingDistanceCm, p.viewingDistanceCm) &&
            near(scale.pixelPitchMm, p.pixelPitchMm)) {
            return preset;
        }
    }
    return ScalePreset::Custom;
}
