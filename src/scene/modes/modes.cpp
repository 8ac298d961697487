/*
 * Switches the workspace to the horopter, fusion or autostereo mode. Each entry lays the eyes out
 * on white, adds the mode's fixed figures and lines, and captures the result as Background. The
 * capture has to follow all fixed drawing, because the horopter mode's pointer steps erase by
 * copying from Background.
 */
#include "scene/modes/modes.h"

#include "scene/eye_model.h"
#include "scene/scene.h"

namespace {

// Everything before the mode's own drawing: the eyes of `eyes` laid out on a white
// workspace.
void layOutOnWhite(Scene& scene, const EyeModel& eyes) {
    scene.clearWorkspace();
    scene.canvas().SetBrushColor(NamedColor::Black);
    eyes.layOutEyes(scene);
}

void horizontalLine(Canvas& canvas, const TPointX& centre, int halfLength) {
    canvas.MoveTo(centre.x - halfLength, centre.y);
    canvas.LineTo(centre.x + halfLength, centre.y);
}

} // namespace

void EnterHoropterMode(Scene& scene) {
    // The model is chosen by the state being entered, since scene.state holds the previous one
    // until the last line.
    const EyeModel& eyes = EyeModelFor(scene, State::HoropterReady);
    eyes.beginMode(scene, State::HoropterReady);
    layOutOnWhite(scene, eyes);
    eyes.drawBeneathFigures(scene, State::HoropterReady);
    // The old trace dots go when Background is captured anew below, so their list must start empty
    // too.
    scene.Trace.clear();
    if (scene.horopterOptions.projection) {
        Canvas& canvas = scene.canvas();
        // 150 pixels either side: eccentricities from -90 to +90 degrees.
        horizontalLine(canvas, scene.LeftProjectionLine, 150);
        horizontalLine(canvas, scene.RightProjectionLine, 150);
        canvas.SetPenColor(NamedColor::Green);
        // With the picture eyes' lines at H - 40 and H - 20 this runs from H - 50 to H - 10.
        canvas.MoveTo(scene.LeftProjectionLine.x, scene.LeftProjectionLine.y - 10);
        canvas.LineTo(scene.LeftProjectionLine.x, scene.RightProjectionLine.y + 10);
        canvas.SetPenColor(NamedColor::Black);
    }
    scene.captureBackground();
    scene.state = State::HoropterReady;
}

void EnterFusionMode(Scene& scene) {
    const EyeModel& eyes = EyeModelFor(scene, State::FusionReady);
    eyes.beginMode(scene, State::FusionReady);
    layOutOnWhite(scene, eyes);
    eyes.drawBeneathFigures(scene, State::FusionReady);
    scene.captureBackground();
    scene.state = State::FusionReady;
}

void EnterAutostereoMode(Scene& scene) {
    layOutOnWhite(scene, PictureEyes());
    // A workspace 600 pixels high puts the line on row 250.
    scene.AutostereoLineY = scene.height() / 2 - 50;
    horizontalLine(scene.canvas(), TPointX(scene.width() / 2, scene.AutostereoLineY), 200);
    scene.captureBackground();
    scene.state = State::AutostereoReady;
}
