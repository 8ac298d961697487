#pragma once

#include "geometry/geometry.h"

class Scene;

// Projection marks closer than this many columns (6 degrees of eccentricity) fuse into
// one picture.
inline constexpr int kFusionLimitPixels = 10;

// One click of the fusion mode: the whole Background back, the object picture at the point
// with the lines of sight over it, and along the bottom edge what the viewer perceives:
// the single fused picture when the marks lie less than 10 columns apart, otherwise one
// half-picture on each eye's mark. Expects ProjectToRetinas for the same point just before.
void DrawFusionScene(Scene& scene, TPointX objectPoint);
