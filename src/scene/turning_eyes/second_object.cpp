#include "scene/turning_eyes/second_object.h"

#include "scene/picture_eyes/retinal_projection.h"
#include "scene/scene.h"
#include "scene/turning_eyes/free_gaze.h"
#include "scene/turning_eyes/horopter_model.h"

#include <QPainterPath>

#include <cmath>

std::optional<QPointF> SecondObjectOnScreen(const Scene& scene) {
    const std::optional<QPointF> q = scene.freeGaze().secondObjectMm();
    const auto layout = FreeGazeLayoutOf(scene);
    if (!q || !layout) {
        return std::nullopt;
    }
    return layout->mapping.toScreen(*q);
}

QPointF SecondObjectStart(QPointF fixationMm) {
    const double distance = std::hypot(fixationMm.x(), fixationMm.y());
    return distance > 0.0 ? fixationMm * ((distance + 50.0) / distance) : fixationMm;
}

void DrawSecondObject(Scene& scene) {
    const std::optional<QPointF> q = SecondObjectOnScreen(scene);
    // A copy: the layout is handed out by value.
    const std::optional<FreeGazeLayout> kept = FreeGazeLayoutOf(scene);
    if (!q || !kept) {
        return;
    }
    const FreeGazeLayout& layout = *kept;
    const FreeGazeProjection seen = FreeGazeProjectionOf(layout, *q);
    Canvas& canvas = scene.canvas();
    const QRgb pen = canvas.penColor();
    const QRgb brush = canvas.brushColor();
    canvas.SetPenColor(kSecondObjectColour);
    canvas.SetBrushColor(kSecondObjectColour);

    // Its lines of sight from each image through Q, as P's pass the nodal points.
    QPainterPath lines;
    lines.moveTo(seen.left ? seen.leftImagePx : *q);
    lines.lineTo(*q);
    if (seen.right) {
        lines.lineTo(seen.rightImagePx);
    }
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.DrawPath(lines);
    canvas.SetBrushStyle(BrushStyle::Solid);
    canvas.DrawPath(FreeGazeDisc(*q, 4.0), false);
    // To the left and below, clear of F's letter, which stands to the right and above.
    const QString letter = QStringLiteral("Q");
    canvas.SetFontColor(kSecondObjectColour);
    canvas.SetBrushStyle(BrushStyle::Clear);
    const QSize extent = canvas.TextExtent(letter);
    canvas.TextOut(static_cast<int>(std::lround(q->x())) - 6 - extent.width(),
                   static_cast<int>(std::lround(q->y())) + 2, letter);
    canvas.SetFontColor(NamedColor::Black);
    canvas.SetBrushStyle(BrushStyle::Solid);

    // Its marks on the projection lines, on the same scale as P's: the left eye's where its
    // image's corresponding point lies.
    if (scene.horopterOptions.projection && seen.complete()) {
        const double h = scene.freeGaze().heringHillebrand();
        const double leftMark = gaze::correspondingEccentricity(seen.left->eccentricity, h);
        const auto drawMark = [&](TPointX line, double eccentricity, QPointF image) {
            const QPointF mark(line.x - FreeGazeMarkOffset(eccentricity), line.y);
            QPainterPath down;
            down.moveTo(image);
            down.lineTo(mark);
            canvas.SetBrushStyle(BrushStyle::Clear);
            canvas.DrawPath(down);
            canvas.SetBrushStyle(BrushStyle::Solid);
            canvas.DrawPath(FreeGazeDisc(mark, 4.0), false);
        };
        drawMark(layout.leftLine, leftMark, seen.leftImagePx);
        drawMark(layout.rightLine, seen.right->eccentricity, seen.rightImagePx);
    }
    canvas.SetPenColor(pen);
    canvas.SetBrushColor(brush);
}
