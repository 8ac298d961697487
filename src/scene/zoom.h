#pragma once

// The zoom of the workspace: its fixed levels and the "fit" level that shows the eyes,
// the theoretical horopter and Panum's area as large as the workspace allows.

#include "scene/picture_eyes/eye_layout.h"

#include <QSize>
#include <QString>

#include <array>
#include <optional>

inline constexpr std::array<int, 6> kZoomLevels{100, 125, 150, 200, 250, 300};
// The fit level stays within these bounds.
inline constexpr double kMinFitZoom = 1.0;
inline constexpr double kMaxFitZoom = 8.0;

// What the figures of the theory need of a workspace, in logical pixels, measured from its
// bottom edge and centre column, where the eye picture is anchored.
struct FigureExtent {
    int halfWidth = 0;
    int height = 0;
    friend constexpr bool operator==(const FigureExtent&, const FigureExtent&) = default;
};

// The extent of the eye picture, the theoretical horopter (as far as it lies above the
// bottom edge) and Panum's area (down to where it is cut off), with a small margin, on a
// workspace of the given logical size; none when that workspace holds no fixation point.
// The fixation point is where the scan from the top first finds both marks agreeing, so
// the figures depend on the workspace's height. Throws AppError when the eye picture
// cannot be read.
std::optional<FigureExtent> TheoryFigureExtent(const QString& eyePictureFile,
                                               const EyePictureOffsets& offsets, QSize workspace);

// What the stereogram's random-dot pair needs: both squares beside the centre column and
// the centre line below them, with the same margin.
FigureExtent StereoPairExtent();

// The largest zoom, within kMinFitZoom .. kMaxFitZoom and to a hundredth, at which the
// figures of the theory fit a workspace control of the given size, and with them a figure
// of the extent `alongside` (none by default).
double FitZoom(const QString& eyePictureFile, const EyePictureOffsets& offsets, QSize available,
               FigureExtent alongside = {});

// A window standing beside the figures at full screen: the scale it is drawn at, the strip
// of the screen it takes (its width at that scale), and the zoom that fits the figures into
// the rest.
struct SideBySide {
    double scale = 1.0;
    int stripWidth = 0;
    double zoom = 1.0;
};

// Places a window of `window`'s size (at scale 1) beside the figures in `available`: at
// the largest scale, to a hundredth, at which the figures still get at least that zoom,
// or at `minScale` should that be larger, as far as the figures keep room at zoom 1. None
// when the window at scale 1 leaves the figures no such room.
std::optional<SideBySide> FitSideBySide(const QString& eyePictureFile,
                                        const EyePictureOffsets& offsets, QSize available,
                                        QSize window, double minScale, FigureExtent alongside = {});

// The next fixed level above (direction > 0) or below (direction < 0) a zoom, or the
// zoom itself at the end of the levels; in percent.
int NextZoomLevel(double zoom, int direction);
