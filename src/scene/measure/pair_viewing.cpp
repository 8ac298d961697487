#include "scene/measure/pair_viewing.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
constexpr int kCellPixels = 4; // the random-dot pattern's cell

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
