#include "scene/modes/horopter_scene.h"

#include "scene/eye_model.h"
#include "scene/picture_eyes/lines_of_sight.h"
#include "scene/scene.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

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

// The bar's colour: lime while the point is nearer than the horopter, aqua beyond.
void setBarColour(const Scene& scene, Canvas& canvas, bool near) {
    if (scene.highContrast()) {
        canvas.SetBrushColor(near ? HighContrastColor::NearBar : HighContrastColor::FarBar);
    } else {
        canvas.SetBrushColor(near ? NamedColor::Lime : NamedColor::Aqua);
    }
}

// An exactly measured disparity is far finer than the marks' columns (a column is 36′):
// its bar is magnified, centred between the marks in the band between the two projection
// lines, with a tick at every division and the division's size written beneath. The
// scale shrinks with the disparity so that the bar stays near the middle: 4 pixels to a
// minute of arc up to 50′ (ticks every 1′), 1 pixel up to 200′ (every 10′), a quarter of
// a pixel beyond (every 1°), no longer than 200 pixels. Returns what it covered.
struct BarScale {
    double pixelsPerArcmin;
    double division; // arcminutes between ticks
};

BarScale barScale(double arcmin) {
    const double size = std::abs(arcmin);
    return size <= 50.0    ? BarScale{4.0, 1.0}
           : size <= 200.0 ? BarScale{1.0, 10.0}
                           : BarScale{0.25, 60.0};
}

constexpr double kLongestBar = 200.0;

TRect drawMagnifiedBar(const Scene& scene, Canvas& canvas, const ObjectImages& images,
                       double arcmin, bool near) {
    const int top = images.leftMark.y + 1;
    const int bottom = images.rightMark.y;
    const int centre = (images.leftMark.x + images.rightMark.x) / 2;
    const BarScale scale = barScale(arcmin);
    const double length = std::min(std::abs(arcmin) * scale.pixelsPerArcmin, kLongestBar);
    const double division = scale.division;
    const int half = static_cast<int>(std::lround(length / 2.0));
    const int left = std::max(centre - half, 0);
    const int right = std::min(centre + std::max(half, 1), scene.width());
    setBarColour(scene, canvas, near);
    canvas.FillRect(left, top, right, bottom);
    const double step = division * scale.pixelsPerArcmin;
    for (int tick = 1; centre - half + tick * step < centre + half - 0.5; ++tick) {
        const int column = static_cast<int>(std::lround(centre - half + tick * step));
        if (column > left && column < right) {
            canvas.MoveTo(column, bottom - 4);
            canvas.LineTo(column, bottom);
        }
    }
    const QString label =
        division == 60.0
            ? QCoreApplication::translate("HoropterScene", "1 Teilstrich = 1°")
            : QCoreApplication::translate("HoropterScene", "1 Teilstrich = %1′").arg(division);
    const QFont previousFont = canvas.font();
    const BrushStyle previousBrush = canvas.brushStyle();
    QFont font = dialogFont();
    font.setPixelSize(10);
    canvas.SetFont(font);
    canvas.SetBrushStyle(BrushStyle::Clear);
    const QSize extent = canvas.TextExtent(label);
    const int labelLeft =
        std::clamp(centre - extent.width() / 2, 0, std::max(scene.width() - extent.width(), 0));
    // Beneath the right eye's mark, which stands on the lower line.
    const int labelTop = bottom + images.rightMark.r + 1;
    canvas.TextOut(labelLeft, labelTop, label);
    canvas.SetBrushStyle(previousBrush);
    canvas.SetFont(previousFont);
    return TRect{std::min(left, labelLeft), top, std::max(right, labelLeft + extent.width()),
                 labelTop + extent.height()};
}

// The lines from the retinal images down to their marks, the marks, and the disparity
// bar between them where it is shown; what the bar covered where it is magnified.
TRect drawProjection(const Scene& scene, Canvas& canvas, const ObjectImages& images,
                     const HoropterReading& reading) {
    const bool marksAgree = reading.onHoropter;
    canvas.SetBrushColor(marksAgree ? NamedColor::Red : NamedColor::Gray);
    canvas.MoveTo(images.rightImage.x, images.rightImage.y);
    canvas.LineTo(images.rightMark.x, images.rightMark.y);
    drawMark(scene, canvas, images.rightMark, marksAgree);
    canvas.MoveTo(images.leftImage.x, images.leftImage.y);
    canvas.LineTo(images.leftMark.x, images.leftMark.y);
    drawMark(scene, canvas, images.leftMark, marksAgree);
    if (!scene.horopterOptions.disparityBar) {
        return {};
    }
    if (reading.disparityArcmin) {
        return reading.onHoropter ? TRect{}
                                  : drawMagnifiedBar(scene, canvas, images,
                                                     *reading.disparityArcmin, reading.crossed);
    }
    setBarColour(scene, canvas, reading.crossed);
    canvas.FillRect(images.leftMark.x, images.leftMark.y + 1, images.rightMark.x,
                    images.rightMark.y);
    return {};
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

    const HoropterReading reading = EyeModelOf(scene).horopterReading(scene, objectPoint, images);
    TRect bar;
    if (scene.horopterOptions.projection) {
        bar = drawProjection(scene, canvas, images, reading);
    }
    if (scene.horopterOptions.trace && reading.onHoropter) {
        // Into the static scene only: the object point's disc hides it until the next
        // erase copies it out of Background.
        DrawTraceDot(scene, scene.backgroundCanvas(), objectPoint);
        scene.backgroundCanvas().takeDamage();
        scene.Trace.push_back(objectPoint);
    }
    scene.DirtyRect = drawnArea(scene, objectPoint, images);
    if (!bar.isEmpty()) {
        // The rectangles' right and bottom edges are exclusive, as the fill's.
        scene.DirtyRect =
            TRect{std::min(scene.DirtyRect.Left, bar.Left), std::min(scene.DirtyRect.Top, bar.Top),
                  std::max(scene.DirtyRect.Right, bar.Right),
                  std::max(scene.DirtyRect.Bottom, bar.Bottom)};
    }
    canvas.SetBrushColor(NamedColor::White);
}
