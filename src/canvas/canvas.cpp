#include "canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// Dash-dot of a thin pen, in pixels along the line: a dash, a gap, a dot, a gap.
constexpr int kDashDotPeriod = 24;
// Phases 0 to 8 are the dash and 15 to 17 the dot: index 40 has phase 16 and is painted, index 20
// is not. The index must not be negative, since a negative remainder would count as part of the
// dash.
bool dashDotOn(std::int64_t index) {
    const auto phase = static_cast<int>(index % kDashDotPeriod);
    return phase < 9 || (phase >= 15 && phase < 18);
}

// floor(a / n) for n > 0, also for negative a.
std::int64_t floorDiv(std::int64_t a, std::int64_t n) {
    // C++ division rounds towards zero, so a negative quotient with a remainder is one too high:
    // -3 / 2 gives -1 and is corrected to -2.
    std::int64_t q = a / n;
    if ((a % n != 0) && (a < 0)) {
        --q;
    }
    return q;
}

// The pixel spans of an ellipse that fills the box l..r-1, t..b-1: a pixel belongs to it
// when its centre lies inside the ellipse through the box's outer pixel edges.
class EllipseSpans {
public:
    // The half pixel puts the centre in pixel-centre coordinates: a box from 0 to 4 has radius 2
    // and centre 1.5, midway between its pixels 0 and 3. The box must be at least one pixel high,
    // because row divides by ry_.
    EllipseSpans(int left, int top, int right, int bottom)
        : left_(left), top_(top), right_(right), bottom_(bottom), rx_((right - left) / 2.0),
          ry_((bottom - top) / 2.0), cx_(left + rx_ - 0.5), cy_(top + ry_ - 0.5) {}

    // Columns [first, last] of row y; first > last when the row is empty.
    [[nodiscard]] std::pair<int, int> row(int y) const {
        if (y < top_ || y >= bottom_) {
            return {1, 0};
        }
        // Solves the ellipse equation for the half width at this row. In a box of 4 by 4 at the
        // origin, row 0 has dy = -0.75 and half about 1.32, which gives columns 1 to 2; row 1
        // gives columns 0 to 3.
        const double dy = (y - cy_) / ry_;
        const double t = 1.0 - dy * dy;
        if (t < 0.0) {
            return {1, 0};
        }
        const double half = rx_ * std::sqrt(t);
        // The tiny margin keeps a pixel whose centre lies exactly on the edge, which rounding in
        // the square root could otherwise drop on one side.
        const int first = std::max(left_, static_cast<int>(std::ceil(cx_ - half - 1e-9)));
        const int last = std::min(right_ - 1, static_cast<int>(std::floor(cx_ + half + 1e-9)));
        return {first, last};
    }

    // Columns of row y that are more than `width` pixels inside the ellipse in every
    // direction; what remains of the row is the outline of a pen of that width.
    [[nodiscard]] std::pair<int, int> interior(int y, int width) const {
        // Shrinks the row by the pen width at both ends, then cuts it to the rows up to that
        // distance above and below. In the 4 by 4 box with width 1, row 1 keeps columns 1 to 2 and
        // row 0 keeps none, as the row above it is empty.
        auto [first, last] = row(y);
        first += width;
        last -= width;
        for (int k = 1; k <= width && first <= last; ++k) {
            for (int ny : {y - k, y + k}) {
                const auto [nf, nl] = row(ny);
                first = std::max(first, nf);
                last = std::min(last, nl);
            }
        }
        return {first, last};
    }

    [[nodiscard]] double cx() const { return cx_; }
    [[nodiscard]] double cy() const { return cy_; }

private:
    int left_, top_, right_, bottom_;
    double rx_, ry_, cx_, cy_;
};

// The device pixels of an arc's outline on a surface of `size`, in the order the dash
// pattern runs along it: the ellipse in the box of `args` (left, top, right, bottom) from
// the ray through (x3, y3) counter-clockwise to the ray through (x4, y4), `pen` pixels
// wide. Rows above the surface count for the pattern's phase, as at a zoom that shows the
// whole arc; they are listed and not drawn.
std::vector<QPoint> arcOutline(const std::array<int, 8>& args, int pen, QSize size) {
    const auto [l, t, r, b, ax3, ay3, ax4, ay4] = args;
    if (r - l < 1 || b - t < 1) {
        return {};
    }
    const EllipseSpans spans(l, t, r, b);
    constexpr double fullTurn = 2.0 * std::numbers::pi;
    // Angles are measured counter-clockwise on screen, so y is turned upwards here.
    const auto angleOf = [&](double x, double y) {
        return std::atan2(spans.cy() - y, x - spans.cx());
    };
    const double start = angleOf(ax3, ay3);
    double sweep = std::fmod(angleOf(ax4, ay4) - start + 2.0 * fullTurn, fullTurn);
    if (sweep == 0.0) {
        sweep = fullTurn; // equal rays draw the whole ellipse
    }
    std::vector<std::pair<double, QPoint>> outline;
    const auto collect = [&](int y, int from, int to) {
        for (int x = std::max(from, 0); x <= std::min(to, size.width() - 1); ++x) {
            const double along = std::fmod(angleOf(x, y) - start + 2.0 * fullTurn, fullTurn);
            if (along <= sweep) {
                outline.emplace_back(along, QPoint(x, y));
            }
        }
    };
    const int rowsTo = std::min(b - 1, size.height() - 1);
    for (int y = t; y <= rowsTo; ++y) {
        const auto [first, last] = spans.row(y);
        if (first > last) {
            continue;
        }
        const auto [inFirst, inLast] = spans.interior(y, pen);
        if (inFirst > inLast) {
            collect(y, first, last);
        } else {
            collect(y, first, inFirst - 1);
            collect(y, inLast + 1, last);
        }
    }
    std::sort(outline.begin(), outline.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QPoint> pixels;
    pixels.reserve(outline.size());
    for (const auto& entry : outline) {
        pixels.push_back(entry.second);
    }
    return pixels;
}

} // namespace

// A size of zero or less gives a null image. RGB32 has the 32 bits per pixel that the canvas
// relies on when it reads scan lines as QRgb.
QImage makeWhitePicture(int width, int height) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(NamedColor::White);
    return picture;
}

QFont dialogFont() {
    QFont font;
    // The windows' controls are placed for a narrow 11-pixel font; Liberation Sans keeps
    // Arial's narrow widths, so texts placed for it still fit; DejaVu Sans is wider and
    // comes last.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    // A size in pixels rather than points keeps the text the same height whatever the screen's
    // resolution; deviceFont scales it.
    font.setPixelSize(11);
    return font;
}

Canvas::Canvas(QImage* picture) : font_(dialogFont()) {
    setPicture(picture);
}

// The canvas keeps just the pointer, so the image must outlive its use here; null turns drawing
// off. Scale, pen and collected damage stay as they were.
void Canvas::setPicture(QImage* picture) {
    picture_ = picture;
    bandTop_ = 0;
    surface_ = picture != nullptr ? picture->size() : QSize();
}

// The band's row 0 is row top of the surface: a band 100 rows high with top 200 holds rows 200 to
// 299. Both top and surface are in device pixels. Coordinates given to the drawing calls stay the
// same for every band.
void Canvas::setBand(QImage* band, int top, QSize surface) {
    picture_ = band;
    bandTop_ = top;
    surface_ = surface;
}

// Zero, negative and NaN scales all fail the comparison and fall back to 1.
void Canvas::setScale(double scale) {
    scale_ = scale > 0.0 ? scale : 1.0;
}

// Raises the current pen if it is thinner than the new minimum. Lowering the minimum later does
// not make the pen thin again.
void Canvas::setMinimumPenWidth(int width) {
    minimumPenWidth_ = std::max(width, 1);
    penWidth_ = std::max(penWidth_, minimumPenWidth_);
}

int Canvas::toDevice(int logical) const {
    if (scale_ == 1.0) {
        return logical;
    }
    return static_cast<int>(std::lround(logical * scale_));
}

// The last surface row the image holds. Without a picture it is -1, which leaves loops over rows
// from 0 up nothing to do.
int Canvas::lastRow() const {
    return picture_ == nullptr ? -1 : bandTop_ + picture_->height() - 1;
}

// When scaling down, the width stops at one pixel, so a thin line does not vanish.
int Canvas::devicePenWidth() const {
    if (scale_ == 1.0) {
        return penWidth_;
    }
    return std::max(1, static_cast<int>(std::lround(penWidth_ * scale_)));
}

// Maps a pixel count along the path back to logical steps, so the pattern grows with the drawing:
// at two pixels per step the first dash covers pixels 0 to 17 instead of 0 to 8.
bool Canvas::dashOn(std::int64_t devicePixel, double pixelsPerStep) const {
    if (scale_ == 1.0 && pixelsPerStep == 1.0) {
        return dashDotOn(devicePixel);
    }
    const auto logical =
        static_cast<std::int64_t>(std::floor(static_cast<double>(devicePixel) / pixelsPerStep));
    return dashDotOn(logical);
}

QFont Canvas::deviceFont() const {
    if (scale_ == 1.0) {
        return font_;
    }
    QFont font = font_;
    // A QFont whose size was set in points reports a pixel size of -1, so that case scales the
    // point size instead.
    if (font_.pixelSize() > 0) {
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font_.pixelSize() * scale_))));
    } else {
        font.setPointSizeF(font_.pointSizeF() * scale_);
    }
    return font;
}

QRect Canvas::takeDamage() {
    return std::exchange(damage_, QRect());
}

// Takes surface coordinates and clips to the whole surface, not to the band, so each band reports
// the same damage for the same call. The result is one box around everything drawn since
// takeDamage.
void Canvas::addDeviceDamage(const QRect& box) {
    if (picture_ == nullptr) {
        return;
    }
    const QRect clipped = box.intersected(QRect(QPoint(0, 0), surface_));
    if (!clipped.isEmpty()) {
        damage_ = damage_.united(clipped);
    }
}

// Reads the device pixel at which the logical one starts: at scale 2, x = 3 reads column 6. Points
// outside the picture or band give 0.
QRgb Canvas::Pixel(int x, int y) const {
    const int dx = toDevice(x);
    const int dy = toDevice(y) - bandTop_;
    if (picture_ == nullptr || !picture_->valid(dx, dy)) {
        return 0;
    }
    return reinterpret_cast<const QRgb*>(picture_->constScanLine(dy))[dx];
}

// Takes surface device coordinates and drops what lies outside the image. It does not record
// damage; the public methods do that once for the whole shape.
void Canvas::plot(int x, int y, QRgb colour) {
    y -= bandTop_;
    if (picture_ != nullptr && picture_->valid(x, y)) {
        reinterpret_cast<QRgb*>(picture_->scanLine(y))[x] = colour;
    }
}

// Both ends are inclusive and x0 > x1 means nothing to fill, which Ellipse relies on when a row
// has no outline on one side. The ends are clipped before they are used as offsets into the row.
void Canvas::fillSpan(int y, int x0, int x1, QRgb colour) {
    y -= bandTop_;
    if (picture_ == nullptr || y < 0 || y >= picture_->height()) {
        return;
    }
    x0 = std::max(x0, 0);
    x1 = std::min(x1, picture_->width() - 1);
    if (x0 > x1) {
        return;
    }
    auto* line = reinterpret_cast<QRgb*>(picture_->scanLine(y));
    std::fill(line + x0, line + x1 + 1, colour);
}

void Canvas::fillDeviceRect(const QRect& box, QRgb colour) {
    const int last = std::min(box.bottom(), lastRow());
    for (int y = std::max(box.top(), firstRow()); y <= last; ++y) {
        fillSpan(y, box.left(), box.right(), colour);
    }
}

void Canvas::stampPen(int x, int y) {
    // A wide pen is a square centred on the path (one pixel up and left for width 2); when
    // scaled, the square covers the same logical pixels at device resolution.
    const int width = devicePenWidth();
    // A pen of width 2 covers offsets -1 to 0. At scale 1.5 its device width is 3 and it covers -2
    // to 0.
    const int before = penWidth_ / 2; // whole logical pixels up and left of the path
    const int from = scale_ == 1.0 ? -before : -static_cast<int>(std::lround(before * scale_));
    const int to = from + width - 1;
    for (int dy = from; dy <= to; ++dy) {
        fillSpan(y + dy, x + from, x + to, penColor_);
    }
}

void Canvas::MoveTo(int x, int y) {
    penPos_ = QPoint(x, y);
}

// The pen position is kept in logical units and moves on even if nothing could be painted. The
// damage box is widened by a full pen width on all sides, which covers the square that stampPen
// sets around each point.
void Canvas::LineTo(int x, int y) {
    const QPoint from(toDevice(penPos_.x()), toDevice(penPos_.y()));
    const QPoint to(toDevice(x), toDevice(y));
    drawLinePixels(from.x(), from.y(), to.x(), to.y());
    penPos_ = QPoint(x, y);
    const int grow = devicePenWidth();
    addDeviceDamage(QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                          QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())))
                        .adjusted(-grow, -grow, grow, grow));
}

void Canvas::drawLinePixels(int x0, int y0, int x1, int y1) {
    if (picture_ == nullptr) {
        return;
    }
    const std::int64_t dx = std::int64_t{x1} - x0;
    const std::int64_t dy = std::int64_t{y1} - y0;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t steps = xMajor ? std::abs(dx) : std::abs(dy);
    // Leaving here also keeps the division by 2 * steps below from dividing by zero.
    if (steps == 0) {
        return; // the end pixel is never painted, and here it is the only one
    }
    // Pixel i sits at major = start + i * step and minor = start + round(i * d / steps).
    // The closed form lets a long line start at the picture's edge instead of walking in
    // from far outside, and keeps the dash pattern in phase when it does.
    const std::int64_t majorStart = xMajor ? x0 : y0;
    const std::int64_t minorStart = xMajor ? y0 : x0;
    const std::int64_t majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const std::int64_t minorDelta = xMajor ? dy : dx;
    const int pen = devicePenWidth();
    // The pixels along the major axis that the picture (or band) holds.
    const std::int64_t low = xMajor ? 0 : bandTop_;
    const std::int64_t high = low + (xMajor ? picture_->width() : picture_->height());
    // Cuts the range of i to the part near the image, with a pen width to spare so that wide
    // stamps reaching in from outside are kept. A line from x = -1000 to 1000 on a picture 100
    // wide with pen 1 runs i from 999 to 1101 instead of 0 to 1999.
    std::int64_t first = 0;
    std::int64_t last = steps - 1;
    if (majorStep > 0) {
        first = std::max(first, low - pen - majorStart);
        last = std::min(last, high + pen - majorStart);
    } else {
        first = std::max(first, majorStart - high - pen);
        last = std::min(last, majorStart - low + pen);
    }
    const bool wide = pen > 1;
    for (std::int64_t i = first; i <= last; ++i) {
        if (penStyle_ == PenStyle::DashDot && !dashOn(i, scale_)) {
            continue;
        }
        const std::int64_t major = majorStart + majorStep * i;
        // Rounds i * minorDelta / steps to the nearest integer, halves upwards, without floating
        // point. From (0,0) to (4,2) the rows for i = 0 to 3 are 0, 1, 1, 2. floorDiv keeps the
        // rounding the same for lines that run the other way.
        const std::int64_t minor = minorStart + floorDiv(2 * i * minorDelta + steps, 2 * steps);
        const auto px = static_cast<int>(xMajor ? major : minor);
        const auto py = static_cast<int>(xMajor ? minor : major);
        if (wide) {
            stampPen(px, py);
        } else {
            plot(px, py, penColor_);
        }
    }
}

// The corners may come in any order; right and bottom are exclusive. The outline is always solid
// here, because the pen style is not consulted.
void Canvas::Ellipse(int left, int top, int right, int bottom) {
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    if (picture_ == nullptr || right - left < 1 || bottom - top < 1) {
        return;
    }
    left = toDevice(left);
    top = toDevice(top);
    right = toDevice(right);
    bottom = toDevice(bottom);
    // Checked again, since scaling down can shrink a valid box to nothing and EllipseSpans would
    // then divide by zero.
    if (right - left < 1 || bottom - top < 1) {
        return;
    }
    const int pen = devicePenWidth();
    const EllipseSpans spans(left, top, right, bottom);
    const int rowsFrom = std::max(top, firstRow());
    const int rowsTo = std::min(bottom - 1, lastRow());
    for (int y = rowsFrom; y <= rowsTo; ++y) {
        const auto [first, last] = spans.row(y);
        if (first > last) {
            continue;
        }
        const auto [inFirst, inLast] = spans.interior(y, pen);
        // No column is deep enough inside, as in the top and bottom rows, so the whole row belongs
        // to the outline.
        if (inFirst > inLast) {
            fillSpan(y, first, last, penColor_);
            continue;
        }
        // With another brush style the inside keeps the pixels it had.
        if (brushStyle_ == BrushStyle::Solid) {
            fillSpan(y, inFirst, inLast, brushColor_);
        }
        fillSpan(y, first, inFirst - 1, penColor_);
        fillSpan(y, inLast + 1, last, penColor_);
    }
    addDeviceDamage(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

void Canvas::Arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) {
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    if (picture_ == nullptr || right - left < 1 || bottom - top < 1) {
        return;
    }
    const std::array<int, 8> args{toDevice(left), toDevice(top), toDevice(right), toDevice(bottom),
                                  toDevice(x3),   toDevice(y3),  toDevice(x4),    toDevice(y4)};
    const int pen = devicePenWidth();
    // The dash pattern runs along the whole arc, also where it leaves the band, so the
    // outline is walked over the whole surface; drawn band by band it is walked once.
    struct ArcOutline {
        std::array<int, 8> args{};
        int penWidth = 0;
        QSize surface;
        std::vector<QPoint> pixels;
    };
    thread_local ArcOutline lastArc;
    if (lastArc.args != args || lastArc.penWidth != pen || lastArc.surface != surface_) {
        lastArc.args = args;
        lastArc.penWidth = pen;
        lastArc.surface = surface_;
        lastArc.pixels = arcOutline(args, pen, surface_);
    }
    const double pixelsPerStep = std::max(1, pen) * scale_;
    QRect touched;
    for (std::size_t i = 0; i < lastArc.pixels.size(); ++i) {
        if (penStyle_ == PenStyle::DashDot &&
            !dashOn(static_cast<std::int64_t>(i), pixelsPerStep)) {
            continue;
        }
        const QPoint p = lastArc.pixels[i];
        if (p.y() < 0) {
            continue;
        }
        plot(p.x(), p.y(), penColor_);
        touched = touched.united(QRect(p, QSize(1, 1)));
    }
    addDeviceDamage(touched);
}

// Fills with the brush colour whatever the brush style. Corners may come in any order; right and
// bottom are exclusive, so equal edges fill nothing.
void Canvas::FillRect(int left, int top, int right, int bottom) {
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    if (picture_ == nullptr || left == right || top == bottom) {
        return;
    }
    if (scale_ == 1.0 && bandTop_ == 0) {
        // The common case, kept lean: the random-dot patterns are thousands of small fills.
        const int lastRow = std::min(bottom - 1, picture_->height() - 1);
        for (int y = std::max(top, 0); y <= lastRow; ++y) {
            fillSpan(y, left, right - 1, brushColor_);
        }
        addDeviceDamage(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
        return;
    }
    // A QRect built from two corners includes both, hence the - 1. Below scale 1 a thin box can
    // round to nothing and is skipped.
    const QRect box(QPoint(toDevice(left), toDevice(top)),
                    QPoint(toDevice(right) - 1, toDevice(bottom) - 1));
    if (box.isEmpty()) {
        return;
    }
    fillDeviceRect(box, brushColor_);
    addDeviceDamage(box);
}

QSize Canvas::TextExtent(const QString& text) const {
    const QFontMetrics metrics(deviceFont(), picture_);
    const QSize device(metrics.horizontalAdvance(text), metrics.height());
    if (scale_ == 1.0) {
        return device;
    }
    // Rounds up so that the logical box is not smaller than the text: 25 device pixels at scale 2
    // give 13.
    return {static_cast<int>(std::ceil(device.width() / scale_)),
            static_cast<int>(std::ceil(device.height() / scale_))};
}

void Canvas::DrawPath(const QPainterPath& path, bool outline, CopyMode mode) {
    if (picture_ == nullptr || path.isEmpty()) {
        return;
    }
    // The pen reaches half its width beyond the path, antialiasing one device pixel more.
    const double reach = outline ? penWidth_ / 2.0 + 1.0 / scale_ : 1.0 / scale_;
    const QRectF box = path.boundingRect().adjusted(-reach, -reach, reach, reach);
    const QRect touched(QPoint(static_cast<int>(std::floor(box.left() * scale_)),
                               static_cast<int>(std::floor(box.top() * scale_))),
                        QPoint(static_cast<int>(std::ceil(box.right() * scale_)),
                               static_cast<int>(std::ceil(box.bottom() * scale_))));
    // Painted through a view of only the pixels the figure can touch: the rasterizer's
    // cost then follows the figure, not the size of the workspace.
    const QRect inBand = touched.translated(0, -bandTop_).intersected(picture_->rect());
    if (inBand.isEmpty()) {
        return;
    }
    const qsizetype stride = picture_->bytesPerLine();
    QImage pixels(picture_->bits() + inBand.top() * stride + qsizetype{inBand.left()} * 4,
                  inBand.width(), inBand.height(), stride, picture_->format());
    QPainter painter(&pixels);
    if (mode == CopyMode::And) {
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    } else if (!outline || penWidth_ * scale_ < 2.0) {
        // Lines two device pixels wide or more are sharp enough without antialiasing, which
        // Qt does slowly for them (a millisecond for the lines of sight on a 4K workspace).
        painter.setRenderHint(QPainter::Antialiasing);
    }
    QTransform toPixels;
    toPixels.translate(-inBand.left(), -inBand.top() - bandTop_);
    toPixels.scale(scale_, scale_);
    if (outline) {
        QPen pen(QColor::fromRgb(penColor_), penWidth_ * scale_);
        pen.setStyle(penStyle_ == PenStyle::DashDot ? Qt::DashDotLine : Qt::SolidLine);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(brushStyle_ == BrushStyle::Solid ? QBrush(QColor::fromRgb(brushColor_))
                                                      : QBrush(Qt::NoBrush));
    painter.drawPath(toPixels.map(path));
    painter.end();
    addDeviceDamage(touched);
}

// Returns the text's box in logical units, also when nothing could be painted. The box is measured
// again in device pixels for painting, as the rounded logical size may be slightly larger.
QRect Canvas::TextOut(int x, int y, const QString& text) {
    const QRect box(QPoint(x, y), TextExtent(text));
    if (picture_ == nullptr || box.isEmpty()) {
        return box;
    }
    const QFont font = deviceFont();
    const QFontMetrics metrics(font, picture_);
    const QRect deviceBox(toDevice(x), toDevice(y), metrics.horizontalAdvance(text),
                          metrics.height());
    // A solid brush paints the background behind the text first; otherwise the letters go straight
    // onto the picture.
    if (brushStyle_ == BrushStyle::Solid) {
        fillDeviceRect(deviceBox, brushColor_);
    }
    // Painted through a plain view of the same pixels, so that a picture's own pixel ratio
    // does not scale the text a second time.
    QImage pixels(picture_->bits(), picture_->width(), picture_->height(), picture_->bytesPerLine(),
                  picture_->format());
    QPainter painter(&pixels);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(fontColor_));
    // The painter counts rows from the top of the band, while the damage below needs the box in
    // surface rows.
    painter.drawText(deviceBox.translated(0, -bandTop_),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.end();
    addDeviceDamage(deviceBox);
    return box;
}

void Canvas::CopyRect(const TRect& to, const QImage& source, const TRect& from, CopyMode mode) {
    // The target in device pixels of this canvas, the source in the source's own pixels.
    const double sourceScale = source.isNull() ? 1.0 : source.devicePixelRatio();
    const auto sourcePixel = [sourceScale](int v) {
        return sourceScale == 1.0 ? v : static_cast<int>(std::lround(v * sourceScale));
    };
    const int toLeft = toDevice(to.Left);
    const int toTop = toDevice(to.Top);
    const int width = toDevice(to.Right) - toLeft;
    const int height = toDevice(to.Bottom) - toTop;
    const int fromLeft = sourcePixel(from.Left);
    const int fromTop = sourcePixel(from.Top);
    const int fromRight = sourcePixel(from.Right);
    const int fromBottom = sourcePixel(from.Bottom);
    if (picture_ == nullptr || source.isNull() || width <= 0 || height <= 0 ||
        fromRight <= fromLeft || fromBottom <= fromTop) {
        return;
    }
    const QImage* pixels = &source;
    QImage converted;
    int sourceLeft = fromLeft;
    int sourceTop = fromTop;
    const bool stretched = width != fromRight - fromLeft || height != fromBottom - fromTop;
    const QRect target(toLeft, toTop, width, height);
    const QRect surface(0, bandTop_, picture_->width(), picture_->height());
    if (stretched && !surface.contains(target)) {
        // Stretched far beyond the surface (a large picture at a high zoom), a scaled copy
        // of the whole would cost more memory than the surface: only the pixels that land
        // on it are looked up.
        stretchVisible(target.intersected(surface), target, source,
                       QRect(QPoint(fromLeft, fromTop), QPoint(fromRight - 1, fromBottom - 1)),
                       mode);
        addDeviceDamage(target.intersected(surface));
        return;
    }
    if (stretched) {
        // Stretch by nearest pixel: the eye picture keeps hard edges, no smoothing.
        converted =
            source.copy(QRect(QPoint(fromLeft, fromTop), QPoint(fromRight - 1, fromBottom - 1)))
                .scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                .convertToFormat(QImage::Format_RGB32);
        pixels = &converted;
        sourceLeft = 0;
        sourceTop = 0;
    } else if (source.format() != QImage::Format_RGB32 &&
               source.format() != QImage::Format_ARGB32) {
        converted = source.convertToFormat(QImage::Format_RGB32);
        pixels = &converted;
    }
    if (!copyRows(*pixels, QPoint(sourceLeft, sourceTop), target, mode)) {
        return;
    }
    addDeviceDamage(target);
}

bool Canvas::copyRows(const QImage& pixels, QPoint sourceTopLeft, const QRect& target,
                      CopyMode mode) {
    const int toLeft = target.left();
    const int sourceLeft = sourceTopLeft.x();
    // Columns i of the copy for which both the source and the target pixel exist.
    const int firstColumn = std::max({0, -toLeft, -sourceLeft});
    const int lastColumn = std::min(
        {target.width() - 1, picture_->width() - 1 - toLeft, pixels.width() - 1 - sourceLeft});
    if (firstColumn > lastColumn) {
        return false;
    }
    for (int j = 0; j < target.height(); ++j) {
        const int ty = target.top() + j - bandTop_;
        const int sy = sourceTopLeft.y() + j;
        if (ty < 0 || ty >= picture_->height() || sy < 0 || sy >= pixels.height()) {
            continue;
        }
        const auto* src = reinterpret_cast<const QRgb*>(pixels.constScanLine(sy)) + sourceLeft;
        auto* dst = reinterpret_cast<QRgb*>(picture_->scanLine(ty)) + toLeft;
        if (mode == CopyMode::Copy) {
            for (int i = firstColumn; i <= lastColumn; ++i) {
                dst[i] = src[i] | 0xff000000U;
            }
        } else {
            for (int i = firstColumn; i <= lastColumn; ++i) {
                dst[i] = (dst[i] & src[i]) | 0xff000000U;
            }
        }
    }
    return true;
}

void Canvas::stretchVisible(const QRect& visible, const QRect& target, const QImage& source,
                            const QRect& from, CopyMode mode) {
    if (visible.isEmpty()) {
        return;
    }
    // The nearest source pixel of a target pixel's centre, along one axis.
    const auto sourceIndex = [](int i, int targetSize, int sourceStart, int sourceSize) {
        return sourceStart +
               static_cast<int>((static_cast<qint64>(2 * i + 1) * sourceSize) / (2LL * targetSize));
    };
    const auto column = [&](int x) {
        return sourceIndex(x - target.left(), target.width(), from.left(), from.width());
    };
    const auto row = [&](int y) {
        return sourceIndex(y - target.top(), target.height(), from.top(), from.height());
    };
    // Only the part of the source these pixels come from, in the canvas's format.
    const QRect used = QRect(QPoint(column(visible.left()), row(visible.top())),
                             QPoint(column(visible.right()), row(visible.bottom())))
                           .intersected(source.rect());
    if (used.isEmpty()) {
        return;
    }
    const QImage pixels = source.copy(used).convertToFormat(QImage::Format_RGB32);
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const int sy = row(y) - used.top();
        if (sy < 0 || sy >= pixels.height()) {
            continue;
        }
        const auto* src = reinterpret_cast<const QRgb*>(pixels.constScanLine(sy));
        auto* dst = reinterpret_cast<QRgb*>(picture_->scanLine(y - bandTop_));
        for (int x = visible.left(); x <= visible.right(); ++x) {
            const int sx = column(x) - used.left();
            if (sx < 0 || sx >= pixels.width()) {
                continue;
            }
            dst[x] = (mode == CopyMode::Copy ? src[sx] : (dst[x] & src[sx])) | 0xff000000U;
        }
    }
}

void Canvas::DrawMasked(int x, int y, const QImage& picture) {
    if (picture_ == nullptr || picture.isNull()) {
        return;
    }
    QImage argb = picture.format() == QImage::Format_ARGB32
                      ? picture
                      : picture.convertToFormat(QImage::Format_ARGB32);
    // After this, one picture pixel is one device pixel, so the loops below copy without scaling.
    if (argb.devicePixelRatio() != scale_) {
        argb = scaledMaskedPicture(argb, scale_);
    }
    const int left = toDevice(x);
    const int top = toDevice(y);
    for (int j = 0; j < argb.height(); ++j) {
        const int ty = top + j - bandTop_;
        if (ty < 0 || ty >= picture_->height()) {
            continue;
        }
        const auto* src = reinterpret_cast<const QRgb*>(argb.constScanLine(j));
        auto* dst = reinterpret_cast<QRgb*>(picture_->scanLine(ty));
        for (int i = 0; i < argb.width(); ++i) {
            const int tx = left + i;
            // Alpha works as a yes-or-no mask: 0 leaves the target alone, any other value paints
            // the pixel fully opaque without blending.
            if (tx >= 0 && tx < picture_->width() && qAlpha(src[i]) != 0) {
                dst[tx] = src[i] | 0xff000000U;
            }
        }
    }
    addDeviceDamage(QRect(left, top, argb.width(), argb.height()));
}

// The new pixel ratio keeps the logical size: 32 pixels at ratio 1 become 48 at scale 1.5, still
// 32 logical units wide. The result is ARGB32 even if no scaling was needed.
QImage scaledMaskedPicture(const QImage& picture, double scale) {
    const double from = picture.devicePixelRatio();
    QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    if (from == scale) {
        return argb;
    }
    const QSize size(static_cast<int>(std::lround(argb.width() / from * scale)),
                     static_cast<int>(std::lround(argb.height() / from * scale)));
    QImage scaled = argb.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32);
    // The mask stays binary: smoothing leaves half-transparent edges that would be drawn
    // opaque.
    for (int j = 0; j < scaled.height(); ++j) {
        auto* line = reinterpret_cast<QRgb*>(scaled.scanLine(j));
        for (int i = 0; i < scaled.width(); ++i) {
            // Alpha 128 and above becomes opaque, 127 and below fully transparent.
            line[i] = qAlpha(line[i]) >= 128 ? (line[i] | 0xff000000U) : 0U;
        }
    }
    scaled.setDevicePixelRatio(scale);
    return scaled;
}

// Like scaledMaskedPicture but without a mask step, so smoothed edges stay. A picture of 96 pixels
// at ratio 2 has 72 at scale 1.5.
QImage scaledPicture(const QImage& picture, double scale) {
    const double from = picture.devicePixelRatio();
    if (from == scale) {
        return picture;
    }
    const QSize size(static_cast<int>(std::lround(picture.width() / from * scale)),
                     static_cast<int>(std::lround(picture.height() / from * scale)));
    QImage scaled = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(scale);
    return scaled;
}

double boundedScale(QSize size, double scale) {
    const double pixels = static_cast<double>(size.width()) * size.height();
    if (pixels <= 0.0 || pixels * scale * scale <= static_cast<double>(kMaxScaledPixels)) {
        return scale;
    }
    return std::max(1.0, std::sqrt(static_cast<double>(kMaxScaledPixels) / pixels));
}

// Lists the finer picture sizes to use for a scale, the best fit first: 1.25 gives 2 then 3, while
// 2.5 and anything larger give 3 then 2. A scale up to 1 gives an empty list. The small margin
// keeps a rounding error just above 2 from asking for 3.
std::vector<int> finerPictureFactors(double scale) {
    const int wanted = std::clamp(static_cast<int>(std::ceil(scale - 1e-9)), 1, 3);
    if (wanted == 1) {
        return {};
    }
    return {wanted, 5 - wanted};
}
