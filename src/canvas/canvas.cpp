#include "canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// Dash-dot of a thin pen, in pixels along the line: a dash, a gap, a dot, a gap.
constexpr int kDashDotPeriod = 24;
bool dashDotOn(std::int64_t index) {
    const auto phase = static_cast<int>(index % kDashDotPeriod);
    return phase < 9 || (phase >= 15 && phase < 18);
}

// floor(a / n) for n > 0, also for negative a.
std::int64_t floorDiv(std::int64_t a, std::int64_t n) {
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
    EllipseSpans(int left, int top, int right, int bottom)
        : left_(left), top_(top), right_(right), bottom_(bottom), rx_((right - left) / 2.0),
          ry_((bottom - top) / 2.0), cx_(left + rx_ - 0.5), cy_(top + ry_ - 0.5) {}

    // Columns [first, last] of row y; first > last when the row is empty.
    [[nodiscard]] std::pair<int, int> row(int y) const {
        if (y < top_ || y >= bottom_) {
            return {1, 0};
        }
        const double dy = (y - cy_) / ry_;
        const double t = 1.0 - dy * dy;
        if (t < 0.0) {
            return {1, 0};
        }
        const double half = rx_ * std::sqrt(t);
        const int first = std::max(left_, static_cast<int>(std::ceil(cx_ - half - 1e-9)));
        const int last = std::min(right_ - 1, static_cast<int>(std::floor(cx_ + half + 1e-9)));
        return {first, last};
    }

    // Columns of row y that are more than `width` pixels inside the ellipse in every
    // direction; what remains of the row is the outline of a pen of that width.
    [[nodiscard]] std::pair<int, int> interior(int y, int width) const {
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

} // namespace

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
    font.setPixelSize(11);
    return font;
}

Canvas::Canvas(QImage* picture) : picture_(picture), font_(dialogFont()) {}

void Canvas::setPicture(QImage* picture) {
    picture_ = picture;
}

QRect Canvas::takeDamage() {
    return std::exchange(damage_, QRect());
}

void Canvas::addDamage(const QRect& box) {
    if (picture_ == nullptr) {
        return;
    }
    const QRect clipped = box.intersected(picture_->rect());
    if (!clipped.isEmpty()) {
        damage_ = damage_.united(clipped);
    }
}

QRgb Canvas::Pixel(int x, int y) const {
    if (picture_ == nullptr || !picture_->valid(x, y)) {
        return 0;
    }
    return reinterpret_cast<const QRgb*>(picture_->constScanLine(y))[x];
}

void Canvas::SetPixel(int x, int y, QRgb colour) {
    plot(x, y, colour);
    addDamage(QRect(x, y, 1, 1));
}

void Canvas::plot(int x, int y, QRgb colour) {
    if (picture_ != nullptr && picture_->valid(x, y)) {
        reinterpret_cast<QRgb*>(picture_->scanLine(y))[x] = colour;
    }
}

void Canvas::fillSpan(int y, int x0, int x1, QRgb colour) {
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

void Canvas::stampPen(int x, int y) {
    // A wide pen is a square centred on the path (one pixel up and left for width 2).
    const int from = -(penWidth_ / 2);
    const int to = from + penWidth_ - 1;
    for (int dy = from; dy <= to; ++dy) {
        fillSpan(y + dy, x + from, x + to, penColor_);
    }
}

void Canvas::MoveTo(int x, int y) {
    penPos_ = QPoint(x, y);
}

void Canvas::LineTo(int x, int y) {
    const QPoint from = penPos_;
    drawLinePixels(from.x(), from.y(), x, y);
    penPos_ = QPoint(x, y);
    const int grow = penWidth_;
    addDamage(QRect(QPoint(std::min(from.x(), x), std::min(from.y(), y)),
                    QPoint(std::max(from.x(), x), std::max(from.y(), y)))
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
    const std::int64_t limit = (xMajor ? picture_->width() : picture_->height()) + penWidth_;
    std::int64_t first = 0;
    std::int64_t last = steps - 1;
    if (majorStep > 0) {
        first = std::max(first, -penWidth_ - majorStart);
        last = std::min(last, limit - majorStart);
    } else {
        first = std::max(first, majorStart - limit);
        last = std::min(last, majorStart + penWidth_);
    }
    for (std::int64_t i = first; i <= last; ++i) {
        if (penStyle_ == PenStyle::DashDot && !dashDotOn(i)) {
            continue;
        }
        const std::int64_t major = majorStart + majorStep * i;
        const std::int64_t minor = minorStart + floorDiv(2 * i * minorDelta + steps, 2 * steps);
        const auto px = static_cast<int>(xMajor ? major : minor);
        const auto py = static_cast<int>(xMajor ? minor : major);
        if (penWidth_ == 1) {
            plot(px, py, penColor_);
        } else {
            stampPen(px, py);
        }
    }
}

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
    const EllipseSpans spans(left, top, right, bottom);
    const int firstRow = std::max(top, 0);
    const int lastRow = std::min(bottom - 1, picture_->height() - 1);
    for (int y = firstRow; y <= lastRow; ++y) {
        const auto [first, last] = spans.row(y);
        if (first > last) {
            continue;
        }
        const auto [inFirst, inLast] = spans.interior(y, penWidth_);
        if (inFirst > inLast) {
            fillSpan(y, first, last, penColor_);
            continue;
        }
        if (brushStyle_ == BrushStyle::Solid) {
            fillSpan(y, inFirst, inLast, brushColor_);
        }
        fillSpan(y, first, inFirst - 1, penColor_);
        fillSpan(y, inLast + 1, last, penColor_);
    }
    addDamage(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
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
    const EllipseSpans spans(left, top, right, bottom);
    constexpr double fullTurn = 2.0 * std::numbers::pi;
    // Angles are measured counter-clockwise on screen, so y is turned upwards here.
    const auto angleOf = [&](double x, double y) {
        return std::atan2(spans.cy() - y, x - spans.cx());
    };
    const double start = angleOf(x3, y3);
    double sweep = std::fmod(angleOf(x4, y4) - start + 2.0 * fullTurn, fullTurn);
    if (sweep == 0.0) {
        sweep = fullTurn; // equal rays draw the whole ellipse
    }
    std::vector<std::pair<double, QPoint>> outline;
    const int firstRow = std::max(top, 0);
    const int lastRow = std::min(bottom - 1, picture_->height() - 1);
    const auto collect = [&](int y, int from, int to) {
        for (int x = std::max(from, 0); x <= std::min(to, picture_->width() - 1); ++x) {
            const double along = std::fmod(angleOf(x, y) - start + 2.0 * fullTurn, fullTurn);
            if (along <= sweep) {
                outline.emplace_back(along, QPoint(x, y));
            }
        }
    };
    for (int y = firstRow; y <= lastRow; ++y) {
        const auto [first, last] = spans.row(y);
        if (first > last) {
            continue;
        }
        const auto [inFirst, inLast] = spans.interior(y, penWidth_);
        if (inFirst > inLast) {
            collect(y, first, last);
        } else {
            collect(y, first, inFirst - 1);
            collect(y, inLast + 1, last);
        }
    }
    // The dash pattern runs along the arc, so the pixels are taken in the order of the arc.
    std::sort(outline.begin(), outline.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const int pixelsPerStep = std::max(1, penWidth_);
    QRect touched;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        if (penStyle_ == PenStyle::DashDot &&
            !dashDotOn(static_cast<std::int64_t>(i) / pixelsPerStep)) {
            continue;
        }
        const QPoint p = outline[i].second;
        plot(p.x(), p.y(), penColor_);
        touched = touched.united(QRect(p, QSize(1, 1)));
    }
    addDamage(touched);
}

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
    const int lastRow = std::min(bottom - 1, picture_->height() - 1);
    for (int y = std::max(top, 0); y <= lastRow; ++y) {
        fillSpan(y, left, right - 1, brushColor_);
    }
    addDamage(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

QSize Canvas::TextExtent(const QString& text) const {
    const QFontMetrics metrics(font_, picture_);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

QRect Canvas::TextOut(int x, int y, const QString& text) {
    const QRect box(QPoint(x, y), TextExtent(text));
    if (picture_ == nullptr || box.isEmpty()) {
        return box;
    }
    if (brushStyle_ == BrushStyle::Solid) {
        FillRect(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    }
    QPainter painter(picture_);
    painter.setFont(font_);
    painter.setPen(QColor::fromRgb(fontColor_));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.end();
    addDamage(box);
    return box;
}

void Canvas::CopyRect(const TRect& to, const QImage& source, const TRect& from, CopyMode mode) {
    const int width = to.Right - to.Left;
    const int height = to.Bottom - to.Top;
    if (picture_ == nullptr || source.isNull() || width <= 0 || height <= 0 ||
        from.Right <= from.Left || from.Bottom <= from.Top) {
        return;
    }
    const QImage* pixels = &source;
    QImage converted;
    int sourceLeft = from.Left;
    int sourceTop = from.Top;
    if (width != from.Right - from.Left || height != from.Bottom - from.Top) {
        // Stretch by nearest pixel: the eye picture keeps hard edges, no smoothing.
        converted =
            source.copy(QRect(QPoint(from.Left, from.Top), QPoint(from.Right - 1, from.Bottom - 1)))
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
    // Columns i of the copy for which both the source and the target pixel exist.
    const int firstColumn = std::max({0, -to.Left, -sourceLeft});
    const int lastColumn =
        std::min({width - 1, picture_->width() - 1 - to.Left, pixels->width() - 1 - sourceLeft});
    if (firstColumn > lastColumn) {
        return;
    }
    for (int j = 0; j < height; ++j) {
        const int ty = to.Top + j;
        const int sy = sourceTop + j;
        if (ty < 0 || ty >= picture_->height() || sy < 0 || sy >= pixels->height()) {
            continue;
        }
        const auto* src = reinterpret_cast<const QRgb*>(pixels->constScanLine(sy)) + sourceLeft;
        auto* dst = reinterpret_cast<QRgb*>(picture_->scanLine(ty)) + to.Left;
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
    addDamage(QRect(to.Left, to.Top, width, height));
}

void Canvas::DrawMasked(int x, int y, const QImage& picture) {
    if (picture_ == nullptr || picture.isNull()) {
        return;
    }
    const QImage argb = picture.format() == QImage::Format_ARGB32
                            ? picture
                            : picture.convertToFormat(QImage::Format_ARGB32);
    for (int j = 0; j < argb.height(); ++j) {
        const int ty = y + j;
        if (ty < 0 || ty >= picture_->height()) {
            continue;
        }
        const auto* src = reinterpret_cast<const QRgb*>(argb.constScanLine(j));
        auto* dst = reinterpret_cast<QRgb*>(picture_->scanLine(ty));
        for (int i = 0; i < argb.width(); ++i) {
            const int tx = x + i;
            if (tx >= 0 && tx < picture_->width() && qAlpha(src[i]) != 0) {
                dst[tx] = src[i] | 0xff000000U;
            }
        }
    }
    addDamage(QRect(x, y, argb.width(), argb.height()));
}
