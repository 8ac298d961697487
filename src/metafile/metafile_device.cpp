// The device context: mapping from logical units to picture pixels, the save stack, and
// shapes filled with the brush and outlined with the pen (in picture pixels, so that a pen
// keeps its width however unevenly the mapping scales x and y).

#include "metafile_gdi.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace metafile {
namespace {

// A path this long is no drawing but an attempt to exhaust memory.
constexpr qsizetype kMaxPathElements = 4'000'000;

bool isFinite(const QRectF& r) {
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
           std::isfinite(r.height());
}

// Modes 1 and 16 take the default too, because ropColour has already replaced the colour with
// black or white. Mode 11 does not get this far: fillOut and strokeOut return on it first.
QPainter::CompositionMode modeForRop2(int rop2) {
    switch (rop2) {
    case 4:
        return QPainter::RasterOp_NotSource; // R2_NOTCOPYPEN
    case 6:
        return QPainter::RasterOp_NotDestination; // R2_NOT
    case 7:
        return QPainter::RasterOp_SourceXorDestination; // R2_XORPEN
    case 9:
        return QPainter::RasterOp_SourceAndDestination; // R2_MASKPEN
    case 10:
        return QPainter::RasterOp_NotSourceXorDestination; // R2_NOTXORPEN
    case 15:
        return QPainter::RasterOp_SourceOrDestination; // R2_MERGEPEN
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

constexpr int R2_NOP = 11;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;
constexpr int PS_USERSTYLE = 7;

} // namespace

Device::Device(QPainter* painter, QSize picture, const QTransform& base, PageRules rules)
    : painter_(painter), picture_(QPoint(0, 0), picture), base_(base), rules_(rules) {}

// The depth is tested before the push, so a file that keeps saving cannot grow the stack without
// limit.
void Device::save(const Reader& record) {
    if (saved_.size() >= kMaxSaveDepth) {
        record.fail(
            QStringLiteral("saves the drawing state more than %1 levels deep").arg(kMaxSaveDepth));
    }
    saved_.push_back(dc_);
}

// GDI ignores a restore that names no saved state, and so do we.
void Device::restore(qint64 which) {
    const auto depth = static_cast<qint64>(saved_.size());
    // A negative number counts back from the newest state, a positive one names a level from the
    // bottom. With three saved states, -1 means level 3 and -2 level 2; restoring level 2 copies
    // saved_[1] and leaves one state on the stack, so the restored state and those above it are
    // gone.
    const qint64 level = which < 0 ? depth + which + 1 : which;
    if (which == 0 || level < 1 || level > depth) {
        return;
    }
    dc_ = saved_[static_cast<std::size_t>(level - 1)];
    saved_.resize(static_cast<std::size_t>(level - 1));
}

namespace {
// page() divides by the window extent, so a zero must not get into the state. NaN is refused as
// well, since its comparison with the limit is false. The limit is the largest signed 32-bit
// number.
bool usableExtent(double x, double y) {
    constexpr double limit = 2147483647.0;
    return x != 0 && y != 0 && std::abs(x) <= limit && std::abs(y) <= limit;
}
} // namespace

// An unusable extent is ignored and the previous one stays in force.
void Device::setWindowExt(double x, double y) {
    if (usableExtent(x, y)) {
        dc_.windowExt = QPointF(x, y);
    }
}

void Device::setViewportExt(double x, double y) {
    if (usableExtent(x, y)) {
        dc_.viewportExt = QPointF(x, y);
    }
}

void Device::setWorld(const QTransform& world, const Reader& record) {
    // Real drawings scale by a few thousand at most; beyond this coordinates lose meaning.
    constexpr double limit = 1e12;
    for (const double v :
         {world.m11(), world.m12(), world.m21(), world.m22(), world.dx(), world.dy()}) {
        // NaN compares false with the limit, so it needs the separate test. The state is assigned
        // after the loop, once all six values have passed.
        if (!std::isfinite(v) || std::abs(v) > limit) {
            record.fail(QStringLiteral("sets a world transform out of range"));
        }
    }
    dc_.world = world;
}

// Maps page units to device units. The offset puts the window origin on the viewport origin: with
// a scale of 0.5, window origin 100 and viewport origin 20 it is 20 - 50 = -30, and 100 maps to
// 20. Modes without a case keep one unit to one pixel.
QTransform Device::page() const {
    int mode = dc_.mapMode;
    // Under this rule the extents decide the scale whatever fixed-unit mode the file chose; the
    // isotropic mode is kept because it uses the extents too.
    if (rules_.windowIsPicture && mode != MM_ISOTROPIC) {
        mode = MM_ANISOTROPIC;
    }
    double sx = 1;
    double sy = 1;
    double unitMm = 0;
    switch (mode) {
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
        sx = dc_.viewportExt.x() / dc_.windowExt.x();
        sy = dc_.viewportExt.y() / dc_.windowExt.y();
        // Both axes take the smaller scale but keep their own direction: 2 and -0.5 become 0.5 and
        // -0.5.
        if (mode == MM_ISOTROPIC) {
            const double m = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
        break;
    case MM_LOMETRIC:
        unitMm = 0.1;
        break;
    case MM_HIMETRIC:
        unitMm = 0.01;
        break;
    case MM_LOENGLISH:
        unitMm = 0.254;
        break;
    case MM_HIENGLISH:
        unitMm = 0.0254;
        break;
    case MM_TWIPS:
        unitMm = 25.4 / 1440;
        break;
    default:
        break;
    }
    if (unitMm > 0) {
        // The metric and English modes count y upwards.
        sx = unitMm * rules_.pixelsPerMmX;
        sy = -unitMm * rules_.pixelsPerMmY;
    }
    return QTransform(sx, 0, 0, sy, dc_.viewportOrg.x() - dc_.windowOrg.x() * sx,
                      dc_.viewportOrg.y() - dc_.windowOrg.y() * sy);
}

// Qt applies the left factor first, so a point goes through the world transform, then the page
// mapping, then base_. Changing the order changes the result.
QTransform Device::toPicture() const {
    return dc_.world * page() * base_;
}

// Every drawing call passes here in the measuring pass, which charges it the pixels it
// covers on the picture: a small file must not keep the program filling a large picture
// for minutes.
void Device::include(const QRectF& out, bool fills) {
    // An infinite or NaN box would spoil bounds_ for the rest of the pass and cannot be converted
    // to an integer charge.
    if (!isFinite(out)) {
        return;
    }
    bounds_ = bounds_.united(out);
    // Bounds take in the whole shape, while the charge counts just the part on the picture.
    // Outlines pass fills as false, since their box says little about their cost. The flat 64
    // makes shapes that cover nothing count too: 100 by 50 pixels cost 5064.
    const QRectF covered = fills ? out.intersected(QRectF(picture_)) : QRectF();
    charge(static_cast<qint64>(covered.width() * covered.height()) + 64);
}

// The total runs over the whole pass, so many cheap calls reach the limit just as one huge call
// does.
void Device::charge(qint64 pixels) {
    work_ += pixels;
    if (work_ > kMaxDrawingWork) {
        invalid(QStringLiteral("it asks for more drawing than this program does for one picture"));
    }
}

// Stands in for the two modes that ignore the pen or brush colour; modeForRop2 then paints the
// result as an ordinary copy.
QColor Device::ropColour(const QColor& colour) const {
    if (dc_.rop2 == 1) {
        return Qt::black;
    }
    if (dc_.rop2 == 16) {
        return Qt::white;
    }
    return colour;
}

// Sets up the painter afresh before a drawing step, so nothing depends on what the previous step
// left behind. Callers that want another transform or smoothing setting must apply it after this
// call, or it is overwritten here.
void Device::prepare(int compositionMode) {
    if (deadline_.hasExpired()) {
        invalid(QStringLiteral("it takes longer to draw than this program waits for one picture"));
    }
    // The clip region is interpreted through the current transform, so the transform has to be
    // reset before the clip is set.
    painter_->resetTransform();
    painter_->setRenderHint(QPainter::Antialiasing, true);
    if (dc_.clip) {
        painter_->setClipRegion(*dc_.clip);
    } else {
        painter_->setClipping(false);
    }
    const auto mode = static_cast<QPainter::CompositionMode>(compositionMode);
    // Qt's enumeration lists the raster operations after the blending modes, starting with this
    // one, so a single comparison recognizes them.
    if (mode >= QPainter::RasterOp_SourceOrDestination) {
        rasterOps_ = true;
    }
    painter_->setCompositionMode(mode);
}

// Checks without adding. Callers run it before they append, so path_ stays within the limit.
void Device::growPath(const QPainterPath& out) {
    if (path_.elementCount() + out.elementCount() > kMaxPathElements) {
        invalid(QStringLiteral("a path holds more than %1 points").arg(kMaxPathElements));
    }
}

void Device::shape(const QPainterPath& logical, bool fill, bool stroke) {
    const QTransform t = toPicture();
    QPainterPath out = t.map(logical);
    out.setFillRule(logical.fillRule());
    // While a path is being recorded, the shape is collected in picture pixels under the mapping
    // in force now, and fill and stroke are disregarded. Closing figureOpen_ makes a following
    // line start its own figure instead of extending this shape.
    if (inPath_) {
        growPath(out);
        path_.addPath(out);
        figureOpen_ = false;
        return;
    }
    // The fill goes first because the inner half of the outline overlaps it.
    if (fill) {
        fillOut(out, dc_.brush);
    }
    if (stroke) {
        strokeOut(out, dc_.pen, t);
    }
}

namespace {

// A rectangle with its sides along the picture's axes, as a rectangle record draws it.
bool isUprightRectangle(const QPainterPath& out) {
    // QPainterPath stores a rectangle as one move and four lines, the last returning to the start.
    // The comparisons below can be exact because the box is made from these very coordinates; a
    // rotated rectangle has corners off the box's corners and fails.
    if (out.elementCount() != 5) {
        return false;
    }
    const QRectF box = out.boundingRect();
    for (int i = 0; i < 5; ++i) {
        const QPainterPath::Element e = out.elementAt(i);
        if ((i == 0) != e.isMoveTo() || (e.x != box.left() && e.x != box.right()) ||
            (e.y != box.top() && e.y != box.bottom())) {
            return false;
        }
    }
    return true;
}

} // namespace

// Qt's scanline filling costs, per row an edge crosses, up to the picture's width when it
// antialiases and the number of crossings on that row when it does not; a few thousand
// crossing edges take it minutes. How many rows the edges cross inside the picture
// decides both whether a shape is drawn smooth and what it is charged.
Device::ScanCost Device::scanCost(const QPainterPath& out, double penWidth) const {
    // QRect::bottom() is the last row inside, so one is added to get the edge: 100 rows from 0 end
    // at 100.
    const double top = picture_.top();
    const double bottom = picture_.bottom() + 1.0;
    double edgeRows = 0;
    double low = bottom;
    double high = top;
    double previous = top;
    for (int i = 0; i < out.elementCount(); ++i) {
        const QPainterPath::Element e = out.elementAt(i);
        // Clamping makes an edge wholly above or below the picture count nothing, and one from -50
        // to 30 count 30 rows. Curve control points are treated as if joined by straight lines.
        const double y = std::isnan(e.y) ? top : std::clamp(e.y, top, bottom);
        if (!e.isMoveTo()) {
            edgeRows += std::abs(y - previous);
        }
        previous = y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    if (penWidth > 0) {
        // An outline has two sides and a cap or join at every point.
        edgeRows = 2 * edgeRows + out.elementCount() * std::min(penWidth, bottom - top);
    }
    ScanCost cost;
    // Measuring and drawing both come here with the same outline, so the charge matches the way
    // the shape is then drawn.
    cost.smooth = edgeRows <= kMaxSmoothEdgeRows;
    if (penWidth == 0 && isUprightRectangle(out)) {
        return cost; // filled as spans, charged by its area alone
    }
    // The average number of edges on a row; at least one row is assumed, so that a flat shape does
    // not divide by zero.
    const double crossings = edgeRows / std::max(1.0, high - low);
    // Measured, in rectangle pixels: a smooth edge costs about five per row it crosses
    // times the shape's height (the filler walks the whole outline once per band of rows),
    // but no more than five times the picture's width; without antialiasing a crossing
    // costs about ten.
    const double sweep = std::min<double>(picture_.width(), 64 + (high - low));
    // A triangle 100 rows high has 200 edge rows and two crossings a row. On a picture 1000 wide,
    // smooth filling costs 200 * 164 * 5 = 164000, and filling without antialiasing 200 * 3 * 10 =
    // 6000.
    cost.work = cost.smooth ? edgeRows * sweep * 5 : edgeRows * (crossings + 1) * 10;
    return cost;
}

void Device::fillOut(const QPainterPath& out, const BrushSpec& brush) {
    if (brush.kind == BrushSpec::Kind::Null || dc_.rop2 == R2_NOP) {
        return;
    }
    const ScanCost cost = scanCost(out, 0);
    if (measuring()) {
        include(out.boundingRect());
        // The estimate is a double that may exceed 64 bits; the cap keeps the conversion defined.
        charge(static_cast<qint64>(std::min(cost.work, 1e15)));
        if (brush.kind == BrushSpec::Kind::Hatched || brush.kind == BrushSpec::Kind::Pattern) {
            const QRectF covered = out.boundingRect().intersected(QRectF(picture_));
            charge(static_cast<qint64>(covered.width() * covered.height() * kTexturedPixelWork));
        }
        return;
    }
    prepare(modeForRop2(dc_.rop2));
    // Has to follow prepare, which switches antialiasing on.
    painter_->setRenderHint(QPainter::Antialiasing, cost.smooth);
    // The background goes down first so that it shows between the hatch lines drawn over it.
    if (brush.kind == BrushSpec::Kind::Hatched && dc_.bkOpaque) {
        painter_->fillPath(out, ropColour(dc_.bkColour));
    }
    painter_->fillPath(out, toQBrush(brush, ropColour(brush.colour)));
}

void Device::strokeOut(const QPainterPath& out, const PenSpec& pen, const QTransform& t) {
    if (pen.style == PS_NULL || dc_.rop2 == R2_NOP) {
        return;
    }
    // The square root of the area scale gives one pen width for uneven mappings: scales of 2 and 8
    // give 4, so a pen of width 3 becomes 12 pixels wide.
    const double scale = std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
    double width = pen.width * scale;
    // Written as a negation so that NaN ends up as one pixel too, like pens thinner than that.
    if (!(width >= 1)) {
        width = 1;
    }
    width = std::min(width, 1e5);
    const ScanCost cost = scanCost(out, width);
    if (measuring()) {
        // Half of the pen lies outside the outline. The area is not charged; the scan cost on the
        // next line covers the drawing.
        include(out.boundingRect().adjusted(-width / 2, -width / 2, width / 2, width / 2), false);
        charge(static_cast<qint64>(std::min(cost.work, 1e15)));
        return;
    }
    QPen q(ropColour(pen.colour), width, Qt::SolidLine, pen.cap, pen.join);
    q.setMiterLimit(dc_.miterLimit);
    switch (pen.style) {
    case 1:
        q.setStyle(Qt::DashLine);
        break;
    case 2:
        q.setStyle(Qt::DotLine);
        break;
    case 3:
        q.setStyle(Qt::DashDotLine);
        break;
    case 4:
        q.setStyle(Qt::DashDotDotLine);
        break;
    case PS_USERSTYLE:
        if (!pen.dashes.isEmpty()) {
            QList<qreal> pattern;
            for (const qreal d : pen.dashes) {
                // Qt counts dashes in pen widths, so a dash of 10 at scale 2 with a pen 4 pixels
                // wide becomes 5. The lower bound replaces zero lengths, the upper one very long
                // dashes.
                pattern.append(std::clamp(d * scale / width, 0.1, 1000.0));
            }
            // Qt requires an even number of entries, a dash and a gap in turn, so the last one is
            // repeated.
            if (pattern.size() % 2 == 1) {
                pattern.append(pattern.back());
            }
            q.setDashPattern(pattern);
        }
        break;
    default:
        break;
    }
    prepare(modeForRop2(dc_.rop2));
    painter_->setRenderHint(QPainter::Antialiasing, cost.smooth);
    painter_->strokePath(out, q);
}

// Outside a path just the position changes. Within one, the move also starts a figure that the
// next continueFigure call extends.
void Device::moveTo(QPointF p) {
    dc_.position = p;
    if (inPath_) {
        QPainterPath out;
        out.moveTo(toPicture().map(p));
        growPath(out);
        path_.addPath(out);
        figureOpen_ = true;
    }
}

// Lines and curves that start at the current position join the open figure of a path.
void Device::continueFigure(const QPainterPath& logical) {
    if (!inPath_) {
        shape(logical, false, true);
        return;
    }
    const QPainterPath out = toPicture().map(logical);
    growPath(out);
    // With no figure to extend, the piece is added together with its own starting move, and it
    // becomes the open figure.
    if (!figureOpen_ || path_.isEmpty()) {
        path_.addPath(out);
        figureOpen_ = true;
        return;
    }
    // Element 0 is the move to the current position, where the open figure already stands; copying
    // it would break the figure in two. A curve takes three elements, hence the extra step of two.
    for (int i = 1; i < out.elementCount(); ++i) {
        const QPainterPath::Element e = out.elementAt(i);
        if (e.isLineTo()) {
            path_.lineTo(e);
        } else if (e.isCurveTo() && i + 2 < out.elementCount()) {
            path_.cubicTo(e, out.elementAt(i + 1), out.elementAt(i + 2));
            i += 2;
        } else if (e.isMoveTo()) {
            path_.moveTo(e);
        }
    }
}

void Device::lineTo(QPointF p) {
    QPainterPath line;
    line.moveTo(dc_.position);
    line.lineTo(p);
    continueFigure(line);
    // Updated last, because the line above still starts from the old position.
    dc_.position = p;
}

void Device::polyline(const QPolygonF& points) {
    if (points.size() < 2) {
        return;
    }
    QPainterPath path;
    path.addPolygon(points);
    shape(path, false, true);
}

void Device::polylineTo(const QPolygonF& points) {
    if (points.isEmpty()) {
        return;
    }
    QPainterPath path;
    path.moveTo(dc_.position);
    for (const QPointF& p : points) {
        path.lineTo(p);
    }
    continueFigure(path);
    dc_.position = points.back();
}

// The polygons share one path so that the fill rule works across them: with the odd-even rule, a
// square inside another leaves a hole. Drawn one by one, the inner square would be filled.
void Device::polygons(const QList<QPolygonF>& polygons) {
    QPainterPath path;
    path.setFillRule(dc_.fillRule);
    for (const QPolygonF& polygon : polygons) {
        if (polygon.size() >= 2) {
            path.addPolygon(polygon);
            path.closeSubpath();
        }
    }
    shape(path, true, true);
}

void Device::polylines(const QList<QPolygonF>& polylines) {
    QPainterPath path;
    for (const QPolygonF& line : polylines) {
        if (line.size() >= 2) {
            path.addPolygon(line);
        }
    }
    shape(path, false, true);
}

void Device::polyBezier(const QPolygonF& points) {
    if (points.size() < 4) {
        return;
    }
    QPainterPath path;
    path.moveTo(points[0]);
    // One starting point plus three for a curve; leftovers are ignored. Six points give a single
    // curve from the first four.
    for (qsizetype i = 1; i + 2 < points.size(); i += 3) {
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    }
    shape(path, false, true);
}

void Device::polyBezierTo(const QPolygonF& points) {
    if (points.size() < 3) {
        return;
    }
    QPainterPath path;
    path.moveTo(dc_.position);
    qsizetype i = 0;
    for (; i + 2 < points.size(); i += 3) {
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    }
    continueFigure(path);
    // The position follows the last point used, not the last one given: of seven points two curves
    // use six, so it becomes points[5]. The size check guarantees one pass of the loop, so the
    // index is valid.
    dc_.position = points[i - 1];
}

void Device::rectangle(const QRectF& box) {
    QRectF r = box.normalized();
    // Insetting by half the pen puts the outline's outer edge on the box: 0 to 100 with a pen of
    // 10 becomes 5 to 95. A box no larger than the pen is left as it is, since the inset would
    // turn it inside out.
    if (dc_.pen.style == PS_INSIDEFRAME && r.width() > dc_.pen.width &&
        r.height() > dc_.pen.width) {
        const double h = dc_.pen.width / 2;
        r.adjust(h, h, -h, -h);
    }
    QPainterPath path;
    path.addRect(r);
    shape(path, true, true);
}

void Device::roundRect(const QRectF& box, QSizeF corner) {
    QPainterPath path;
    // The corner holds the full width and height of the rounding ellipse, whereas Qt wants radii.
    path.addRoundedRect(box.normalized(), std::abs(corner.width()) / 2,
                        std::abs(corner.height()) / 2);
    shape(path, true, true);
}

void Device::ellipse(const QRectF& box) {
    QRectF r = box.normalized();
    if (dc_.pen.style == PS_INSIDEFRAME && r.width() > dc_.pen.width &&
        r.height() > dc_.pen.width) {
        const double h = dc_.pen.width / 2;
        r.adjust(h, h, -h, -h);
    }
    QPainterPath path;
    path.addEllipse(r);
    shape(path, true, true);
}

// GDI names the ends of an arc by points on the rays from the centre, and sweeps
// counter-clockwise on the device unless told otherwise.
QPainterPath Device::arcPath(const QRectF& box, QPointF start, QPointF end, ArcKind kind) const {
    QPainterPath path;
    const QRectF r = box.normalized();
    const double rx = r.width() / 2;
    const double ry = r.height() / 2;
    // Set before the test for an empty box, so that arc() reads back an unchanged position when
    // there is no arc to draw.
    if (kind == ArcKind::ArcTo) {
        path.moveTo(dc_.position);
    }
    if (rx <= 0 || ry <= 0) {
        return path;
    }
    const QPointF c = r.center();
    // Dividing by the radii gives the angle on the ellipse stretched to a circle, as arcTo
    // expects. In a box of 200 by 100, the point 100 right of and 50 above the centre is at 45
    // degrees. The minus turns y upwards, the way Qt counts angles.
    const auto angle = [&](QPointF p) {
        return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180 / std::numbers::pi;
    };
    const double a0 = angle(start);
    double sweep = std::fmod(angle(end) - a0, 360.0);
    // A start at 90 degrees and an end at 0 give -90, which becomes a counter-clockwise sweep of
    // 270.
    if (sweep <= 0) {
        sweep += 360;
    }
    const QTransform t = toPicture();
    // A negative determinant mirrors the drawing, so a counter-clockwise sweep in logical units
    // appears clockwise on the picture. The direction is reversed when exactly one of mirroring
    // and the clockwise setting applies: 270 becomes -90, which reaches the same end the other way
    // round.
    const bool flipped = t.m11() * t.m22() - t.m12() * t.m21() < 0;
    if (dc_.clockwise != flipped) {
        sweep -= 360;
    }
    switch (kind) {
    // Here arcTo adds the line from the centre to the arc's start. The chord and the plain arc use
    // arcMoveTo to avoid such a line, while ArcTo wants it from the current position.
    case ArcKind::Pie:
        path.moveTo(c);
        path.arcTo(r, a0, sweep);
        path.closeSubpath();
        break;
    case ArcKind::Chord:
        path.arcMoveTo(r, a0);
        path.arcTo(r, a0, sweep);
        path.closeSubpath();
        break;
    case ArcKind::Arc:
        path.arcMoveTo(r, a0);
        path.arcTo(r, a0, sweep);
        break;
    case ArcKind::ArcTo:
        path.arcTo(r, a0, sweep);
        break;
    }
    return path;
}

void Device::arc(const QRectF& box, QPointF start, QPointF end, ArcKind kind) {
    QPainterPath path = arcPath(box, start, end, kind);
    path.setFillRule(dc_.fillRule);
    switch (kind) {
    case ArcKind::Arc:
        shape(path, false, true);
        break;
    case ArcKind::ArcTo:
        continueFigure(path);
        // Taken from the logical path, since the position is kept in logical units.
        dc_.position = path.currentPosition();
        break;
    default:
        shape(path, true, true);
        break;
    }
}

void Device::angleArc(QPointF centre, double radius, double startDegrees, double sweepDegrees) {
    QPainterPath path;
    path.moveTo(dc_.position);
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // Qt joins the current position to the arc's start with a line. Sweeps beyond a full turn are
    // cut to one.
    path.arcTo(box, startDegrees, std::clamp(sweepDegrees, -360.0, 360.0));
    continueFigure(path);
    dc_.position = path.currentPosition();
}

} // namespace metafile
