#include "zoom.h"

#include "draw_commands.h"
#include "overlay.h"
#include "scene.h"

#include <algorithm>
#include <cmath>

namespace {

// Large enough for every eye picture the loader accepts to find its fixation point.
constexpr int kProbeSide = 4 * 8192;
// Room for pen widths and the fixation point's dot around the figures.
constexpr int kMargin = 8;

// Half the width of a circle's row, or -1 when the row misses the circle.
double halfChord(double radius, double rowFromCentre) {
    const double t = radius * radius - rowFromCentre * rowFromCentre;
    return t < 0.0 ? -1.0 : std::sqrt(t);
}

// The widest row of a circle (centre row cy, radius r) among the rows above `bottom`.
double widestAbove(double cy, double r, double bottom) {
    return bottom > cy ? r : halfChord(r, cy - bottom);
}

} // namespace

std::optional<FigureExtent> TheoryFigureExtent(const QString& eyePictureFile,
                                               const EyePictureOffsets& offsets) {
    Scene probe;
    UseEyePicture(probe, eyePictureFile, offsets);
    probe.resizeLayoutOnly(kProbeSide, kProbeSide);
    LayoutEyes(probe);
    const EyeRect eyes = probe.EyePictureRect;
    const double bottom = probe.H();
    const double centre = probe.W() / 2.0;

    const auto f = FindFixationPoint(probe);
    if (!f) {
        return std::nullopt;
    }
    int top = std::min(f->y, eyes.top);
    double halfWidth = std::max(centre - eyes.left, eyes.right - centre);
    const int radius = Circumradius(probe.LeftLens, *f, probe.RightLens);
    if (radius != kNoCircumradius) {
        halfWidth = std::max(halfWidth, widestAbove(f->y + radius, radius, bottom));
    }
    if (const auto panum = FindPanumArea(probe)) {
        top = std::min(top, panum->farRow);
        const double cut = std::min<double>(panum->cutRow, bottom);
        halfWidth = std::max(halfWidth, widestAbove(panum->farRow + panum->far, panum->far, cut));
    }
    FigureExtent extent;
    extent.halfWidth = static_cast<int>(std::ceil(halfWidth)) + kMargin;
    extent.height = probe.H() - top + kMargin;
    return extent;
}

double FitZoom(const FigureExtent& extent, QSize available) {
    if (extent.halfWidth <= 0 || extent.height <= 0 || available.isEmpty()) {
        return kMinFitZoom;
    }
    const double zoom = std::min(available.width() / (2.0 * extent.halfWidth),
                                 static_cast<double>(available.height()) / extent.height);
    return std::clamp(zoom, kMinFitZoom, kMaxFitZoom);
}

int NextZoomLevel(double zoom, int direction) {
    const double percent = zoom * 100.0;
    if (direction > 0) {
        for (const int level : kZoomLevels) {
            if (level > percent + 1e-6) {
                return level;
            }
        }
        return std::max(kZoomLevels.back(), static_cast<int>(std::lround(percent)));
    }
    for (auto it = kZoomLevels.rbegin(); it != kZoomLevels.rend(); ++it) {
        if (*it < percent - 1e-6) {
            return *it;
        }
    }
    return kZoomLevels.front();
}
