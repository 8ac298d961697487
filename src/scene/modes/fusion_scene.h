#pragma once

#include "geometry/geometry.h"
#include "scene/eye_model.h"

class Scene;

// What the viewer perceives of the object point with its images, as the scene's eye model
// sees it (EyeModel::fusionView).
[[nodiscard]] FusionView FusionViewOf(const Scene& scene, TPointX objectPoint,
                                      const ObjectImages& images);

// One click of the fusion mode: the whole Background back, the object picture at the point
// with the lines of sight over it, and along the bottom edge what the viewer perceives:
// the single fused picture when the marks lie less than 10 columns apart, otherwise one
// half-picture for each eye in the direction that eye sees the object: its mark mirrored
// about the centre column (crossed for nearer objects, uncrossed for farther ones).
// `images` are the point's (ImagesOf).
void DrawFusionScene(Scene& scene, TPointX objectPoint, const ObjectImages& images);
