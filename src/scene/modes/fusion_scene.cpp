#include "scene/modes/fusion_scene.h"

#include "scene/picture_eyes/lines_of_sight.h"
#include "scene/scene.h"

#include <algorithm>
#include <cstdlib>

namespace {

// "L" and "R" under the half-pictures, in the strip that the pictures' cloud outline
// leaves clear above the bottom edge, so the finger experiment's "which eye sees which?"
// can be answered by closing one eye. Each letter is centred on its eye's half-picture;
// pictures too close for two letters push them apart around their middle.
void drawEyeLetters(Canvas& canvas, int leftMark, int rightMark, int bottom) {
    const QFont previousFont = canvas.font();
    const BrushStyle previousBrush = canvas.brushStyle();
    QFont font = dialogFont();
    font.setPixelSize(12);
    font.setBold(true);
    canvas.SetFont(font);
    canvas.SetBrushStyle(BrushStyle::Clear);
    const QString letters[2] = {QStringLiteral("L"), QStringLiteral("R")};
    const int gap =
        std::max(canvas.TextExtent(letters[0]).width(), canvas.TextExtent(letters[1]).width()) + 4;
    int centres[2] = {leftMark, rightMark};
    if (std::abs(rightMark - leftMark) < gap) {
        const int middle = (leftMark + rightMark) / 2;
        const int side = rightMark >= leftMark ? 1 : -1;
        centres[0] = middle - side * (gap / 2);
        centres[1] = centres[0] + side * gap;
    }
    for (int i = 0; i < 2; ++i) {
        const QSize extent = canvas.TextExtent(letters[i]);
        canvas.TextOut(centres[i] - extent.width() / 2, bottom - extent.height(), letters[i]);
    }
    canvas.SetBrushStyle(previousBrush);
    canvas.SetFont(previousFont);
}

} // namespace

FusionView FusionViewOf(const Scene& scene, TPointX objectPoint, const ObjectImages& images) {
    return EyeModelOf(scene).fusionView(scene, objectPoint, images);
}

void DrawFusionScene(Scene& scene, TPointX objectPoint, const ObjectImages& images) {
    Canvas& canvas = scene.canvas();
    BeginPointerDrawing(scene);

    const TRect whole = scene.backgroundArea();
    canvas.CopyRect(whole, scene.background(), whole);

    // Column 40 and row 63 of the picture fall on the object point.
    const EyeModel& eyes = EyeModelOf(scene);
    const QImage& object = scene.fusionPicture(0);
    const QPoint place =
        eyes.objectPicturePlace(scene, QPoint(objectPoint.x - 40, objectPoint.y - 63),
                                object.deviceIndependentSize().toSize());
    canvas.DrawMasked(place.x(), place.y(), object);
    eyes.drawLinesOfSight(scene, objectPoint, images);

    const TPointX& left = images.leftMark;
    const TPointX& right = images.rightMark;
    const int top = scene.height() - 126;
    const FusionView view = eyes.fusionView(scene, objectPoint, images);
    if (!eyes.seesWithBothEyes(scene, objectPoint)) {
        // Beside or behind an eye: that eye sees nothing, and no verdict is shown.
    } else if (view.single) {
        canvas.DrawMasked(scene.width() / 2 - 40, top, object);
    } else {
        const QImage& fromLeft = scene.fusionPicture(1);
        const QImage& fromRight = scene.fusionPicture(2);
        const bool bothRight =
            left.x > scene.LeftProjectionLine.x && right.x > scene.RightProjectionLine.x;
        const bool bothLeft =
            left.x < scene.LeftProjectionLine.x && right.x < scene.RightProjectionLine.x;
        const QImage& leftEye = bothRight ? fromRight : fromLeft;
        const QImage& rightEye = bothLeft ? fromLeft : fromRight;
        canvas.DrawMasked(view.leftSeen - 40, top, leftEye);
        canvas.DrawMasked(view.rightSeen - 40, top, rightEye);
        if (scene.stereoAids.fusionGuides) {
            drawEyeLetters(canvas, view.leftSeen, view.rightSeen, scene.height());
        }
    }

    canvas.SetBrushColor(NamedColor::White);
}
