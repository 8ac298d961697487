#pragma once

// Points and plane geometry in workspace pixels (x right, y down, angles in radians).
// Pure functions over values; the two drawing helpers are templates over the canvas so
// that this layer stays free of any toolkit.

#include <cstdint>

struct TPointX {
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Radius of the marker circle drawn for the point, and the margin by which the point
    // grows a bounding rectangle. The measuring functions ignore it.
    std::int32_t r = 0;

    constexpr TPointX() = default;
    constexpr TPointX(std::int32_t px, std::int32_t py) : x(px), y(py) {}
    constexpr TPointX(std::int32_t px, std::int32_t py, std::int32_t pr) : x(px), y(py), r(pr) {}

    friend constexpr bool operator==(const TPointX&, const TPointX&) = default;

    // The point's circle: outline with the canvas's pen, inside with its brush.
    template <class CanvasT> void Draw(CanvasT& canvas) const {
        canvas.Ellipse(x - r, y - r, x + r, y + r);
    }
};

// Left and top edges belong to the rectangle, right and bottom edges do not.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    [[nodiscard]] constexpr bool isEmpty() const { return Right <= Left || Bottom <= Top; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

// Returned by AngleAt when the vertex coincides with one of the other points: no angle
// exists there. Every real angle lies in 0..pi, so a caller recognises it by its sign.
inline constexpr double kNoAngle = -1.0;

// Returned by Circumradius when no circle passes through the three points (they lie on
// one line or two coincide) or its radius does not fit a pixel coordinate.
inline constexpr std::int32_t kNoCircumradius = -1;

double Distance(TPointX a, TPointX b);

// Angle at vertex a between the rays a->b and a->c, 0..pi; kNoAngle if a == b or a == c.
double AngleAt(TPointX a, TPointX b, TPointX c);

// Halves round towards positive infinity (2.5 -> 3, -2.5 -> -2). Values beyond the
// 32-bit range saturate at its ends and NaN gives 0, so no conversion is ever undefined.
std::int32_t RoundNearest(double v);

// Radius of the circle through a, b and c (law of sines); kNoCircumradius if none.
std::int32_t Circumradius(TPointX a, TPointX b, TPointX c);

// The rectangle grown to cover p's circle; an all-zero rectangle grows from the origin.
TRect IncludePoint(TRect rect, TPointX p);

// The smallest rectangle covering the circles of p and q.
TRect BoundsOf(TPointX p, TPointX q);

// Moves the point, keeping its radius, and returns a copy of the moved point.
TPointX MovePoint(TPointX& point, std::int32_t x, std::int32_t y);

// Fills the n x n square with top-left (x, y) in the given colour without an outline, and
// leaves the canvas's pen and brush colours as they were.
template <class CanvasT, class ColorT>
void FillSquare(CanvasT& canvas, std::int32_t n, ColorT colour, std::int32_t x, std::int32_t y) {
    const auto brush = canvas.brushColor();
    const auto pen = canvas.penColor();
    canvas.SetPenColor(colour);
    canvas.SetBrushColor(colour);
    canvas.FillRect(x, y, x + n, y + n);
    canvas.SetPenColor(pen);
    canvas.SetBrushColor(brush);
}
