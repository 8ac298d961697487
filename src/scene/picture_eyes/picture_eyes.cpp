#include "scene/eye_model.h"

#include "scene/picture_eyes/draw_commands.h"
#include "scene/picture_eyes/eye_layout.h"
#include "scene/picture_eyes/lens_distances.h"
#include "scene/picture_eyes/lines_of_sight.h"
#include "scene/picture_eyes/picture_measurements.h"
#include "scene/scene.h"

#include <cstdlib>

namespace {

// The retinal images are discs 5 pixels across the half, as the marks.
constexpr int kPictureImageRadius = 5;

// The standard look: the eye picture, in workspace pixels.
class PictureEyeModel final : public EyeModel {
public:
    void layOutEyes(Scene& scene) const override { LayoutEyes(scene); }
    [[nodiscard]] RetinalProjection project(const Scene& scene,
                                            TPointX objectPoint) const override {
        return ProjectionOf(scene, objectPoint);
    }
    [[nodiscard]] ObjectImages imagesOf(const Scene& scene, TPointX objectPoint,
                                        const ObjectImages& before) const override {
        return before.taking(ProjectionOf(scene, objectPoint), scene.LeftProjectionLine.y,
                             scene.RightProjectionLine.y, kPictureImageRadius);
    }
    // Equal columns are the standard look's one test of corresponding retinal points.
    [[nodiscard]] HoropterReading horopterReading(const Scene& /*scene*/, TPointX /*objectPoint*/,
                                                  const ObjectImages& images) const override {
        return {images.leftMark.x == images.rightMark.x, images.leftMark.x < images.rightMark.x,
                std::nullopt};
    }
    // A column of marks is 36′ wide: a drag steps onto it.
    [[nodiscard]] std::optional<TPointX> horopterCrossing(const Scene& /*scene*/, TPointX /*from*/,
                                                          TPointX /*to*/) const override {
        return std::nullopt;
    }
    void drawObject(Scene& scene, TPointX objectPoint, const ObjectImages& images) const override {
        DrawObjectAndImages(scene, objectPoint, images);
        DrawLinesOfSight(scene, objectPoint, images);
    }
    void drawTheoreticalHoropter(Scene& scene) const override {
        DrawPictureTheoreticalHoropter(scene);
    }
    void drawEmpiricalHoropter(Scene& scene) const override { DrawPictureEmpiricalHoropter(scene); }
    void drawFixationPoint(Scene& scene) const override { DrawPictureFixationPoint(scene); }
    void drawPanumArea(Scene& scene) const override { DrawPicturePanumArea(scene); }

    // Found where the picture's visual axes cross, as the draw commands find it.
    [[nodiscard]] std::optional<TPointX> fixationPoint(const Scene& scene) const override {
        return FixationPointOf(scene);
    }
    [[nodiscard]] std::optional<Measurements> measure(const Scene& scene,
                                                      std::optional<TPointX> objectPoint,
                                                      std::optional<TPointX> fixationPoint,
                                                      const PhysicalScale& scale,
                                                      bool withFusion) const override {
        if (!objectPoint) {
            return std::nullopt;
        }
        return Measure(scene, *objectPoint, fixationPoint, scale, withFusion);
    }
    // Through the scale's eye separation: the lenses stand that far apart.
    [[nodiscard]] std::optional<QPointF>
    placeInCentimetres(const Scene& scene, TPointX at, const PhysicalScale& scale) const override {
        if (!measure::layoutPresent(scene)) {
            return std::nullopt;
        }
        const double midX = (scene.LeftLens.x + scene.RightLens.x) / 2.0;
        return QPointF((at.x - midX) * measure::layoutScale(scene, scale) / 10.0,
                       measure::distanceFromLensLine(scene, at, scale));
    }

    // The layout is the same in every mode, and nothing lies beneath the figures.
    void beginMode(Scene& /*scene*/, State /*mode*/) const override {}
    void drawBeneathFigures(Scene& /*scene*/, State /*mode*/) const override {}

    [[nodiscard]] FusionView fusionView(const Scene& scene, TPointX /*objectPoint*/,
                                        const ObjectImages& images) const override {
        const TPointX& left = images.leftMark;
        const TPointX& right = images.rightMark;
        FusionView view;
        if (std::abs(right.x - left.x) < kFusionLimitColumns) {
            return view;
        }
        view.single = false;
        // Each half-picture stands where its eye sees the object, not where the image lies
        // on the retina: the retina's image is inverted, so the direction is the mark
        // turned about the fovea's column. Both eyes see along the same directions from one
        // point between them (Hering's law of identical visual directions), so a nearer
        // object, imaged on both temporal retinas, gives crossed double images, the left
        // eye's on the right, and a farther one uncrossed.
        view.leftSeen = 2 * scene.LeftProjectionLine.x - left.x;
        view.rightSeen = 2 * scene.RightProjectionLine.x - right.x;
        return view;
    }
    // The picture's eyes see the whole workspace, and an object may stand anywhere on it.
    [[nodiscard]] bool seesWithBothEyes(const Scene& /*scene*/,
                                        TPointX /*objectPoint*/) const override {
        return true;
    }
    [[nodiscard]] std::optional<QString> objectRefusal(const Scene& /*scene*/,
                                                       QPoint /*at*/) const override {
        return std::nullopt;
    }
    [[nodiscard]] QPoint objectPicturePlace(const Scene& /*scene*/, QPoint place,
                                            QSize /*size*/) const override {
        return place;
    }
    void drawLinesOfSight(Scene& scene, TPointX objectPoint,
                          const ObjectImages& images) const override {
        DrawLinesOfSight(scene, objectPoint, images);
    }

    // The eye picture is drawn at its own size; the separation enters the panel's numbers.
    [[nodiscard]] bool drawsEyeSeparation() const override { return false; }
    // F is where the eye picture's visual axes cross.
    [[nodiscard]] bool fixationMovable() const override { return false; }
    // The dash-dotted figure is a schematic near F, with no deviation to set.
    [[nodiscard]] bool measuresHoropterWithDeviation() const override { return false; }
    [[nodiscard]] std::optional<QPointF> fixationToTake(const Scene& /*scene*/) const override {
        return std::nullopt;
    }
    // The picture has pixels, not millimetres: a new size lays it out afresh.
    [[nodiscard]] std::optional<gaze::WorkspaceMapping>
    workspaceMapping(const Scene& /*scene*/) const override {
        return std::nullopt;
    }
};

} // namespace

const EyeModel& PictureEyes() {
    static const PictureEyeModel model;
    return model;
}
