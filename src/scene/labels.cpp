#include "scene/labels.h"

#include "scene/scene.h"

void DrawCaption(Scene& scene, const QString& text) {
    Canvas& canvas = scene.canvas();
    canvas.SetBrushColor(NamedColor::White);
    canvas.MoveTo(scene.RightDownPos.x(), scene.RightDownPos.y());
    canvas.LineTo(scene.LabelPos.x(), scene.LabelPos.y());
    canvas.TextOut(scene.LabelPos.x(), scene.LabelPos.y() - 4, text);
}

void DrawCaptionSecondLine(Scene& scene, const QString& text) {
    Canvas& canvas = scene.canvas();
    canvas.SetBrushColor(NamedColor::White);
    canvas.TextOut(scene.LabelPos.x(), scene.LabelPos.y() + 10, text);
}
