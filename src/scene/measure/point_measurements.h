#pragma once

// Numbers a lecturer can quote about the scene: vergence, disparity, eccentricities and
// distances in degrees, arcminutes and centimetres, computed from the scene's points.
// Nothing here draws; the workspace stays exactly as the modes leave it.

#include "geometry/geometry.h"
#include "scene/stereo/stereogram.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

class Scene;

// How pixels of the eye layout and of the screen map to the world.
struct PhysicalScale {
    double interocularMm = 63.0;     // the distance between the two lens centres
    double viewingDistanceCm = 60.0; // from the eyes to the screen
    double pixelPitchMm = 0.25;      // the size of one screen pixel

    static constexpr double kMinInterocularMm = 40.0;
    static constexpr double kMaxInterocularMm = 90.0;
    static constexpr double kMinViewingDistanceCm = 20.0;
    static constexpr double kMaxViewingDistanceCm = 1000.0;
    static constexpr double kMinPixelPitchMm = 0.05;
    // A projector's pixels: a picture 3 m wide from 1280 pixels has pixels of 2.3 mm.
    static constexpr double kMaxPixelPitchMm = 5.0;
};

// The two settings a lecturer chooses between in "Maßstab …", or values of the user's own.
// A preset sets the viewing distance and the pixel pitch; the eye separation belongs to
// the viewer and stays as it is.
enum class ScalePreset : std::uint8_t {
    // The desk screen at arm's length, its pixels as the screen reports them.
    Screen,
    // A projected picture 3 m wide, seen from 8 m.
    LectureHall,
    Custom,
};

// What the presets depend on: the pixel pitch the screen reports and its width in device
// pixels (the projector's picture is that many pixels wide).
struct ScreenFacts {
    double pixelPitchMm = PhysicalScale{}.pixelPitchMm;
    int widthDevicePixels = 0;
};

inline constexpr double kScreenViewingDistanceCm = 60.0;
inline constexpr double kLectureHallPictureWidthMm = 3000.0;
inline constexpr double kLectureHallViewingDistanceCm = 800.0;

// `current` with the preset's viewing distance and pixel pitch; Custom returns it as it is.
[[nodiscard]] PhysicalScale presetScale(ScalePreset preset, const PhysicalScale& current,
                                        const ScreenFacts& screen);
// The preset whose viewing distance and pixel pitch the scale has (to a thousandth, as the
// values come back from the dialog's text), else Custom.
[[nodiscard]] ScalePreset presetOf(const PhysicalScale& scale, const ScreenFacts& screen);

enum class RetinalSide : std::uint8_t { Fovea, Nasal, Temporal };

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

// The fixation point of the current eye layout, found as the draw commands find it but
// leaving the scene's images and marks as they were.
[[nodiscard]] std::optional<TPointX> FixationPointOf(Scene& scene);

// The horopter trace as CSV: the header line (the six column names, in the edition's
// language), then one row a dot in the order they were left: x and y in pixels, x and y in
// centimetres from the midpoint between the lenses (x to the right, y ahead), the vergence
// at the dot and its disparity against F. In the free gaze the model's: centimetres from
// the midpoint between the eyes, angles at the nodal points, F the one the lecturer placed.
[[nodiscard]] QByteArray traceCsv(const Scene& scene, std::optional<TPointX> f,
                                  const PhysicalScale& scale, const QByteArray& header);

// How the random-dot pair is looked at: the left picture to the left eye and the right to
// the right (parallel, the eyes looking past the screen), crossed over (each eye to the
// other side's picture, the eyes converging in front of the screen), or as a red/cyan
// anaglyph, both pictures laid over each other in the middle, the left one for the left eye.
enum class PairViewing : std::uint8_t { Parallel, Crossed, Anaglyph };

// The random-dot stereogram's patch disparity, from the pointer's offset in pixels, for a
// way of viewing the pair.
struct StereoDisparity {
    PairViewing viewing = PairViewing::Parallel;
    double cells = 0.0;
    double screenPixels = 0.0;
    // The patch's disparity against the surround: the difference of the two vergence
    // angles, positive crossed (the patch nearer).
    double arcminutes = 0.0;
    // Where the surround is seen, from the eyes: the picture plane for the anaglyph, behind
    // it for parallel and in front of it for crossed viewing. None when the lines of sight
    // through the two pictures do not meet (parallel viewing of pictures farther apart than
    // the eyes).
    std::optional<double> surroundCm;
    // How far the patch stands before (positive) or behind the surround. None when either
    // the surround's or the patch's lines of sight do not meet.
    std::optional<double> depthCm = 0.0;
};
// `pairSpacing`: how far apart the centres of the pair's pictures stand, in logical pixels.
[[nodiscard]] StereoDisparity stereoDisparity(int offsetPixels, double devicePixelRatio,
                                              const PhysicalScale& scale,
                                              PairViewing viewing = PairViewing::Anaglyph,
                                              int pairSpacing = kStereoPairSpacing);
