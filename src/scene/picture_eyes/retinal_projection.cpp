#include "scene/picture_eyes/retinal_projection.h"

#include "scene/eye_model.h"
#include "scene/scene.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kMinusHalfPi = -1.5707963267948966;

std::optional<EyeProjection> projectOneEye(TPointX lens, TPointX fovea, double eyeLength,
                                           TPointX line, TPointX p) {
    const double alpha = AngleAt(lens, fovea, p);
    const double distance = Distance(lens, p);
    if (alpha == kNoAngle || distance == 0.0) {
        return std::nullopt;
    }
    double theta = kPi - alpha;
    const double k = std::sin(kMinusHalfPi - theta) * eyeLength;
    const double t = k / distance;
    EyeProjection eye;
    eye.imageY = RoundNearest(lens.y + (p.y - lens.y) * t);
    eye.imageX = RoundNearest(lens.x + (p.x - lens.x) * t);
    // Only the columns decide the sign, not the side of the slanting axis: an image between
    // the fovea's column and the lens takes the sign of the outer side.
    if (eye.imageX < fovea.x) {
        theta = -theta;
    }
    eye.markX = RoundNearest(line.x + theta * kMarkPixelsPerRadian);
    return eye;
}

void keep(const std::optional<EyeProjection>& eye, TPointX& image, TPointX& mark, int lineY) {
    if (eye) {
        MovePoint(image, eye->imageX, eye->imageY);
        MovePoint(mark, eye->markX, lineY);
    }
}

} // namespace

RetinalProjection ProjectionOf(const Scene& scene, TPointX objectPoint) {
    return {projectOneEye(scene.LeftLens, scene.LeftFovea, scene.LeftEyeLength,
                          scene.LeftProjectionLine, objectPoint),
            projectOneEye(scene.RightLens, scene.RightFovea, scene.RightEyeLength,
                          scene.RightProjectionLine, objectPoint)};
}

RetinalProjection ProjectionAsTaken(const Scene& scene, TPointX objectPoint) {
    if (scene.State == State::NoMode || scene.State == State::StereoReady ||
        scene.State == State::StereoDragging) {
        return {};
    }
    return EyeModelOf(scene).project(scene, objectPoint);
}

void TakenMarks::take(const RetinalProjection& projection) {
    if (projection.left) {
        MovePoint(leftImage, projection.left->imageX, projection.left->imageY);
        leftMarkX = projection.left->markX;
    }
    if (projection.right) {
        MovePoint(rightImage, projection.right->imageX, projection.right->imageY);
        rightMarkX = projection.right->markX;
    }
}

void TakeProjection(Scene& scene, const RetinalProjection& projection) {
    keep(projection.left, scene.LeftRetinaImage, scene.LeftProjectionMark,
         scene.LeftProjectionLine.y);
    keep(projection.right, scene.RightRetinaImage, scene.RightProjectionMark,
         scene.RightProjectionLine.y);
}

void ProjectToRetinas(Scene& scene, TPointX objectPoint) {
    if (scene.State == State::NoMode || scene.State == State::StereoReady ||
        scene.State == State::StereoDragging) {
        return;
    }
    EyeModelOf(scene).takeProjection(scene, objectPoint);
}
