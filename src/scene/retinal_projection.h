#pragma once

#include "geometry/geometry.h"

class Scene;

// 300/pi pixels per radian: a right angle off the axis lies 150 pixels from the centre of
// the projection line.
inline constexpr double kMarkPixelsPerRadian = 95.4929658551372;

// The optical model: for each eye, left first, the image of the object point on the
// retina circle (the circle with the lens-fovea segment as diameter) and the mark of its
// angle off the optical axis on the eye's projection line. Computes nothing without a
// mode or in the random-dot stereogram states. An object point exactly on a lens has no
// direction from it; that eye keeps its previous results.
void ProjectToRetinas(Scene& scene, TPointX objectPoint);
