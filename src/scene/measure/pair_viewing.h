#pragma once

// The random-dot pair's viewing geometry: where the lines of sight through the two
// pictures meet, and so how far before the surround the patch is seen.

#include "scene/physical_scale.h"
#include "scene/stereo/stereogram.h"

#include <cstdint>
#include <optional>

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
