#pragma once

// The figures of the theory, laid into Background. Each does nothing without a mode, and
// draws nothing when the centre column holds no fixation point (or, for Panum's area, no
// band) or when the circle through the lenses is undefined.

#include <optional>

class Scene;

// Panum's area on the centre column: the far limit's row, the first row past the near
// limit, the radii of the two circles and the row below which the ring is cut off.
struct PanumArea {
    int centreX = 0;
    int farRow = 0;
    int nearRow = 0;
    int far = 0;
    int near = 0;
    int cutRow = 0;
};

// Scans the centre column for the band where both marks agree within the tolerance; none
// when the scan reaches the bottom edge or the circle is undefined. The scene is left as
// it is.
[[nodiscard]] std::optional<PanumArea> FindPanumArea(const Scene& scene);

// The circle through both lenses and the fixation point, 2 pixels wide, its top at F.
void DrawTheoreticalHoropter(Scene& scene);

// The upper half of an ellipse with the circle's centre and top, half again as wide;
// dash-dotted.
void DrawEmpiricalHoropter(Scene& scene);

// Green lines from the fixation point through both lenses to the retinas, and a green dot.
void DrawFixationPoint(Scene& scene);

// The silver ring between the far and near limits of fusion on the centre column,
// above a quarter of the outer radius below the common centre.
void DrawPanumArea(Scene& scene);

// The commands above draw with the scene's eye model (scene/eye_model.h); these are the
// picture eyes' own figures, which they draw in the standard look.
void DrawPictureTheoreticalHoropter(Scene& scene);
void DrawPictureEmpiricalHoropter(Scene& scene);
void DrawPictureFixationPoint(Scene& scene);
void DrawPicturePanumArea(Scene& scene);
