/*
 * Turns vector paths and single pixels into finished images by painting on an enlarged sample
 * image and shrinking it on output. Every drawing method ends in fill(): strokes are first
 * converted to filled outlines, and the rectangle and pixel helpers pass small rectangles. The
 * offset and clip are state that fill() reads on each call, so they affect only what is drawn
 * after they are set, and later shapes cover earlier ones. The two output methods share averaged()
 * and leave the samples untouched. The path builders at the end supply shapes for fill() and
 * stroke().
 */
#include "canvas.h"

#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <utility>

// Members are initialised in the order of their declaration, so width_ and height_ must stay
// declared before hi_, whose size is computed from them.
Canvas::Canvas(int width, int height, int samples, QColor background, int scale)
    : width_(width * scale), height_(height * scale), samples_(samples), scale_(scale),
      hi_(width_ * samples, height_ * samples, QImage::Format_ARGB32_Premultiplied) {
    if (background.alpha() != 0 && background.alpha() != 255)
        throw std::invalid_argument("canvas background must be opaque or transparent");
    if (scale < 1)
        throw std::invalid_argument("canvas scale must be at least 1");
    // A new QImage holds uninitialised memory, so it has to be filled before anything is drawn.
    hi_.fill(background.alpha() == 0 ? QColor(Qt::transparent) : background);
}

void Canvas::fill(const QPainterPath& path, const QColor& color) {
    if (color.alpha() != 0 && color.alpha() != 255)
        throw std::invalid_argument("canvas colours must be opaque or transparent");
    QPainter painter(&hi_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.scale(samples_ * scale_, samples_ * scale_);
    // The clip already contains the offset, so it must be set before the translation; afterwards
    // the offset would be applied twice.
    if (clipped_)
        painter.setClipPath(clip_);
    painter.translate(offset_);
    // Painting a transparent colour over existing samples normally changes nothing; Source mode
    // overwrites them and so cuts the hole.
    if (color.alpha() == 0)
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillPath(path, color.alpha() == 0 ? QColor(Qt::transparent) : color);
}

void Canvas::stroke(const QPainterPath& path, double width, const QColor& color,
                    Qt::PenCapStyle cap, Qt::PenJoinStyle join) {
    // The width is in pixels of the plain picture and grows with the scale: 1.3 at scale 3 becomes
    // 3.9 result pixels.
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(join);
    stroker.setMiterLimit(4.0);
    QPainterPath outline = stroker.createStroke(path);
    // With the odd-even rule, parts where the outline overlaps itself would cancel out and leave
    // gaps.
    outline.setFillRule(Qt::WindingFill);
    fill(outline, color);
}

void Canvas::rect(double x, double y, double w, double h, const QColor& color) {
    fill(rectPath(x, y, w, h), color);
}

// Paints the whole area in the outline colour, then covers the inside: a 5 x 4 box keeps a 3 x 2
// interior. Both sides must exceed 2 for an interior to remain.
void Canvas::box(double x, double y, double w, double h, const QColor& fillColor,
                 const QColor& outline) {
    rect(x, y, w, h, outline);
    rect(x + 1, y + 1, w - 2, h - 2, fillColor);
}

// Bresenham's line for all directions, both ends included; equal ends give one pixel. From (0, 0)
// to (3, 1) it sets (0, 0), (1, 0), (2, 1) and (3, 1).
void Canvas::pixelLine(int x0, int y0, int x1, int y1, const QColor& color) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        pixel(x0, y0, color);
        if (x0 == x1 && y0 == y1)
            break;
        // Both tests use this one value, taken before err changes, so a single round can step in x
        // and y together.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::pixelDisc(double cx, double cy, double r, const QColor& color) {
    // With r = 1.5 and the centre at (7.5, 7.5) the limit is 3.0625: offsets (0.5, 1.5) give 2.5
    // and are in, (1.5, 1.5) gives 4.5 and is out, leaving a 4 x 4 block without its corners.
    const double limit = (r + 0.25) * (r + 0.25);
    for (int y = static_cast<int>(std::floor(cy - r - 1));
         y <= static_cast<int>(std::ceil(cy + r + 1)); ++y)
        for (int x = static_cast<int>(std::floor(cx - r - 1));
             x <= static_cast<int>(std::ceil(cx + r + 1)); ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= limit)
                pixel(x, y, color);
}

void Canvas::pixelRing(int cx, int cy, int r, const QColor& color) {
    // Midpoint circle, all eight octants.
    int x = r;
    int y = 0;
    int err = 1 - r;
    while (x >= y) {
        for (auto [px, py] :
             {std::pair{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}})
            pixel(cx + px, cy + py, color);
        ++y;
        // A negative err keeps x, otherwise x moves inwards by one. For r = 3 the offsets are (3,
        // 0), (3, 1) and (2, 2) before mirroring.
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
}

// Rows run downwards from y = 0 and may differ in length. If a key occurs twice in the palette,
// the later entry is painted last and wins.
void Canvas::pixelArt(std::initializer_list<const char*> rows,
                      std::initializer_list<std::pair<char, QColor>> palette) {
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; row[x] != '\0'; ++x)
            for (const auto& [key, colour] : palette)
                if (row[x] == key)
                    pixel(x, y, colour);
        ++y;
    }
}

// Replaces any earlier clip instead of intersecting with it; a later setOffset() does not move it.
void Canvas::setClip(const QPainterPath& path) {
    // The clip is kept in final-pixel coordinates including the current offset.
    clip_ = path.translated(offset_);
    clipped_ = true;
}

void Canvas::clearClip() {
    clip_ = QPainterPath();
    clipped_ = false;
}

// Averaging premultiplied values keeps empty samples from tinting the edges, since they add
// neither colour nor alpha.
std::vector<std::uint32_t> Canvas::averaged() const {
    const int n = samples_ * samples_;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            std::uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < samples_; ++sy) {
                const auto* line =
                    reinterpret_cast<const QRgb*>(hi_.constScanLine(y * samples_ + sy));
                for (int sx = 0; sx < samples_; ++sx) {
                    const QRgb p = line[x * samples_ + sx];
                    sum[0] += qAlpha(p);
                    sum[1] += qRed(p);
                    sum[2] += qGreen(p);
                    sum[3] += qBlue(p);
                }
            }
            std::uint32_t v[4];
            for (int i = 0; i < 4; ++i)
                v[i] = (sum[i] + n / 2) / n;
            out[static_cast<std::size_t>(y) * width_ + x] =
                (v[0] << 24) | (v[1] << 16) | (v[2] << 8) | v[3];
        }
    }
    return out;
}

// Only the alpha is forced to 255; the colours stay premultiplied, so areas left transparent come
// out black.
QImage Canvas::toOpaque() const {
    const auto px = averaged();
    QImage img(width_, height_, QImage::Format_RGB32);
    for (int y = 0; y < height_; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width_; ++x)
            line[x] = px[static_cast<std::size_t>(y) * width_ + x] | 0xff000000u;
    }
    return img;
}

QImage Canvas::toTransparent() const {
    const auto px = averaged();
    QImage img(width_, height_, QImage::Format_ARGB32);
    for (int y = 0; y < height_; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t p = px[static_cast<std::size_t>(y) * width_ + x];
            const std::uint32_t a = p >> 24;
            // Without this case the division by a below would be a division by zero.
            if (a == 0) {
                line[x] = 0;
                continue;
            }
            // Undo the premultiplication with rounding, in integers.
            auto un = [a](std::uint32_t c) {
                // For example c = 64 with a = 128 gives (16320 + 64) / 128 = 128, and c = a gives
                // 255.
                return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
            };
            line[x] =
                qRgba(static_cast<int>(un((p >> 16) & 0xff)), static_cast<int>(un((p >> 8) & 0xff)),
                      static_cast<int>(un(p & 0xff)), static_cast<int>(a));
        }
    }
    return img;
}

QPainterPath rectPath(double x, double y, double w, double h) {
    QPainterPath p;
    p.addRect(x, y, w, h);
    return p;
}

// No points give an empty path. The winding rule keeps areas solid where the outline overlaps
// itself in the same direction.
QPainterPath polygonPath(const std::vector<QPointF>& points) {
    QPainterPath p;
    if (points.empty())
        return p;
    p.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        p.lineTo(points[i]);
    p.closeSubpath();
    p.setFillRule(Qt::WindingFill);
    return p;
}

QPainterPath polygonPath(std::initializer_list<QPointF> points) {
    // The explicit vector selects the other overload; passing the list on directly would call this
    // function again.
    return polygonPath(std::vector<QPointF>(points));
}

// Left open, unlike polygonPath(), so that a stroke gets caps at both ends and no closing edge.
QPainterPath polylinePath(const std::vector<QPointF>& points) {
    QPainterPath p;
    if (points.empty())
        return p;
    p.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        p.lineTo(points[i]);
    return p;
}

QPainterPath polylinePath(std::initializer_list<QPointF> points) {
    return polylinePath(std::vector<QPointF>(points));
}

QPainterPath circlePath(QPointF centre, double radius) {
    return ellipsePath(centre, radius, radius);
}

QPainterPath ellipsePath(QPointF centre, double rx, double ry) {
    QPainterPath p;
    p.addEllipse(centre, rx, ry);
    p.setFillRule(Qt::WindingFill);
    return p;
}
