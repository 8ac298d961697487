#pragma once

// Numbers a lecturer can quote about the scene: vergence, disparity, eccentricities and
// distances in degrees, arcminutes and centimetres. Each eye model measures them its own
// way (EyeModel::measure); nothing measuring draws, and the workspace stays exactly as
// the modes leave it.

#include "scene/turning_eyes/gaze_model.h"

#include <cmath>
#include <numbers>
#include <optional>

inline constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
inline constexpr double kArcminutesPerRadian = kDegreesPerRadian * 60.0;
// Measured exactly, an eccentricity below half a hundredth of a degree is shown as the
// fovea's.
inline constexpr double kExactFoveaDegrees = 0.005;

// The signed angle from a to b, in radians, counter-clockwise on screen positive.
[[nodiscard]] inline double SignedAngle(double ax, double ay, double bx, double by) {
    // Screen y points down, so the cross product's sign is flipped against the usual.
    return std::atan2(ax * by - ay * bx, ax * bx + ay * by);
}

// Where on the retina an image lies: one kind for both eye models.
using RetinalSide = gaze::RetinalSide;

struct Eccentricity {
    double degrees = 0.0; // from the fovea, never negative
    RetinalSide side = RetinalSide::Fovea;
};

// What the panel shows for an object point P; empty where a value is undefined (no
// fixation point, P on a lens, no eye layout). The vergences and distances are exact. In
// the standard look the images, the disparity and the fusion verdict are read off P's
// projection marks, in their whole columns of 0.6 degrees, so the panel says what the
// marks show; the free gaze measures them from its model, exactly, and says so with
// `horopterToleranceArcmin`.
struct Measurements {
    // Measured from a model to a hundredth of a degree (the free gaze) rather than read off
    // the marks (the standard look): the panel shows more places.
    bool exact = false;
    std::optional<double> vergenceAtP; // degrees
    std::optional<double> vergenceAtF; // degrees
    // Arcminutes, positive crossed (nearer), negative uncrossed. The standard look's is
    // between the marks' columns, 36 to a column, zero where the marks meet (on the
    // horopter); the free gaze's is against its measured horopter.
    std::optional<double> disparity;
    // The free gaze's exact measure: how close to zero its disparity counts as on the
    // horopter, in arcminutes. None in the standard look, whose numbers are the marks'.
    std::optional<double> horopterToleranceArcmin;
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
    // The free gaze's second object Q, where it is shown: its disparity, P's relative to it
    // (P's minus Q's, positive where P is imaged as nearer), and how each of the three has
    // changed since P or Q was last placed, as F moved; arcminutes.
    std::optional<double> disparityOfQ;
    std::optional<double> relativeDisparity;
    struct Change {
        double p = 0.0;
        double q = 0.0;
        double relative = 0.0;
    };
    std::optional<Change> changeSincePlacement;
    std::optional<bool> fused; // fusion mode: the marks closer than the fusion tolerance
    // The free gaze's fusion limit where P lies (Panum's band), in arcminutes.
    std::optional<double> fusionLimitArcmin;
};
