#pragma once

// The four figures of the theory for the free gaze's current fixation point, laid into
// Background by AND, as the standard figures are, so that they survive every erase and
// leave the lines under them standing. The draw commands call them in the free gaze.

#include "scene/turning_eyes/gaze_model.h"

#include <array>
#include <optional>

class Scene;

// The Vieth-Mueller circle through F and both nodal points, 2 pixels wide.
void DrawFreeGazeTheoreticalHoropter(Scene& scene);
// The empirical horopter of the scene's Hering-Hillebrand deviation for F: the points
// imaged on measured corresponding points (scene/turning_eyes/horopter_model.h); dash-dotted.
void DrawFreeGazeEmpiricalHoropter(Scene& scene);
// Green lines from F through both nodal points to the foveae, and a green dot at F.
void DrawFreeGazeFixationPoint(Scene& scene);
// The curves of 10', 30' and 60' relative disparity either side of the measured horopter,
// crossed ones (nearer) in the disparity bar's lime, uncrossed ones in its aqua, each
// labelled with its angle, out to 30 degrees from the left eye's axis. Drawn on the
// workspace as part of the mode's scene.
inline constexpr std::array<int, 3> kEqualDisparityArcminutes{10, 30, 60};
void DrawFreeGazeEqualDisparityCurves(Scene& scene);
// Panum's area: the silver band around the empirical horopter within which the images of
// the scene's kind of object fuse, widening with eccentricity.
void DrawFreeGazePanumArea(Scene& scene);
