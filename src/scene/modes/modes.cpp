#include "scene/modes/modes.h"

#include "scene/eye_model.h"
#include "scene/scene.h"
#include "scene/turning_eyes/free_gaze.h"
#include "scene/turning_eyes/free_gaze_figures.h"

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
    if (scene.Gaze.on) {
        // As in the fusion mode: the free gaze lays the eyes out for their mode.
        scene.State = State::HoropterReady;
    }
    layOutOnWhite(scene, EyeModelOf(scene));
    if (scene.Gaze.on && scene.Gaze.equalDisparityCurves) {
        DrawFreeGazeEqualDisparityCurves(scene);
    }
    scene.Trace.clear();
    if (scene.Options.projection) {
        Canvas& canvas = scene.canvas();
        // 150 pixels either side: eccentricities from -90 to +90 degrees.
        horizontalLine(canvas, scene.LeftProjectionLine, 150);
        horizontalLine(canvas, scene.RightProjectionLine, 150);
        canvas.SetPenColor(NamedColor::Green);
        canvas.MoveTo(scene.LeftProjectionLine.x, scene.LeftProjectionLine.y - 10);
        canvas.LineTo(scene.LeftProjectionLine.x, scene.RightProjectionLine.y + 10);
        canvas.SetPenColor(NamedColor::Black);
    }
    scene.captureBackground();
    scene.State = State::HoropterReady;
}

void EnterFusionMode(Scene& scene) {
    if (scene.Gaze.on) {
        // The free gaze lays the eyes out for the mode they are drawn in; it reads no file,
        // so no error can leave the state changed without the drawing.
        scene.State = State::FusionReady;
    }
    layOutOnWhite(scene, EyeModelOf(scene));
    scene.captureBackground();
    scene.State = State::FusionReady;
}

void EnterAutostereoMode(Scene& scene) {
    layOutOnWhite(scene, PictureEyes());
    scene.AutostereoLineY = scene.H() / 2 - 50;
    horizontalLine(scene.canvas(), TPointX(scene.W() / 2, scene.AutostereoLineY), 200);
    scene.captureBackground();
    scene.State = State::AutostereoReady;
}
