#pragma once

// A raster canvas with exact pixel rules on a QImage (Format_RGB32), without
// antialiasing, so every figure lands on the same pixels on every system:
//   - rectangles include their left and top edges and exclude right and bottom;
//   - LineTo leaves its end pixel unpainted;
//   - Ellipse(l, t, r, b) stays inside the box l..r-1, t..b-1;
//   - every operation adds the box it touched to the damage rectangle, so the view can
//     repaint exactly what changed.
// The canvas does not own its picture; it keeps its pen, brush and font when it is
// pointed at another picture (the workspace picture is reallocated on every resize).

#include "geometry/geometry.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QtGui/qrgb.h>

namespace NamedColor {
inline constexpr QRgb Black = 0xff000000;
inline constexpr QRgb White = 0xffffffff;
inline constexpr QRgb Red = 0xffff0000;
inline constexpr QRgb Gray = 0xff808080;
inline constexpr QRgb Lime = 0xff00ff00;
inline constexpr QRgb Aqua = 0xff00ffff;
inline constexpr QRgb Blue = 0xff0000ff;
inline constexpr QRgb Green = 0xff008000;
inline constexpr QRgb Silver = 0xffc0c0c0;
} // namespace NamedColor

enum class PenStyle { Solid, DashDot };
enum class BrushStyle { Solid, Clear };
enum class CopyMode {
    Copy, // pixel for pixel
    And,  // bitwise AND of the colour values: white leaves the destination unchanged
};

// The program's 11-pixel sans-serif dialog font, from the closest family this system
// has: the workspace's captions and the windows use it alike.
QFont dialogFont();

// A white picture of the given size in the canvas's pixel format.
QImage makeWhitePicture(int width, int height);

class Canvas {
public:
    explicit Canvas(QImage* picture = nullptr);

    void setPicture(QImage* picture);
    [[nodiscard]] QImage* picture() const { return picture_; }

    [[nodiscard]] QRgb PenColor() const { return penColor_; }
    void SetPenColor(QRgb colour) { penColor_ = colour; }
    [[nodiscard]] int PenWidth() const { return penWidth_; }
    void SetPenWidth(int width) { penWidth_ = width < 1 ? 1 : width; }
    [[nodiscard]] PenStyle penStyle() const { return penStyle_; }
    void SetPenStyle(PenStyle style) { penStyle_ = style; }

    [[nodiscard]] QRgb BrushColor() const { return brushColor_; }
    void SetBrushColor(QRgb colour) { brushColor_ = colour; }
    [[nodiscard]] BrushStyle brushStyle() const { return brushStyle_; }
    void SetBrushStyle(BrushStyle style) { brushStyle_ = style; }

    [[nodiscard]] const QFont& font() const { return font_; }
    void SetFont(const QFont& font) { font_ = font; }
    [[nodiscard]] QRgb FontColor() const { return fontColor_; }
    void SetFontColor(QRgb colour) { fontColor_ = colour; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    [[nodiscard]] QPoint PenPos() const { return penPos_; }

    void Ellipse(int left, int top, int right, int bottom);
    // Counter-clockwise on screen from the ray towards (x3, y3) to the ray towards (x4, y4),
    // along the ellipse of the box; not filled.
    void Arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);

    // Brush only, no outline; swapped edges fill the same span.
    void FillRect(int left, int top, int right, int bottom);
    void FillRect(const TRect& r) { FillRect(r.Left, r.Top, r.Right, r.Bottom); }

    // Top-left of the text at (x, y); with a solid brush it stands on a box of the brush
    // colour. Returns the box it covers.
    QRect TextOut(int x, int y, const QString& text);
    [[nodiscard]] QSize TextExtent(const QString& text) const;

    // Copies source rectangle `from` of `source` into `to` on this canvas; stretches
    // (nearest pixel) when the sizes differ.
    void CopyRect(const TRect& to, const QImage& source, const TRect& from,
                  CopyMode mode = CopyMode::Copy);

    // Draws a picture with transparency at (x, y): pixels with alpha 0 leave the canvas
    // unchanged, all others are copied opaque.
    void DrawMasked(int x, int y, const QImage& picture);

    [[nodiscard]] QRgb Pixel(int x, int y) const;
    void SetPixel(int x, int y, QRgb colour);

    // The union of the boxes touched since the last takeDamage(), clipped to the picture.
    [[nodiscard]] QRect damage() const { return damage_; }
    QRect takeDamage();
    void addDamage(const QRect& box);

private:
    void plot(int x, int y, QRgb colour);
    void stampPen(int x, int y);
    void drawLinePixels(int x0, int y0, int x1, int y1);
    void fillSpan(int y, int x0, int x1, QRgb colour);

    QImage* picture_ = nullptr;
    QRgb penColor_ = NamedColor::Black;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    QRgb brushColor_ = NamedColor::White;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    QFont font_;
    QRgb fontColor_ = NamedColor::Black;
    QPoint penPos_;
    QRect damage_;
};
