#include "scene/zoom.h"

#include "scene/picture_eyes/draw_commands.h"
#include "scene/picture_eyes/fixation_scan.h"
#include "scene/scene.h"

#include <algorithm>
#include <cmath>

namespace {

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
                                               const EyePictureOffsets& offsets, QSize workspace) {
    Scene probe;
    UseEyePicture(probe, eyePictureFile, offsets);
    probe.resizeLayoutOnly(workspace.width(), workspace.height());
    probe.state = State::HoropterReady; // the projection works in a mode only
    LayoutEyes(probe);
    const EyeRect eyes = probe.EyePictureRect;
    const double bottom = probe.height();
    const double centre = probe.width() / 2.0;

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
    extent.height = probe.height() - top + kMargin;
    return extent;
}

namespace {

// Whether the figures fit a workspace control of the given size at the zoom.
bool figuresFit(const QString& eyePictureFile, const EyePictureOffsets& offsets, QSize available,
                double zoom, FigureExtent alongside) {
    const QSize workspace(static_cast<int>(std::floor(available.width() / zoom + 1e-9)),
                          static_cast<int>(std::floor(available.height() / zoom + 1e-9)));
    if (workspace.isEmpty()) {
        return false;
    }
    const auto extent = TheoryFigureExtent(eyePictureFile, offsets, workspace);
    return extent && 2 * std::max(extent->halfWidth, alongside.halfWidth) <= workspace.width() &&
           std::max(extent->height, alongside.height) <= workspace.height();
}

} // namespace

FigureExtent StereoPairExtent() {
    // The left square starts 250 pixels left of the centre, the right one ends as far to
    // its right; the centre line ends 500 pixels below the top.
    return {250 + kMargin, 500 + kMargin};
}

double FitZoom(const QString& eyePictureFile, const EyePictureOffsets& offsets, QSize available,
               FigureExtent alongside) {
    const auto fits = [&](double zoom) {
        return figuresFit(eyePictureFile, offsets, available, zoom, alongside);
    };
    // Bisection in hundredths: the figures keep their size while the workspace shrinks
    // with the zoom.
    int low = static_cast<int>(std::lround(kMinFitZoom * 100));
    int high = static_cast<int>(std::lround(kMaxFitZoom * 100));
    if (!fits(low / 100.0)) {
        return kMinFitZoom;
    }
    if (fits(high / 100.0)) {
        return kMaxFitZoom;
    }
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (fits(middle / 100.0) ? low : high) = middle;
    }
    return low / 100.0;
}

std::optional<SideBySide> FitSideBySide(const QString& eyePictureFile,
                                        const EyePictureOffsets& offsets, QSize available,
                                        QSize window, double minScale, FigureExtent alongside) {
    const auto strip = [&](int hundredths) {
        return static_cast<int>(std::lround(window.width() * hundredths / 100.0));
    };
    const auto rest = [&](int hundredths) {
        return QSize(available.width() - strip(hundredths), available.height());
    };
    const auto room = [&](int hundredths) {
        return strip(hundredths) < available.width() &&
               std::lround(window.height() * hundredths / 100.0) <= available.height() &&
               figuresFit(eyePictureFile, offsets, rest(hundredths), 1.0, alongside);
    };
    const auto grows = [&](int hundredths) {
        return room(hundredths) &&
               FitZoom(eyePictureFile, offsets, rest(hundredths), alongside) >= hundredths / 100.0;
    };
    // Both hold up to some scale and no further: the figures' room shrinks as it grows.
    const int first = 100;
    const auto largest = [&](const auto& holds) {
        int low = first;
        int high = static_cast<int>(std::lround(kMaxFitZoom * 100)) + 1;
        while (high - low > 1) {
            const int middle = (low + high) / 2;
            (holds(middle) ? low : high) = middle;
        }
        return low;
    };
    if (!room(first)) {
        return std::nullopt;
    }
    int scale = std::max(largest(grows), static_cast<int>(std::ceil(minScale * 100 - 1e-9)));
    scale = std::min(scale, largest(room));
    return SideBySide{scale / 100.0, strip(scale),
                      FitZoom(eyePictureFile, offsets, rest(scale), alongside)};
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
