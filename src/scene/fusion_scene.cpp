#include "fusion_scene.h"

#include "lines_of_sight.h"
#include "scene.h"

#include <cstdlib>

void DrawFusionScene(Scene& scene, TPointX objectPoint) {
    Canvas& canvas = scene.canvas();
    BeginPointerDrawing(scene);

    const TRect whole = scene.backgroundArea();
    canvas.CopyRect(whole, scene.Background, whole);

    // Column 40 and row 63 of the picture fall on the object point.
    const QImage& object = scene.fusionPicture(0);
    canvas.DrawMasked(objectPoint.x - 40, objectPoint.y - 63, object);
    DrawLinesOfSight(scene, objectPoint);

    const TPointX& left = scene.LeftProjectionMark;
    const TPointX& right = scene.RightProjectionMark;
    const int top = scene.H() - 126;
    if (std::abs(right.x - left.x) < kFusionLimitPixels) {
        canvas.DrawMasked(scene.W() / 2 - 40, top, object);
    } else {
        const QImage& fromLeft = scene.fusionPicture(1);
        const QImage& fromRight = scene.fusionPicture(2);
        const bool bothRight =
            left.x > scene.LeftProjectionLine.x && right.x > scene.RightProjectionLine.x;
        const bool bothLeft =
            left.x < scene.LeftProjectionLine.x && right.x < scene.RightProjectionLine.x;
        const QImage& leftEye = bothRight ? fromRight : fromLeft;
        const QImage& rightEye = bothLeft ? fromLeft : fromRight;
        canvas.DrawMasked(left.x - 40, top, leftEye);
        canvas.DrawMasked(right.x - 40, top, rightEye);
    }

    canvas.SetBrushColor(NamedColor::White);
}
