#pragma once

// Numbers a lecturer can quote about the scene: vergence, disparity, eccentricities and
// distances in degrees, arcminutes and centimetres, computed from the scene's points.
// Nothing here draws; the workspace stays exactly as the modes leave it.

#include "geometry/geometry.h"
#include "scene/measure/physical_scale.h"
#include "scene/turning_eyes/gaze_model.h"

#include <cstdint>
#include <optional>

class Scene;

// Where on the retina an image lies: one kind for both eye models.
using RetinalSide = gaze::RetinalSide;

struct Eccentricity {
    double degrees = 0.0; // from the fovea, never negative
    RetinalSide side = RetinalSide::Fovea;
};

// What the panel shows for an object point P; empty where a value is undefined (no
// fixation point, P on a lens, no eye layout). The vergences and distances are exact; the
// images, the disparity and the fusion verdict are read off P's projection marks, in
// their whole columns of 0.6 degrees, so the panel says what the marks show.
struct Measurements {
    std::optional<double> vergenceAtP; // degrees
    std::optional<double> vergenceAtF; // degrees
    // Arcminutes between the marks' columns, 36 to a column: positive crossed (nearer, the
    // left eye's mark left of the right eye's), negative uncrossed, zero where the marks
    // meet (on the horopter).
    std::optional<double> disparity;
    // From the column of F's mark in the same eye, where F images on the fovea.
    std::optional<Eccentricity> leftImage;
    std::optional<Eccentricity> rightImage;
    std::optional<double> distanceOfP; // centimetres from the line through both lenses
    // F's distance in centimetres: in the standard look from the line through both lenses,
    // in the free gaze from the midpoint between the eyes' centres of rotation.
    std::optional<double> distanceOfF;
    // The free gaze's direction of F from the midpoint between the eyes, in degrees,
    // positive to the right; none in the standard way of working, whose F lies straight
    // ahead.
    std::optional<double> directionOfF;
    std::optional<bool> fused; // fusion mode: the marks closer than the fusion tolerance
    // The free gaze's fusion limit where P lies (Panum's band), in arcminutes.
    std::optional<double> fusionLimitArcmin;
};

// The fusion mode's tolerance in degrees.
[[nodiscard]] double fusionToleranceDegrees();

// The angle at `point` between the lines to the two lens centres, in degrees; empty when
// the point lies on a lens.
[[nodiscard]] std::optional<double> vergenceAt(const Scene& scene, TPointX point);

// Measures P against the fixation point F (when there is one), projecting both as the
// marks do and leaving the scene as it is. `withFusion` adds the fusion verdict.
[[nodiscard]] Measurements Measure(const Scene& scene, TPointX p, std::optional<TPointX> f,
                                   const PhysicalScale& scale, bool withFusion);

// The same from the free gaze's model: the vergences, eccentricities and the disparity are
// the model's own angles, and its distances are from the midpoint between the eyes (F) and
// from the line through their centres of rotation (P). The marks' rounding decides the
// words: an eye whose mark stands in its line's centre column images P on the fovea, and
// marks in one column put P on the horopter (zero disparity), else the disparity is the
// model's, never shown as zero, crossed exactly where the bar is lime. Empty outside the
// free gaze; only F's values while there is no P.
[[nodiscard]] Measurements MeasureFreeGaze(const Scene& scene, std::optional<TPointX> p,
                                           bool withFusion);

// The fixation point of the current eye layout, found as the draw commands find it; none
// before the eyes are laid out.
[[nodiscard]] std::optional<TPointX> FixationPointOf(const Scene& scene);
