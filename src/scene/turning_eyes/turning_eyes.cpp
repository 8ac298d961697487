#include "scene/eye_model.h"

#include "scene/turning_eyes/free_gaze.h"
#include "scene/turning_eyes/free_gaze_figures.h"

#include <cmath>

namespace {

// The model's images of an object point at a workspace position, with their marks in the
// standard marks' columns on the layout's projection lines.
RetinalProjection projectionWith(const FreeGazeLayout& layout, TPointX objectPoint) {
    const FreeGazeProjection seen =
        FreeGazeProjectionOf(layout, QPointF(objectPoint.x, objectPoint.y));
    const auto eye = [](const std::optional<gaze::RetinalImage>& image, QPointF imagePx,
                        TPointX line) -> std::optional<EyeProjection> {
        if (!image) {
            return std::nullopt;
        }
        return EyeProjection{static_cast<int>(std::lround(imagePx.x())),
                             static_cast<int>(std::lround(imagePx.y())),
                             line.x - FreeGazeMarkOffset(image->eccentricity)};
    };
    return {eye(seen.left, seen.leftImagePx, layout.leftLine),
            eye(seen.right, seen.rightImagePx, layout.rightLine)};
}

// The free gaze: reduced eyes in millimetres, turned towards F.
class TurningEyeModel final : public EyeModel {
public:
    void layOutEyes(Scene& scene) const override { DrawFreeGazeEyes(scene); }
    [[nodiscard]] RetinalProjection project(const Scene& scene,
                                            TPointX objectPoint) const override {
        const auto layout = FreeGazeLayoutOf(scene);
        return layout ? projectionWith(*layout, objectPoint) : RetinalProjection{};
    }
    void takeProjection(Scene& scene, TPointX objectPoint) const override {
        if (const auto layout = FreeGazeLayoutOf(scene)) {
            TakeProjection(scene, projectionWith(*layout, objectPoint), layout->leftLine.y,
                           layout->rightLine.y);
        }
    }
    void drawObject(Scene& scene, TPointX objectPoint) const override {
        DrawFreeGazeObject(scene, objectPoint);
    }
    void drawTheoreticalHoropter(Scene& scene) const override {
        DrawFreeGazeTheoreticalHoropter(scene);
    }
    void drawEmpiricalHoropter(Scene& scene) const override {
        DrawFreeGazeEmpiricalHoropter(scene);
    }
    void drawFixationPoint(Scene& scene) const override { DrawFreeGazeFixationPoint(scene); }
    void drawPanumArea(Scene& scene) const override { DrawFreeGazePanumArea(scene); }
};

} // namespace

const EyeModel& TurningEyes() {
    static const TurningEyeModel model;
    return model;
}
