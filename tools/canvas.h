#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

// A drawing surface that renders at `samples` times the final resolution
// with antialiasing switched off and opaque colours only, then averages the
// sample blocks down with plain integer arithmetic. Qt's own antialiasing and
// alpha blending use CPU-specific code paths; going this way keeps the
// written files identical from machine to machine, which the byte comparison
// of the generated assets relies on.
//
// `scale` draws the same picture for a display with that many device pixels
// per pixel: all coordinates stay in the pixels of the plain picture, the
// result is `scale` times as wide and high, and lines and edges come out at
// the finer resolution. The pixel-grid helpers below cover whole blocks of
// scale x scale then.
class Canvas {
public:
    Canvas(int width, int height, int samples, QColor background, int scale = 1);

    // Shifts everything drawn afterwards; the eye picture uses (0.5, 0.5) so
    // that integer coordinates name pixel centres.
    void setOffset(QPointF offset) { offset_ = offset; }

    // `color` must be fully opaque, or fully transparent to punch a hole.
    void fill(const QPainterPath& path, const QColor& color);
    void stroke(const QPainterPath& path, double width, const QColor& color,
                Qt::PenCapStyle cap = Qt::RoundCap, Qt::PenJoinStyle join = Qt::RoundJoin);

    // Pixel-grid helpers for the small icons: integer rectangles cover whole
    // pixels exactly.
    void rect(double x, double y, double w, double h, const QColor& color);
    // Filled rectangle with a one-pixel outline drawn inside its bounds.
    void box(double x, double y, double w, double h, const QColor& fill, const QColor& outline);

    // Hard-edged pixel drawing for the 16 pixel pictures, where smooth
    // edges would only blur shapes a few pixels across. Coordinates are
    // pixel indices.
    void pixel(int x, int y, const QColor& color) { rect(x, y, 1, 1, color); }
    void pixelLine(int x0, int y0, int x1, int y1, const QColor& color);
    // Pixels whose centre lies within r (+ a quarter pixel, which rounds
    // small discs nicely) of the centre; cx, cy may be half-integers.
    void pixelDisc(double cx, double cy, double r, const QColor& color);
    // One-pixel ring round an integer centre.
    void pixelRing(int cx, int cy, int r, const QColor& color);

    // Hand-placed pixels for shapes too small to draw geometrically: each
    // character of `rows` is looked up in `palette`; unknown ones stay as
    // they are.
    void pixelArt(std::initializer_list<const char*> rows,
                  std::initializer_list<std::pair<char, QColor>> palette);

    void setClip(const QPainterPath& path);
    void clearClip();

    // Both width * scale by height * scale.
    QImage toOpaque() const;      // Format_RGB32
    QImage toTransparent() const; // Format_ARGB32, straight alpha

private:
    std::vector<std::uint32_t> averaged() const; // premultiplied ARGB per pixel

    int width_; // of the result, in its own pixels
    int height_;
    int samples_;
    int scale_;
    QPointF offset_{0.0, 0.0};
    QImage hi_;
    QPainterPath clip_;
    bool clipped_ = false;
};

// Path construction helpers, all in final-pixel coordinates.
QPainterPath rectPath(double x, double y, double w, double h);
QPainterPath polygonPath(std::initializer_list<QPointF> points);
QPainterPath polygonPath(const std::vector<QPointF>& points);
QPainterPath polylinePath(std::initializer_list<QPointF> points);
QPainterPath polylinePath(const std::vector<QPointF>& points);
QPainterPath circlePath(QPointF centre, double radius);
QPainterPath ellipsePath(QPointF centre, double rx, double ry);

// Small linear congruential generator: the random patterns must come out the
// same on every run and every platform, which std::rand and the standard
// distributions do not promise.
class Lcg {
public:
    explicit Lcg(std::uint64_t seed) : state_(seed) {}
    std::uint32_t next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state_ >> 33);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

private:
    std::uint64_t state_;
};
