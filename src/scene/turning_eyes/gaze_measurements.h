#pragma once

// The free gaze's measurements, from the millimetre model of its turning eyes.

#include "geometry/geometry.h"
#include "scene/measurements.h"

#include <cmath>
#include <optional>

class Scene;

// P's disparity against the measured horopter of the scene's deviation H
// (gaze::relativeDisparity), in radians, positive crossed, at the place the pointer put P
// while P's pixel is the one it falls on, and how close to zero it must
// be for P to count as on the horopter: half a minute of arc, or where that is finer than
// the workspace can place P, the disparity the horopter's distance from P's pixel can
// make (half the change of disparity across one pixel in each direction), so that every
// pixel the horopter runs through counts. None where an eye has no image of P.
struct FreeGazeDisparity {
    double disparity = 0.0;
    double tolerance = 0.0;
    [[nodiscard]] bool onHoropter() const { return std::abs(disparity) <= tolerance; }
};
[[nodiscard]] std::optional<FreeGazeDisparity> FreeGazeDisparityAt(const Scene& scene, TPointX p);

// Measures P against F from the free gaze's model, exactly: the vergences, eccentricities
// and the disparity are the model's own angles, the disparity against the measured
// horopter (FreeGazeDisparityAt) with its tolerance, and the distances are from the
// midpoint between the eyes (F) and from the line through their centres of rotation (P).
// Empty without a layout; only F's values while there is no P.
[[nodiscard]] Measurements MeasureFreeGaze(const Scene& scene, std::optional<TPointX> p,
                                           bool withFusion);
