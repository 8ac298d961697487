#include "scene/modes/horopter_scene.h"

#include "scene/eye_model.h"
#include "scene/picture_eyes/lines_of_sight.h"
#include "scene/scene.h"

void DrawTraceDot(const Scene& scene, Canvas& canvas, TPointX at) {
    const bool highContrast = scene.highContrast();
    canvas.SetBrushColor(highContrast ? HighContrastColor::Corresponding : NamedColor::Blue);
    // The wide pen of the high-contrast view would leave the small dot all outline.
    canvas.SetPenColor(highContrast ? HighContrastColor::Corresponding : NamedColor::Black);
    canvas.Ellipse(at.x - 3, at.y - 3, at.x + 3, at.y + 3);
    canvas.SetPenColor(NamedColor::Black);
}

void DrawHoropterScene(Scene& scene, TPointX objectPoint) {
    Canvas& canvas = scene.canvas();
    const HoropterOptions& options = scene.Options;
    BeginPointerDrawing(scene);
    scene.restoreArea(scene.DirtyRect);
    EyeModelOf(scene).drawObject(scene, objectPoint);

    // Equal columns are the program's one test of corresponding retinal points.
    const bool marksAgree = scene.LeftProjectionMark.x == scene.RightProjectionMark.x;
    const bool highContrast = scene.highContrast();
    const auto drawMark = [&](const TPointX& mark) {
        if (!highContrast) {
            mark.Draw(canvas);
            return;
        }
        // Shape as well as colour: a filled disc where the points correspond, a ring where
        // they do not.
        const QRgb colour =
            marksAgree ? HighContrastColor::Corresponding : HighContrastColor::NotCorresponding;
        canvas.SetPenColor(colour);
        canvas.SetBrushColor(colour);
        canvas.SetBrushStyle(marksAgree ? BrushStyle::Solid : BrushStyle::Clear);
        mark.Draw(canvas);
        canvas.SetPenColor(NamedColor::Black);
        canvas.SetBrushStyle(BrushStyle::Solid);
    };
    if (options.projection) {
        canvas.SetBrushColor(marksAgree ? NamedColor::Red : NamedColor::Gray);
        canvas.MoveTo(scene.RightRetinaImage.x, scene.RightRetinaImage.y);
        canvas.LineTo(scene.RightProjectionMark.x, scene.RightProjectionMark.y);
        drawMark(scene.RightProjectionMark);
        canvas.MoveTo(scene.LeftRetinaImage.x, scene.LeftRetinaImage.y);
        canvas.LineTo(scene.LeftProjectionMark.x, scene.LeftProjectionMark.y);
        drawMark(scene.LeftProjectionMark);
        if (options.disparityBar) {
            // Lime while the point is nearer than where the marks cross, aqua beyond.
            const bool near = scene.LeftProjectionMark.x < scene.RightProjectionMark.x;
            if (highContrast) {
                canvas.SetBrushColor(near ? HighContrastColor::NearBar : HighContrastColor::FarBar);
            } else {
                canvas.SetBrushColor(near ? NamedColor::Lime : NamedColor::Aqua);
            }
            canvas.FillRect(scene.LeftProjectionMark.x, scene.LeftProjectionMark.y + 1,
                            scene.RightProjectionMark.x, scene.RightProjectionMark.y);
        }
    }

    if (options.trace && marksAgree) {
        // Into the static scene only: the object point's disc hides it until the next
        // erase copies it out of Background.
        DrawTraceDot(scene, scene.backgroundCanvas(), objectPoint);
        scene.backgroundCanvas().takeDamage();
        scene.Trace.push_back(objectPoint);
    }

    scene.DirtyRect =
        IncludePoint(BoundsOf(objectPoint, scene.LeftRetinaImage), scene.RightRetinaImage);
    if (options.projection) {
        scene.DirtyRect = IncludePoint(IncludePoint(scene.DirtyRect, scene.LeftProjectionMark),
                                       scene.RightProjectionMark);
    }

    canvas.SetBrushColor(NamedColor::White);
}
