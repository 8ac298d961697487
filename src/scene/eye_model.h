#pragma once

// The two ways Duocula draws the eyes, behind one interface. The picture eyes are the
// standard look: the eye picture laid out in workspace pixels, lines through the lens
// centres, marks in whole columns (scene/picture_eyes). The turning eyes are the free
// gaze: reduced eyes in millimetres turned towards a fixation point the lecturer places,
// lines through the nodal points (scene/turning_eyes). A mode's drawing, the figures and
// the projection ask EyeModelOf which one the scene is drawn with, and call it.

#include "geometry/geometry.h"
#include "scene/picture_eyes/retinal_projection.h"

class Scene;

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
    // The same projection taken into the scene's images and marks, as the drawing of the
    // object point reads them; an eye without an image keeps its previous ones.
    virtual void takeProjection(Scene& scene, TPointX objectPoint) const = 0;

    // The object point and its lines of sight to both retinas, on the workspace.
    virtual void drawObject(Scene& scene, TPointX objectPoint) const = 0;

    // The four figures of the theory, laid into Background and shown on the workspace.
    virtual void drawTheoreticalHoropter(Scene& scene) const = 0;
    virtual void drawEmpiricalHoropter(Scene& scene) const = 0;
    virtual void drawFixationPoint(Scene& scene) const = 0;
    virtual void drawPanumArea(Scene& scene) const = 0;
};

// The model the scene's mode is drawn with: the turning eyes where the free gaze is on
// and the mode is the horopter's or the fusion mode's, the picture eyes otherwise. The
// one place that decides between them.
[[nodiscard]] const EyeModel& EyeModelOf(const Scene& scene);

// Each model on its own, for what must use one of them whatever the scene says.
[[nodiscard]] const EyeModel& PictureEyes();
[[nodiscard]] const EyeModel& TurningEyes();
