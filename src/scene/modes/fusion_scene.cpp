#include "scene/modes/fusion_scene.h"

#include "scene/picture_eyes/lines_of_sight.h"
#include "scene/picture_eyes/retinal_projection.h"
#include "scene/scene.h"
#include "scene/turning_eyes/free_gaze.h"

#include <algorithm>
#include <cmath>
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

FusionView FusionViewOf(const Scene& scene, std::optional<TPointX> objectPoint) {
    const TPointX& left = scene.LeftProjectionMark;
    const TPointX& right = scene.RightProjectionMark;
    FusionView view;
    if (objectPoint && FreeGazeShown(scene)) {
        const auto fusion = FreeGazeFusionAt(scene, QPointF(objectPoint->x, objectPoint->y));
        if (!fusion || fusion->single) {
            return view;
        }
        // Just outside the band the two images lie a fraction of a mark column apart, too
        // close to tell apart: they stand at least kFreeGazeHalfPictureGap apart, about the
        // direction both eyes together see the object in, the left eye's on the right for
        // a crossed disparity.
        view.single = false;
        const double centre = (scene.LeftProjectionLine.x + scene.RightProjectionLine.x) / 2.0 +
                              fusion->eccentricity * kMarkPixelsPerRadian;
        const double apart = std::max(std::abs(fusion->disparity) * kMarkPixelsPerRadian,
                                      static_cast<double>(kFreeGazeHalfPictureGap));
        const double leftOffset = fusion->disparity > 0.0 ? apart / 2.0 : -apart / 2.0;
        view.leftSeen = static_cast<int>(std::lround(centre + leftOffset));
        view.rightSeen = static_cast<int>(std::lround(centre - leftOffset));
        return view;
    }
    if (std::abs(right.x - left.x) < kFusionLimitColumns) {
        return view;
    }
    view.single = false;
    // Each half-picture stands where its eye sees the object, not where the image lies
    // on the retina: the retina's image is inverted, so the direction is the mark turned
    // about the fovea's column. Both eyes see along the same directions from one point
    // between them (Hering's law of identical visual directions), so a nearer object,
    // imaged on both temporal retinas, gives crossed double images, the left eye's on
    // the right, and a farther one uncrossed.
    view.leftSeen = 2 * scene.LeftProjectionLine.x - left.x;
    view.rightSeen = 2 * scene.RightProjectionLine.x - right.x;
    return view;
}

void DrawFusionScene(Scene& scene, TPointX objectPoint) {
    Canvas& canvas = scene.canvas();
    BeginPointerDrawing(scene);

    const TRect whole = scene.backgroundArea();
    canvas.CopyRect(whole, scene.Background, whole);

    // Column 40 and row 63 of the picture fall on the object point.
    const QImage& object = scene.fusionPicture(0);
    const bool freeGaze = FreeGazeShown(scene);
    QPoint place(objectPoint.x - 40, objectPoint.y - 63);
    if (freeGaze) {
        // Far objects stand near the top edge in the free gaze: the picture moves down and
        // aside as far as it must to be seen whole, and still holds the object point.
        const QSize size = object.deviceIndependentSize().toSize();
        place.setX(std::clamp(place.x(), 0, std::max(0, scene.W() - size.width())));
        place.setY(std::clamp(place.y(), 0, std::max(0, scene.H() - size.height())));
    }
    canvas.DrawMasked(place.x(), place.y(), object);
    if (freeGaze) {
        DrawFreeGazeLinesOfSight(scene, objectPoint);
    } else {
        DrawLinesOfSight(scene, objectPoint);
    }

    const TPointX& left = scene.LeftProjectionMark;
    const TPointX& right = scene.RightProjectionMark;
    const int top = scene.H() - 126;
    const FusionView view = FusionViewOf(scene, objectPoint);
    if (freeGaze && !FreeGazeSeesBoth(scene, objectPoint)) {
        // Beside or behind an eye: that eye sees nothing, and no verdict is shown.
    } else if (view.single) {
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
        canvas.DrawMasked(view.leftSeen - 40, top, leftEye);
        canvas.DrawMasked(view.rightSeen - 40, top, rightEye);
        if (scene.Aids.fusionGuides) {
            drawEyeLetters(canvas, view.leftSeen, view.rightSeen, scene.H());
        }
    }

    canvas.SetBrushColor(NamedColor::White);
}
