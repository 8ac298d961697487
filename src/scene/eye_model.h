#pragma once

// The two ways Duocula draws the eyes, behind one interface. The picture eyes are the
// standard look: the eye picture laid out in workspace pixels, lines through the lens
// centres, marks in whole columns (scene/picture_eyes). The turning eyes are the free
// gaze: reduced eyes in millimetres turned towards a fixation point the lecturer places,
// lines through the nodal points (scene/turning_eyes). The modes, the figures, the
// projection, the interaction's handling of F and the panel's numbers ask EyeModelOf
// which one the scene is drawn with, and call it.

#include "geometry/geometry.h"
#include "scene/measurements.h"
#include "scene/physical_scale.h"
#include "scene/picture_eyes/retinal_projection.h"
#include "scene/state.h"
#include "scene/turning_eyes/gaze_model.h"

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>

#include <optional>

class Scene;

// What the viewer perceives of an object point in the fusion mode: one fused picture, or
// each eye's half-picture centred on the column where that eye sees the object.
struct FusionView {
    bool single = true;
    int leftSeen = 0;
    int rightSeen = 0;
};

// Where an object point stands against the horopter: on it (its marks red, a trace dot,
// no bar), or nearer (crossed, the near bar's colour) or farther; with the disparity in
// arcminutes where the model measures it exactly, for the bar to show it magnified.
struct HoropterReading {
    bool onHoropter = false;
    bool crossed = false;
    std::optional<double> disparityArcmin;
};

class EyeModel {
public:
    EyeModel() = default;
    EyeModel(const EyeModel&) = delete;
    EyeModel& operator=(const EyeModel&) = delete;
    EyeModel(EyeModel&&) = delete;
    EyeModel& operator=(EyeModel&&) = delete;
    virtual ~EyeModel() = default;

    // Mode entry: the eyes laid out for the workspace and drawn on it, the scene's key
    // points (lenses, foveae, projection lines) set from the layout.
    virtual void layOutEyes(Scene& scene) const = 0;

    // Both eyes' images of an object point and their marks, as a value; an eye that has
    // no image of it has none. The scene stays as it is.
    [[nodiscard]] virtual RetinalProjection project(const Scene& scene,
                                                    TPointX objectPoint) const = 0;
    // The same projection as the images and marks that are drawn, in the model's sizes;
    // an eye without an image keeps those of `before`.
    [[nodiscard]] virtual ObjectImages imagesOf(const Scene& scene, TPointX objectPoint,
                                                const ObjectImages& before) const = 0;

    // Whether the object point with its images lies on the horopter, by the model's rule.
    [[nodiscard]] virtual HoropterReading horopterReading(const Scene& scene, TPointX objectPoint,
                                                          const ObjectImages& images) const = 0;

    // Where a drag step from `from` to `to` crossed the horopter without stopping on it, for
    // the trace to leave a dot there; none where it did not, or where the model's test of
    // corresponding points is coarse enough for every crossing to stop on it.
    [[nodiscard]] virtual std::optional<TPointX> horopterCrossing(const Scene& scene, TPointX from,
                                                                  TPointX to) const = 0;

    // The object point and its lines of sight to both retinas, on the workspace; `images`
    // are the point's, from imagesOf.
    virtual void drawObject(Scene& scene, TPointX objectPoint,
                            const ObjectImages& images) const = 0;

    // The four figures of the theory, laid into Background and shown on the workspace.
    virtual void drawTheoreticalHoropter(Scene& scene) const = 0;
    virtual void drawEmpiricalHoropter(Scene& scene) const = 0;
    virtual void drawFixationPoint(Scene& scene) const = 0;
    virtual void drawPanumArea(Scene& scene) const = 0;

    // F on the workspace, where the eyes are laid out.
    [[nodiscard]] virtual std::optional<TPointX> fixationPoint(const Scene& scene) const = 0;
    // The panel's numbers for the object point, if there is one, against `fixationPoint`
    // as the same model found it; none where the model has nothing to show. `withFusion`
    // adds the fusion verdict.
    [[nodiscard]] virtual std::optional<Measurements> measure(const Scene& scene,
                                                              std::optional<TPointX> objectPoint,
                                                              std::optional<TPointX> fixationPoint,
                                                              const PhysicalScale& scale,
                                                              bool withFusion) const = 0;
    // A workspace position in centimetres, across from the midpoint between the eyes and
    // ahead of the line through them; none without a layout.
    [[nodiscard]] virtual std::optional<QPointF>
    placeInCentimetres(const Scene& scene, TPointX at, const PhysicalScale& scale) const = 0;

    // Entering the horopter's or the fusion mode, `mode`: what the model must know of the
    // mode before its eyes are laid out, and what it draws on the fresh layout beneath
    // the figures.
    virtual void beginMode(Scene& scene, State mode) const = 0;
    virtual void drawBeneathFigures(Scene& scene, State mode) const = 0;

    // The fusion mode. Where the viewer sees the object point's half-pictures, or that it
    // is seen singly; `images` are the point's.
    [[nodiscard]] virtual FusionView fusionView(const Scene& scene, TPointX objectPoint,
                                                const ObjectImages& images) const = 0;
    // Whether both eyes see the object point, so that there is anything to fuse.
    [[nodiscard]] virtual bool seesWithBothEyes(const Scene& scene, TPointX objectPoint) const = 0;
    // Why no object can stand at `at`, to be told to the lecturer; none where it can.
    [[nodiscard]] virtual std::optional<QString> objectRefusal(const Scene& scene,
                                                               QPoint at) const = 0;
    // Where the object's picture of `size`, placed at `place`, is drawn.
    [[nodiscard]] virtual QPoint objectPicturePlace(const Scene& scene, QPoint place,
                                                    QSize size) const = 0;
    // The lines of sight alone, for an object that is drawn as a picture.
    virtual void drawLinesOfSight(Scene& scene, TPointX objectPoint,
                                  const ObjectImages& images) const = 0;

    // Whether the model draws the measured horopter from a deviation H the lecturer sets,
    // with its fusion target and its curves of equal disparity, for the panel to offer.
    [[nodiscard]] virtual bool measuresHoropterWithDeviation() const = 0;
    // Whether the eyes are drawn the viewer's eye separation apart, so that a new one must
    // be drawn anew.
    [[nodiscard]] virtual bool drawsEyeSeparation() const = 0;
    // Whether the lecturer may move F, with the keys, the wheel or the pointer.
    [[nodiscard]] virtual bool fixationMovable() const = 0;
    // Where F stands on the workspace for the pointer to take; none where it cannot be
    // moved or the eyes are not laid out.
    [[nodiscard]] virtual std::optional<QPointF> fixationToTake(const Scene& scene) const = 0;
    // How workspace positions map to the model's millimetres, where the model has them: a
    // new workspace size then keeps the objects where they stand in the world.
    [[nodiscard]] virtual std::optional<gaze::WorkspaceMapping>
    workspaceMapping(const Scene& scene) const = 0;
};

// The model `mode` is drawn with: the turning eyes where the free gaze is on and the mode
// is the horopter's or the fusion mode's, the picture eyes otherwise. The one place that
// decides between them.
[[nodiscard]] const EyeModel& EyeModelFor(const Scene& scene, State mode);
// The model of the scene's own mode.
[[nodiscard]] const EyeModel& EyeModelOf(const Scene& scene);

// Each model on its own, for what must use one of them whatever the scene says.
[[nodiscard]] const EyeModel& PictureEyes();
[[nodiscard]] const EyeModel& TurningEyes();
