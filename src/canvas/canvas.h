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
//
// Callers always speak in logical pixels. At a scale s (zoom times the display's pixel
// ratio) the picture holds s device pixels per logical pixel, and every figure is drawn
// at that resolution: logical pixel x covers device columns round(x s) .. round((x+1) s)-1,
// pens, dash patterns and fonts grow by s, and the rules above hold for device pixels.
// At scale 1 nothing differs from a plain logical canvas. Damage is in device pixels.
//
// A canvas may also draw into a band: a picture holding only some rows of a taller
// surface, so that a workspace-sized figure can be drawn a few rows at a time.

#include "geometry/geometry.h"

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QString>
#include <QtGui/qrgb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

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

// A picture brought to `scale` device pixels per logical pixel, from the pixel ratio it
// carries, with smooth scaling; the result carries `scale` as its pixel ratio.
QImage scaledPicture(const QImage& picture, double scale);
// The same for a picture drawn through its mask: the mask stays binary.
QImage scaledMaskedPicture(const QImage& picture, double scale);

// The most pixels a picture the program scales for drawing may have (64 MB at 32 bits): a
// picture within the reading limits, at the highest zoom and pixel ratio, could otherwise
// take gigabytes.
inline constexpr qint64 kMaxScaledPixels = 16LL * 1024 * 1024;

// `scale`, lowered for a picture of `size` (logical pixels) that would have more than
// kMaxScaledPixels at it, but never below 1: such a picture is drawn at a lower resolution
// and stretched on the way to the screen.
[[nodiscard]] double boundedScale(QSize size, double scale);

// Which of a picture's finer files (2x, 3x) to try for a scale, best first: the closest one
// at least as fine as the scale, then the other. None at a scale of 1 or less.
std::vector<int> finerPictureFactors(double scale);

class Canvas {
public:
    explicit Canvas(QImage* picture = nullptr);

    void setPicture(QImage* picture);
    [[nodiscard]] QImage* picture() const { return picture_; }
    // `band` holds the device rows top .. top + band height - 1 of a surface of the given
    // device size; figures are clipped to the band but laid out on the whole surface.
    void setBand(QImage* band, int top, QSize surface);

    // Device pixels per logical pixel; 1 unless zoomed or on a high-density display.
    void setScale(double scale);
    [[nodiscard]] double scale() const { return scale_; }
    // The device coordinate of a logical pixel edge.
    [[nodiscard]] int toDevice(int logical) const;
    // The smallest pen width figures are drawn with (a high-contrast view widens them).
    void setMinimumPenWidth(int width);

    [[nodiscard]] QRgb penColor() const { return penColor_; }
    void SetPenColor(QRgb colour) { penColor_ = colour; }
    [[nodiscard]] int penWidth() const { return penWidth_; }
    void SetPenWidth(int width) { penWidth_ = std::max({width, 1, minimumPenWidth_}); }
    [[nodiscard]] PenStyle penStyle() const { return penStyle_; }
    void SetPenStyle(PenStyle style) { penStyle_ = style; }

    [[nodiscard]] QRgb brushColor() const { return brushColor_; }
    void SetBrushColor(QRgb colour) { brushColor_ = colour; }
    [[nodiscard]] BrushStyle brushStyle() const { return brushStyle_; }
    void SetBrushStyle(BrushStyle style) { brushStyle_ = style; }

    [[nodiscard]] const QFont& font() const { return font_; }
    void SetFont(const QFont& font) { font_ = font; }
    void SetFontColor(QRgb colour) { fontColor_ = colour; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);

    void Ellipse(int left, int top, int right, int bottom);
    // Counter-clockwise on screen from the ray towards (x3, y3) to the ray towards (x4, y4),
    // along the ellipse of the box; not filled.
    void Arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);

    // A figure in logical coordinates that may fall between pixels, drawn smooth at the
    // device resolution, so that it looks the same at every zoom and pixel ratio: filled
    // with the brush unless it is clear, outlined with the pen (its width in logical
    // pixels, dash-dot as the pen is) unless `outline` is false. Not for figures whose
    // pixels are compared exactly: antialiasing blends the edges. With CopyMode::And the
    // colours are ANDed into the picture, without antialiasing, so that a figure laid over
    // others leaves their lines standing.
    void DrawPath(const QPainterPath& path, bool outline = true, CopyMode mode = CopyMode::Copy);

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

    // The union of the device boxes touched since the last takeDamage(), clipped to the
    // surface.
    [[nodiscard]] QRect damage() const { return damage_; }
    QRect takeDamage();
    void addDeviceDamage(const QRect& box);

private:
    // The part of a stretched copy that lands on the surface: `visible` within `target`
    // (device pixels), from the rectangle `from` of `source` (its own pixels).
    // The rows of `target` (device pixels) copied or ANDed from `pixels` (RGB32 or ARGB32)
    // at `sourceTopLeft`, where both pixels exist; false where no column of them does.
    bool copyRows(const QImage& pixels, QPoint sourceTopLeft, const QRect& target, CopyMode mode);
    void stretchVisible(const QRect& visible, const QRect& target, const QImage& source,
                        const QRect& from, CopyMode mode);

    // All of these take device coordinates on the surface.
    void plot(int x, int y, QRgb colour);
    void stampPen(int x, int y);
    void drawLinePixels(int x0, int y0, int x1, int y1);
    void fillSpan(int y, int x0, int x1, QRgb colour);
    void fillDeviceRect(const QRect& box, QRgb colour);
    [[nodiscard]] int devicePenWidth() const;
    [[nodiscard]] bool dashOn(std::int64_t devicePixel, double pixelsPerStep) const;
    [[nodiscard]] QFont deviceFont() const;
    [[nodiscard]] int firstRow() const { return bandTop_; }
    [[nodiscard]] int lastRow() const;

    QImage* picture_ = nullptr;
    int bandTop_ = 0;
    QSize surface_;
    double scale_ = 1.0;
    int minimumPenWidth_ = 1;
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
