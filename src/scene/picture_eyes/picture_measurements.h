#pragma once

// The standard look's measurements: angles from the lens centres of the eye picture,
// distances in the world's units through the scale, images and disparity as the
// projection marks show them.

#include "geometry/geometry.h"
#include "scene/measurements.h"
#include "scene/physical_scale.h"

#include <optional>

class Scene;

// The fusion mode's tolerance in degrees.
[[nodiscard]] double fusionToleranceDegrees();

// The angle at `point` between the lines to the two lens centres, in degrees; empty when
// the point lies on a lens.
[[nodiscard]] std::optional<double> vergenceAt(const Scene& scene, TPointX point);

// Measures P against the fixation point F (when there is one), projecting both as the
// marks do and leaving the scene as it is. `withFusion` adds the fusion verdict.
[[nodiscard]] Measurements Measure(const Scene& scene, TPointX p, std::optional<TPointX> f,
                                   const PhysicalScale& scale, bool withFusion);

// The fixation point of the current eye layout, found as the draw commands find it; none
// before the eyes are laid out.
[[nodiscard]] std::optional<TPointX> FixationPointOf(const Scene& scene);
