#pragma once

// The figures of the theory, laid into Background. Each does nothing without a mode, and
// draws nothing when the centre column holds no fixation point (or, for Panum's area, no
// band) or when the circle through the lenses is undefined.

class Scene;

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
