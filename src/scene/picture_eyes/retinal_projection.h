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

// The projection of the object point as ProjectToRetinas would draw it, in every state,
// leaving the scene as it is.
[[nodiscard]] RetinalProjection ProjectionOf(const Scene& scene, TPointX objectPoint);

// The projection as ProjectToRetinas takes it into the scene, as a value: none without a
// mode or in the random-dot stereogram states, the model's in the free gaze, ProjectionOf
// otherwise.
[[nodiscard]] RetinalProjection ProjectionAsTaken(const Scene& scene, TPointX objectPoint);

// What a scan of object points leaves in the scene's marks and images when each point is
// taken by ProjectToRetinas: an eye without a projection keeps the one before. A scan
// starts from the scene's images and with both marks in column 0.
struct TakenMarks {
    TPointX leftImage;
    TPointX rightImage;
    TPointX leftMark;
    TPointX rightMark;

    [[nodiscard]] static TakenMarks startingFrom(const Scene& scene);
    void take(const RetinalProjection& projection);
    [[nodiscard]] int marksApart() const { return rightMark.x - leftMark.x; }
};

// A projection taken into the scene's images and marks, the marks on the rows of the
// projection lines; an eye without one keeps its previous ones.
void TakeProjection(Scene& scene, const RetinalProjection& projection, int leftLineY,
                    int rightLineY);

// The optical model: for each eye, left first, the image of the object point on the
// retina circle (the circle with the lens-fovea segment as diameter) and the mark of its
// angle off the optical axis on the eye's projection line. Computes nothing without a
// mode or in the random-dot stereogram states. An object point exactly on a lens has no
// direction from it; that eye keeps its previous results.
void ProjectToRetinas(Scene& scene, TPointX objectPoint);
