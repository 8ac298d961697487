#pragma once

#include "geometry/geometry.h"

#include <optional>

class Scene;

// 300/pi pixels per radian: a right angle off the axis lies 150 pixels from the centre of
// the projection line.
inline constexpr double kMarkPixelsPerRadian = 95.4929658551372;
// Projection marks closer than this many columns (6 degrees of eccentricity) fuse into
// one picture.
inline constexpr int kFusionLimitColumns = 10;

// What one eye makes of an object point: the image on the retina circle and the column of
// the mark on the eye's projection line, the angle off the optical axis rounded to whole
// pixels (negative where the image lies left of the fovea's column).
struct EyeProjection {
    int imageX = 0;
    int imageY = 0;
    int markX = 0;
};

// Both eyes' projections of a point, left first; an eye the point lies on has none.
struct RetinalProjection {
    std::optional<EyeProjection> left;
    std::optional<EyeProjection> right;
};

// The picture eyes' projection of the object point, in every state.
[[nodiscard]] RetinalProjection ProjectionOf(const Scene& scene, TPointX objectPoint);

// The projection the scene's eye model draws: none without a mode or in the random-dot
// stereogram states, the turning eyes' in the free gaze, ProjectionOf otherwise.
[[nodiscard]] RetinalProjection ProjectionAsTaken(const Scene& scene, TPointX objectPoint);

// What is drawn of an object point: both retinal images and both projection marks, left
// first, as a value. A new projection moves them; an eye without an image of the point
// keeps the ones it had, so a drag across a lens shows that eye's last image. Marks lie
// on the rows of the projection lines.
struct ObjectImages {
    TPointX leftImage;
    TPointX rightImage;
    TPointX leftMark;
    TPointX rightMark;

    // These images moved by `projection`, the marks on the rows given, every point of the
    // model's sizes: images `imageRadius` across the half, marks 5.
    [[nodiscard]] ObjectImages taking(const RetinalProjection& projection, int leftLineY,
                                      int rightLineY, int imageRadius) const;
    [[nodiscard]] int marksApart() const { return rightMark.x - leftMark.x; }
    friend bool operator==(const ObjectImages&, const ObjectImages&) = default;
};

// The images of an object point as the scene's eye model draws them, starting from
// `before`: `before` itself without a mode or in the random-dot stereogram states, where
// nothing is projected. An object point exactly on a lens has no direction from it; that
// eye keeps its images from `before`. The scene stays as it is.
[[nodiscard]] ObjectImages ImagesOf(const Scene& scene, TPointX objectPoint,
                                    const ObjectImages& before = {});
