#pragma once

// Distances in the standard look's eye layout, in the world's units. The point
// measurements and the trace export both measure from the line through the two lenses.

#include "geometry/geometry.h"
#include "scene/physical_scale.h"
#include "scene/scene.h"

#include <cmath>

namespace measure {

// Whether the eyes are laid out: with no layout both lenses stand at the origin.
inline bool layoutPresent(const Scene& scene) {
    return scene.LeftLens.x != scene.RightLens.x || scene.LeftLens.y != scene.RightLens.y;
}

// Millimetres per pixel of the eye layout.
inline double layoutScale(const Scene& scene, const PhysicalScale& scale) {
    return scale.interocularMm / Distance(scene.LeftLens, scene.RightLens);
}

inline double distanceFromLensLine(const Scene& scene, TPointX p, const PhysicalScale& scale) {
    const double dx = scene.RightLens.x - scene.LeftLens.x;
    const double dy = scene.RightLens.y - scene.LeftLens.y;
    const double cross = dx * (p.y - scene.LeftLens.y) - dy * (p.x - scene.LeftLens.x);
    // In front of the eyes is up the screen; report it as a positive distance.
    const double pixels = -cross / std::hypot(dx, dy);
    return pixels * layoutScale(scene, scale) / 10.0;
}

} // namespace measure
