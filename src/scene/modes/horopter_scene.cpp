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

namespace {

// One projection mark. In the high-contrast view shape tells as well as colour: a filled
// disc where the points correspond, a ring where they do not.
void drawMark(const Scene& scene, Canvas& canvas, const TPointX& mark, bool marksAgree) {
    if (!scene.highContrast()) {
        mark.Draw(canvas);
        return;
    }
    const QRgb colour =
        marksAgree ? HighContrastColor::Corresponding : HighContrastColor::NotCorresponding;
    canvas.SetPenColor(colour);
    canvas.SetBrushColor(colour);
    canvas.SetBrushStyle(marksAgree ? BrushStyle::Solid : BrushStyle::Clear);
    mark.Draw(canvas);
    canvas.SetPenColor(NamedColor::Black);
    canvas.SetBrushStyle(BrushStyle::Solid);
}

// The lines from the retinal images down to their marks, the marks, and the disparity
// bar between them where it is shown.
void drawProjection(const Scene& scene, Canvas& canvas, const ObjectImages& images,
                    bool marksAgree) {
    canvas.SetBrushColor(marksAgree ? NamedColor::Red : NamedColor::Gray);
    canvas.MoveTo(images.rightImage.x, images.rightImage.y);
    canvas.LineTo(images.rightMark.x, images.rightMark.y);
    drawMark(scene, canvas, images.rightMark, marksAgree);
    canvas.MoveTo(images.leftImage.x, images.leftImage.y);
    canvas.LineTo(images.leftMark.x, images.leftMark.y);
    drawMark(scene, canvas, images.leftMark, marksAgree);
    if (!scene.horopterOptions.disparityBar) {
        return;
    }
    // Lime while the point is nearer than where the marks cross, aqua beyond.
    const bool near = images.leftMark.x < images.rightMark.x;
    if (scene.highContrast()) {
        canvas.SetBrushColor(near ? HighContrastColor::NearBar : HighContrastColor::FarBar);
    } else {
        canvas.SetBrushColor(near ? NamedColor::Lime : NamedColor::Aqua);
    }
    canvas.FillRect(images.leftMark.x, images.leftMark.y + 1, images.rightMark.x,
                    images.rightMark.y);
}

// What the next step must erase: the object point, its retinal images and the marks.
TRect drawnArea(const Scene& scene, TPointX objectPoint, const ObjectImages& images) {
    TRect area = IncludePoint(BoundsOf(objectPoint, images.leftImage), images.rightImage);
    if (scene.horopterOptions.projection) {
        area = IncludePoint(IncludePoint(area, images.leftMark), images.rightMark);
    }
    return area;
}

} // namespace

void DrawHoropterScene(Scene& scene, TPointX objectPoint, const ObjectImages& images) {
    Canvas& canvas = scene.canvas();
    BeginPointerDrawing(scene);
    scene.restoreArea(scene.DirtyRect);
    EyeModelOf(scene).drawObject(scene, objectPoint, images);

    // Equal columns are the program's one test of corresponding retinal points.
    const bool marksAgree = images.leftMark.x == images.rightMark.x;
    if (scene.horopterOptions.projection) {
        drawProjection(scene, canvas, images, marksAgree);
    }
    if (scene.horopterOptions.trace && marksAgree) {
        // Into the static scene only: the object point's disc hides it until the next
        // erase copies it out of Background.
        DrawTraceDot(scene, scene.backgroundCanvas(), objectPoint);
        scene.backgroundCanvas().takeDamage();
        scene.Trace.push_back(objectPoint);
    }
    scene.DirtyRect = drawnArea(scene, objectPoint, images);
    canvas.SetBrushColor(NamedColor::White);
}
