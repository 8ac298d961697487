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

// One eye's image and mark moved where its projection puts them, the mark on its line;
// an eye without an image of the point keeps its previous ones.
void placeImageAndMark(const std::optional<EyeProjection>& eye, TPointX& image, TPointX& mark,
                       int lineY) {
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

namespace {

// The projection works in a mode only, and not on the random-dot pair.
bool projects(const Scene& scene) {
    return scene.state != State::NoMode && scene.state != State::StereoReady &&
           scene.state != State::StereoDragging;
}

} // namespace

RetinalProjection ProjectionAsTaken(const Scene& scene, TPointX objectPoint) {
    return projects(scene) ? EyeModelOf(scene).project(scene, objectPoint) : RetinalProjection{};
}

ObjectImages ObjectImages::taking(const RetinalProjection& projection, int leftLineY,
                                  int rightLineY, int imageRadius) const {
    ObjectImages moved = *this;
    placeImageAndMark(projection.left, moved.leftImage, moved.leftMark, leftLineY);
    placeImageAndMark(projection.right, moved.rightImage, moved.rightMark, rightLineY);
    moved.leftImage.r = imageRadius;
    moved.rightImage.r = imageRadius;
    moved.leftMark.r = 5;
    moved.rightMark.r = 5;
    return moved;
}

ObjectImages ImagesOf(const Scene& scene, TPointX objectPoint, const ObjectImages& before) {
    return projects(scene) ? EyeModelOf(scene).imagesOf(scene, objectPoint, before) : before;
}
