#include "scene/picture_eyes/lines_of_sight.h"

#include "scene/scene.h"

void BeginPointerDrawing(Scene& scene) {
    Canvas& canvas = scene.canvas();
    canvas.SetBrushColor(NamedColor::Black);
    canvas.SetPenWidth(1);
    canvas.SetPenColor(NamedColor::Black);
}

void DrawObjectAndImages(Scene& scene, TPointX objectPoint, const ObjectImages& images) {
    Canvas& canvas = scene.canvas();
    objectPoint.Draw(canvas);
    images.leftImage.Draw(canvas);
    images.rightImage.Draw(canvas);
}

void DrawLinesOfSight(Scene& scene, TPointX objectPoint, const ObjectImages& images) {
    Canvas& canvas = scene.canvas();
    canvas.MoveTo(images.leftImage.x, images.leftImage.y);
    canvas.LineTo(objectPoint.x, objectPoint.y);
    canvas.LineTo(images.rightImage.x, images.rightImage.y);
}
