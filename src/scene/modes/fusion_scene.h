#pragma once

#include "geometry/geometry.h"

#include <optional>

class Scene;

// Projection marks closer than this many columns (6 degrees of eccentricity) fuse into
// one picture.
inline constexpr int kFusionLimitColumns = 10;
// In the free gaze, double images stand at least this many columns apart.
inline constexpr int kFreeGazeHalfPictureGap = 60;

// What the viewer perceives of the object point the marks were last projected for: one
// fused picture, or each eye's half-picture centred on the column where that eye sees
// the object.
struct FusionView {
    bool single = true;
    int leftSeen = 0;
    int rightSeen = 0;
};
// In the free gaze, with the object point given, single means inside Panum's band.
[[nodiscard]] FusionView FusionViewOf(const Scene& scene,
                                      std::optional<TPointX> objectPoint = std::nullopt);

// One click of the fusion mode: the whole Background back, the object picture at the point
// with the lines of sight over it, and along the bottom edge what the viewer perceives:
// the single fused picture when the marks lie less than 10 columns apart, otherwise one
// half-picture for each eye in the direction that eye sees the object: its mark mirrored
// about the centre column (crossed for nearer objects, uncrossed for farther ones).
// Expects ProjectToRetinas for the same point just before.
void DrawFusionScene(Scene& scene, TPointX objectPoint);
