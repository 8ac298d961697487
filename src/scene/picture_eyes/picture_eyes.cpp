#include "scene/eye_model.h"

#include "scene/picture_eyes/draw_commands.h"
#include "scene/picture_eyes/eye_layout.h"
#include "scene/picture_eyes/lines_of_sight.h"
#include "scene/scene.h"

namespace {

// The standard look: the eye picture, in workspace pixels.
class PictureEyeModel final : public EyeModel {
public:
    void layOutEyes(Scene& scene) const override { LayoutEyes(scene); }
    [[nodiscard]] RetinalProjection project(const Scene& scene,
                                            TPointX objectPoint) const override {
        return ProjectionOf(scene, objectPoint);
    }
    void takeProjection(Scene& scene, TPointX objectPoint) const override {
        TakeProjection(scene, ProjectionOf(scene, objectPoint), scene.LeftProjectionLine.y,
                       scene.RightProjectionLine.y);
    }
    void drawObject(Scene& scene, TPointX objectPoint) const override {
        DrawObjectAndImages(scene, objectPoint);
        DrawLinesOfSight(scene, objectPoint);
    }
    void drawTheoreticalHoropter(Scene& scene) const override {
        DrawPictureTheoreticalHoropter(scene);
    }
    void drawEmpiricalHoropter(Scene& scene) const override { DrawPictureEmpiricalHoropter(scene); }
    void drawFixationPoint(Scene& scene) const override { DrawPictureFixationPoint(scene); }
    void drawPanumArea(Scene& scene) const override { DrawPicturePanumArea(scene); }
};

} // namespace

const EyeModel& PictureEyes() {
    static const PictureEyeModel model;
    return model;
}
