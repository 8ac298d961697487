#pragma once

// The free gaze's measurements, from the millimetre model of its turning eyes.

#include "geometry/geometry.h"
#include "scene/measurements.h"

#include <optional>

class Scene;

// Measures P against F from the free gaze's model: the vergences, eccentricities and the disparity
// are the model's own angles, and its distances are from the midpoint between the eyes (F) and from
// the line through their centres of rotation (P). The marks' rounding decides the words: an eye
// whose mark stands in its line's centre column images P on the fovea, and marks in one column put
// P on the horopter (zero disparity), else the disparity is the model's, never shown as zero,
// crossed exactly where the bar is lime. Empty without a layout; only F's values while there is no
// P.
[[nodiscard]] Measurements MeasureFreeGaze(const Scene& scene, std::optional<TPointX> p,
                                           bool withFusion);
