// Bitmaps, raster operations, single pixels and filled regions.

#include "metafile_gdi.h"

#include <QPainter>

namespace metafile {
namespace {

// The index sits in bits 16 to 23, so 0x00660046 gives 0x66, source XOR destination. An index
// without a case, such as 0xCC or one that also mixes in the brush, falls back to a plain copy.
QPainter::CompositionMode modeForRop3(quint32 rop) {
    switch ((rop >> 16U) & 0xFFU) {
    case 0xEE:
        return QPainter::RasterOp_SourceOrDestination;
    case 0x88:
        return QPainter::RasterOp_SourceAndDestination;
    case 0x66:
        return QPainter::RasterOp_SourceXorDestination;
    case 0x44:
        return QPainter::RasterOp_SourceAndNotDestination;
    case 0x33:
        return QPainter::RasterOp_NotSource;
    case 0x11:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case 0xBB:
        return QPainter::RasterOp_NotSourceOrDestination;
    case 0x22:
        return QPainter::RasterOp_NotSourceAndDestination;
    case 0x77:
        return QPainter::RasterOp_NotSourceOrNotDestination;
    case 0x99:
        return QPainter::RasterOp_NotSourceXorDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

} // namespace

void Device::setPixel(QPointF p, const QColor& colour) {
    if (inPath_) {
        return;
    }
    // The point fills one whole picture pixel at whatever scale: mapped to (3.7, -0.2), it fills
    // the square from (3, -1) to (4, 0). Truncating instead would pull points just above or left
    // of the origin into pixel 0.
    const QPointF at = toPicture().map(p);
    const QRectF pixel(std::floor(at.x()), std::floor(at.y()), 1, 1);
    if (measuring()) {
        include(pixel);
        return;
    }
    prepare(QPainter::CompositionMode_SourceOver);
    painter_->fillRect(pixel, colour);
}

void Device::bitmap(const QImage& pixels, QSize size, const QRectF& src, const QRectF& dest,
                    quint32 rop) {
    // Charged ahead of the early returns, so a bitmap costs its decoding even when nothing of it
    // is shown.
    if (measuring()) {
        charge(static_cast<qint64>(size.width()) * size.height()); // decoding it
    }
    const quint32 index = (rop >> 16U) & 0xFFU;
    // Bits 2, 3, 6 and 7 of the index hold the results for a set source bit, bits 0, 1, 4 and 5
    // those for a clear one. If the pairs agree, the source has no influence: 0x5A passes and goes
    // to patBlt, 0xCC does not.
    if ((((index >> 2U) ^ index) & 0x33U) == 0) {
        patBlt(dest, rop);
        return;
    }
    if (inPath_ || src.width() == 0 || src.height() == 0 || dest.width() == 0 ||
        dest.height() == 0) {
        return;
    }
    const QRectF part = src.normalized().intersected(QRectF(QPointF(0, 0), QSizeF(size)));
    if (part.isEmpty()) {
        return;
    }
    // Built from the rectangles as given, not normalized, so a negative extent mirrors the image.
    // With src.x 10, src width -10 and a destination from 0 to 20, source 10 lands on 0 and source
    // 0 on 20. The zero extents rejected above would divide by zero here.
    const QTransform toDest =
        QTransform::fromTranslate(-src.x(), -src.y()) *
        QTransform::fromScale(dest.width() / src.width(), dest.height() / src.height()) *
        QTransform::fromTranslate(dest.x(), dest.y()) * toPicture();
    if (measuring()) {
        const QRectF covered = toDest.mapRect(part);
        include(covered);
        const QRectF shown = covered.intersected(QRectF(picture_));
        charge(static_cast<qint64>(shown.width() * shown.height() * kBitmapPixelWork));
        return;
    }
    if (pixels.isNull()) {
        return;
    }
    prepare(modeForRop3(rop));
    painter_->setTransform(toDest);
    painter_->drawImage(part.topLeft(), pixels, part);
    painter_->resetTransform();
}

void Device::patBlt(const QRectF& dest, quint32 rop) {
    if (inPath_) {
        return;
    }
    QPainterPath path;
    path.addRect(dest.normalized());
    const QPainterPath out = toPicture().map(path);
    if (measuring()) {
        include(out.boundingRect());
        return;
    }
    switch ((rop >> 16U) & 0xFFU) {
    case 0x00:
        prepare(QPainter::CompositionMode_SourceOver);
        painter_->fillPath(out, Qt::black);
        break;
    case 0xFF:
        prepare(QPainter::CompositionMode_SourceOver);
        painter_->fillPath(out, Qt::white);
        break;
    // Inverting depends on the destination alone, so the black passed here has no effect on the
    // result.
    case 0x55:
        prepare(QPainter::RasterOp_NotDestination);
        painter_->fillPath(out, Qt::black);
        break;
    case 0x5A:
        if (dc_.brush.kind != BrushSpec::Kind::Null) {
            prepare(QPainter::RasterOp_SourceXorDestination);
            painter_->fillPath(out, toQBrush(dc_.brush, dc_.brush.colour));
        }
        break;
    case 0xAA: // the destination as it is
        break;
    // Other operations are approximated by painting the brush over the destination; 0xF0, the
    // plain pattern copy, is exact.
    default:
        if (dc_.brush.kind != BrushSpec::Kind::Null) {
            prepare(QPainter::CompositionMode_SourceOver);
            painter_->fillPath(out, toQBrush(dc_.brush, dc_.brush.colour));
        }
        break;
    }
}

void Device::fillRegion(const QList<QRectF>& deviceRects, const BrushSpec& brush) {
    if (inPath_ || deviceRects.isEmpty()) {
        return;
    }
    // The rectangles are already in device units, so base_ alone maps them; the world and page
    // mappings must not be applied again.
    if (measuring()) {
        for (const QRectF& r : deviceRects) {
            include(base_.mapRect(r));
        }
        return;
    }
    QPainterPath out;
    out.addRegion(fromDevice(deviceRects));
    fillOut(out, brush);
}

} // namespace metafile
