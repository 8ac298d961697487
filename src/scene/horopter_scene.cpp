#include "horopter_scene.h"

#include "lines_of_sight.h"
#include "scene.h"

void DrawHoropterScene(Scene& scene, TPointX objectPoint) {
    Canvas& canvas = scene.canvas();
    const HoropterOptions& options = scene.Options;
    BeginPointerDrawing(scene);
    scene.restoreArea(scene.DirtyRect);
    DrawObjectAndImages(scene, objectPoint);
    DrawLinesOfSight(scene, objectPoint);

    // Equal columns are the program's one test of corresponding retinal points.
    const bool marksAgree = scene.LeftProjectionMark.x == scene.RightProjectionMark.x;
    if (options.Projektion1) {
        canvas.SetBrushColor(marksAgree ? NamedColor::Red : NamedColor::Gray);
        canvas.MoveTo(scene.RightRetinaImage.x, scene.RightRetinaImage.y);
        canvas.LineTo(scene.RightProjectionMark.x, scene.RightProjectionMark.y);
        scene.RightProjectionMark.Draw(canvas);
        canvas.MoveTo(scene.LeftRetinaImage.x, scene.LeftRetinaImage.y);
        canvas.LineTo(scene.LeftProjectionMark.x, scene.LeftProjectionMark.y);
        scene.LeftProjectionMark.Draw(canvas);

        if (options.Querdisparation1) {
            // Lime while the point is nearer than where the marks cross, aqua beyond.
            canvas.SetBrushColor(scene.LeftProjectionMark.x < scene.RightProjectionMark.x
                                     ? NamedColor::Lime
                                     : NamedColor::Aqua);
            canvas.FillRect(scene.LeftProjectionMark.x, scene.LeftProjectionMark.y + 1,
                            scene.RightProjectionMark.x, scene.RightProjectionMark.y);
        }
    }

    if (options.Horopter1 && marksAgree) {
        // Into the static scene only: the object point's disc hides it until the next
        // erase copies it out of Background.
        Canvas& background = scene.backgroundCanvas();
        background.SetBrushColor(NamedColor::Blue);
        background.Ellipse(objectPoint.x - 3, objectPoint.y - 3, objectPoint.x + 3,
                           objectPoint.y + 3);
        background.takeDamage();
        scene.Trace.push_back(objectPoint);
    }

    scene.DirtyRect =
        IncludePoint(BoundsOf(objectPoint, scene.LeftRetinaImage), scene.RightRetinaImage);
    if (options.Projektion1) {
        scene.DirtyRect = IncludePoint(IncludePoint(scene.DirtyRect, scene.LeftProjectionMark),
                                       scene.RightProjectionMark);
    }

    canvas.SetBrushColor(NamedColor::White);
}
