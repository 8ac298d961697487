#pragma once

// The zoom of the workspace: its fixed levels and the "fit" level that shows the eyes,
// the theoretical horopter and Panum's area as large as the workspace allows.

#include "scene/eye_layout.h"

#include <QSize>
#include <QString>

#include <array>
#include <optional>

inline constexpr std::array<int, 6> kZoomLevels{100, 125, 150, 200, 250, 300};
// The fit level stays within these bounds.
inline constexpr double kMinFitZoom = 1.0;
inline constexpr double kMaxFitZoom = 8.0;

// What the figures of the theory need of the workspace, in logical pixels, measured from
// the workspace's bottom edge and centre column, where the eye picture is anchored.
struct FigureExtent {
    int halfWidth = 0;
    int height = 0;
    friend constexpr bool operator==(const FigureExtent&, const FigureExtent&) = default;
};

// The extent of the eye picture, the theoretical horopter (as far as it lies above the
// bottom edge) and Panum's area (down to where it is cut off), with a small margin; none
// when the eye picture gives no fixation point. Throws AppError when the eye picture
// cannot be read.
std::optional<FigureExtent> TheoryFigureExtent(const QString& eyePictureFile,
                                               const EyePictureOffsets& offsets);

// The largest zoom at which the extent fits a workspace control of the given size,
// within kMinFitZoom .. kMaxFitZoom.
double FitZoom(const FigureExtent& extent, QSize available);

// The next fixed level above (direction > 0) or below (direction < 0) a zoom, or the
// zoom itself at the end of the levels; in percent.
int NextZoomLevel(double zoom, int direction);
