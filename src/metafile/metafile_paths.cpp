// Path brackets, and clipping by paths, rectangles and regions: clip regions are in
// picture pixels, as GDI keeps them in device pixels.

#include "metafile_gdi.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace metafile {
namespace {

// NaN is caught first because std::clamp would pass it through, and rounding NaN to an int is
// undefined.
double clampCoordinate(double v, double low, double high) {
    return std::isnan(v) ? low : std::clamp(v, low, high);
}

// Pixel edges by rounding, as GDI's regions take them: right and bottom stay outside.
QRect pixelRect(const QRectF& r, const QRect& limit) {
    // The margin of two pixels lets edges that lie outside the picture stay outside after
    // clamping. For a picture 100 wide from 0, x is held between -2 and 102, so even an edge at a
    // billion rounds without overflowing.
    const QRectF l = QRectF(limit).adjusted(-2, -2, 2, 2);
    const QRectF n = r.normalized();
    const int x0 = qRound(clampCoordinate(n.left(), l.left(), l.right()));
    const int y0 = qRound(clampCoordinate(n.top(), l.top(), l.bottom()));
    const int x1 = qRound(clampCoordinate(n.right(), l.left(), l.right()));
    const int y1 = qRound(clampCoordinate(n.bottom(), l.top(), l.bottom()));
    // QRect takes its second corner as inside the rectangle, hence the minus one. Edges at 1.4 and
    // 3.6 round to 1 and 4 and cover columns 1 to 3; edges that round to the same value give an
    // empty rectangle.
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

// Pairwise, so that thousands of rectangles cost n log n and not n squared.
QRegion uniteAll(std::vector<QRegion> parts) {
    if (parts.empty()) {
        return {};
    }
    while (parts.size() > 1) {
        // Each round halves the list, and an odd last part is carried over unchanged: 5 parts
        // become 3, then 2, then 1.
        std::vector<QRegion> next;
        next.reserve((parts.size() + 1) / 2);
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
            next.push_back(parts[i].united(parts[i + 1]));
        }
        if (parts.size() % 2 == 1) {
            next.push_back(parts.back());
        }
        parts = std::move(next);
    }
    return parts.front();
}

// The comparison is exact, and a quarter turn does not count either, since it has its scale in m12
// and m21. Such transforms take the slower polygon route in the callers.
bool isAxisAligned(const QTransform& t) {
    return t.m12() == 0 && t.m21() == 0;
}

} // namespace

// Starting a bracket throws away whatever an earlier one had collected.
void Device::beginPath() {
    path_ = QPainterPath();
    inPath_ = true;
    figureOpen_ = false;
}

void Device::abortPath() {
    path_ = QPainterPath();
    inPath_ = false;
}

void Device::closeFigure() {
    // Outside a bracket, or before anything has been drawn in it, there is no figure to close and
    // the call does nothing.
    if (inPath_ && !path_.isEmpty()) {
        path_.closeSubpath();
        figureOpen_ = false;
    }
}

void Device::fillPath() {
    // The path is copied out first because abortPath empties path_ while ending the bracket.
    QPainterPath out = path_;
    abortPath();
    out.setFillRule(dc_.fillRule);
    fillOut(out, dc_.brush);
}

void Device::strokePath() {
    const QPainterPath out = path_;
    abortPath();
    // The pen gets the transform in force now, which may differ from the one in force while the
    // path was being built.
    strokeOut(out, dc_.pen, toPicture());
}

void Device::strokeAndFillPath() {
    QPainterPath out = path_;
    abortPath();
    out.setFillRule(dc_.fillRule);
    // The fill goes first so that the outline lies on top of it.
    fillOut(out, dc_.brush);
    strokeOut(out, dc_.pen, toPicture());
}

void Device::selectClipPath(int mode) {
    QPainterPath out = path_;
    abortPath();
    // The bracket has already ended by here, so the measuring pass leaves the path state just as
    // the drawing pass does and only skips the clip.
    if (!measuring()) {
        out.setFillRule(dc_.fillRule);
        combine(toRegion(out), mode);
    }
}

QRegion Device::toRegion(const QPainterPath& out) const {
    const QRectF limit = QRectF(picture_).adjusted(-2, -2, 2, 2);
    // Curves are flattened and all subpaths joined into one polygon; the path's fill rule, handed
    // to QRegion below, then decides which enclosed parts are holes.
    QPolygonF polygon = out.toFillPolygon();
    // Clip regions matter only over the picture; clipping first keeps every coordinate small.
    polygon = polygon.intersected(QPolygonF(limit));
    QPolygon pixels;
    pixels.reserve(polygon.size());
    for (const QPointF& p : polygon) {
        pixels.append(QPoint(qRound(clampCoordinate(p.x(), limit.left(), limit.right())),
                             qRound(clampCoordinate(p.y(), limit.top(), limit.bottom()))));
    }
    return QRegion(pixels, out.fillRule());
}

// The rectangles are in device units, so only base_ is applied and not the full logical mapping of
// toPicture. An empty list gives an empty region.
QRegion Device::fromDevice(const QList<QRectF>& rects) const {
    std::vector<QRegion> parts;
    parts.reserve(static_cast<std::size_t>(rects.size()));
    for (const QRectF& r : rects) {
        parts.emplace_back(pixelRect(base_.mapRect(r), picture_));
    }
    return uniteAll(std::move(parts));
}

void Device::combine(const QRegion& region, int mode) {
    // Having no clip means that the whole picture is open, so excluding a rectangle from an
    // unclipped state leaves the picture minus that rectangle.
    const QRegion current = dc_.clip ? *dc_.clip : QRegion(picture_);
    switch (mode) {
    case 1:
        dc_.clip = current.intersected(region);
        break;
    case 2:
        dc_.clip = current.united(region);
        break;
    case 3:
        dc_.clip = current.xored(region);
        break;
    case 4:
        dc_.clip = current.subtracted(region);
        break;
    case 5:
        dc_.clip = region;
        break;
    // An unknown mode leaves the clip as it was.
    default:
        break;
    }
}

void Device::intersectClip(const QRectF& logical) {
    if (measuring()) {
        return;
    }
    const QTransform t = toPicture();
    // An upright rectangle stays a rectangle after mapping and can be rounded edge by edge. A
    // rotated or sheared one has to become a polygon.
    if (isAxisAligned(t)) {
        combine(QRegion(pixelRect(t.mapRect(logical), picture_)), 1);
        return;
    }
    QPainterPath path;
    path.addRect(logical);
    combine(toRegion(t.map(path)), 1);
}

void Device::excludeClip(const QRectF& logical) {
    if (measuring()) {
        return;
    }
    // Works as intersectClip does, but mode 4 takes the area away from the clip.
    const QTransform t = toPicture();
    if (isAxisAligned(t)) {
        combine(QRegion(pixelRect(t.mapRect(logical), picture_)), 4);
        return;
    }
    QPainterPath path;
    path.addRect(logical);
    combine(toRegion(t.map(path)), 4);
}

void Device::offsetClip(QPointF logical) {
    if (measuring() || !dc_.clip) {
        return;
    }
    const QTransform t = toPicture();
    // The offset is a distance and not a position, so the mapped origin is subtracted to cancel
    // the translation. With a scale of 2 and a shift of 10, an offset of 3 maps to 16 - 10 = 6
    // pixels.
    const QPointF delta = t.map(logical) - t.map(QPointF(0, 0));
    const double limit = 2.0 * std::max(picture_.width(), picture_.height()) + 16;
    dc_.clip->translate(qRound(clampCoordinate(delta.x(), -limit, limit)),
                        qRound(clampCoordinate(delta.y(), -limit, limit)));
}

void Device::combineClip(const std::optional<QList<QRectF>>& deviceRects, int mode) {
    if (measuring()) {
        return;
    }
    // No list at all is different from an empty one: with mode 5 it removes the clip, while an
    // empty list would clip everything away. Other modes without a list change nothing.
    if (!deviceRects) {
        if (mode == 5) {
            dc_.clip.reset();
        }
        return;
    }
    combine(fromDevice(*deviceRects), mode);
}

} // namespace metafile
