#include "scene/picture_eyes/lines_of_sight.h"

#include "scene/scene.h"

void BeginPointerDrawing(Scene& scene) {
    Canvas& canvas = scene.canvas();
    canvas.SetBrushColor(NamedColor::Black);
    canvas.SetPenWidth(1);
    canvas.SetPenColor(NamedColor::Black);
}

void DrawObjectAndImages(Scene& scene, TPointX objectPoint) {
    Canvas& canvas = scene.canvas();
    objectPoint.Draw(canvas);
    scene.LeftRetinaImage.Draw(canvas);
    scene.RightRetinaImage.Draw(canvas);
}

void DrawLinesOfSight(Scene& scene, TPointX objectPoint) {
    Canvas& canvas = scene.canvas();
    canvas.MoveTo(scene.LeftRetinaImage.x, scene.LeftRetinaImage.y);
    canvas.LineTo(objectPoint.x, objectPoint.y);
    canvas.LineTo(scene.RightRetinaImage.x, scene.RightRetinaImage.y);
}
