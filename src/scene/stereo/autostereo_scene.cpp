#include "scene/stereo/autostereo_scene.h"

#include "scene/picture_eyes/lines_of_sight.h"
#include "scene/scene.h"

#include <cmath>

int PicturePlaneCrossing(TPointX lens, TPointX p, int lineY) {
    const TPointX above(lens.x, p.y);
    const double alpha = AngleAt(lens, p, above);
    if (alpha == kNoAngle) {
        return lens.x; // p is on the lens's column and row: straight ahead
    }
    const int d = lens.y - lineY;
    const double h = d / std::cos(alpha);
    const int s = RoundNearest(std::sqrt(h * h - d * d));
    return lens.x > p.x ? lens.x - s : lens.x + s;
}

void DrawAutostereoScene(Scene& scene, TPointX objectPoint, const ObjectImages& images) {
    Canvas& canvas = scene.canvas();
    BeginPointerDrawing(scene);
    scene.restoreArea(scene.DirtyRect);
    DrawObjectAndImages(scene, objectPoint, images);
    DrawLinesOfSight(scene, objectPoint, images);

    if (objectPoint.y < scene.AutostereoLineY) {
        const int lineY = scene.AutostereoLineY;
        for (const TPointX& lens : {scene.LeftLens, scene.RightLens}) {
            const int column = PicturePlaneCrossing(lens, objectPoint, lineY);
            canvas.Ellipse(column - 3, lineY - 3, column + 3, lineY + 3);
        }
    }

    // Each dot lies on its line of sight between the lens and the point, so inside this.
    scene.DirtyRect = IncludePoint(BoundsOf(objectPoint, images.leftImage), images.rightImage);
    canvas.SetBrushColor(NamedColor::White);
}
