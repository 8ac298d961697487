#include "retinal_projection.h"

#include "scene.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kMinusHalfPi = -1.5707963267948966;

void projectOneEye(TPointX lens, TPointX fovea, double eyeLength, TPointX line, TPointX& image,
                   TPointX& mark, TPointX p) {
    const double alpha = AngleAt(lens, fovea, p);
    const double distance = Distance(lens, p);
    if (alpha == kNoAngle || distance == 0.0) {
        return;
    }
    double theta = kPi - alpha;
    const double k = std::sin(kMinusHalfPi - theta) * eyeLength;
    const double t = k / distance;
    const int imageY = RoundNearest(lens.y + (p.y - lens.y) * t);
    const int imageX = RoundNearest(lens.x + (p.x - lens.x) * t);
    MovePoint(image, imageX, imageY);
    // Only the columns decide the sign, not the side of the slanting axis: an image between
    // the fovea's column and the lens takes the sign of the outer side.
    if (imageX < fovea.x) {
        theta = -theta;
    }
    MovePoint(mark, RoundNearest(line.x + theta * kMarkPixelsPerRadian), line.y);
}

} // namespace

void ProjectToRetinas(Scene& scene, TPointX objectPoint) {
    if (scene.State == State::NoMode || scene.State == State::StereoReady ||
        scene.State == State::StereoDragging) {
        return;
    }
    projectOneEye(scene.LeftLens, scene.LeftFovea, scene.LeftEyeLength, scene.LeftProjectionLine,
                  scene.LeftRetinaImage, scene.LeftProjectionMark, objectPoint);
    projectOneEye(scene.RightLens, scene.RightFovea, scene.RightEyeLength,
                  scene.RightProjectionLine, scene.RightRetinaImage, scene.RightProjectionMark,
                  objectPoint);
}
