// The Windows metafile's objects (pens, brushes, fonts), its bitmaps and its text.

#include "metafile_dib.h"
#include "metafile_wmf.h"

#include <cmath>

namespace metafile {
namespace {

PenSpec penFromStyle(quint32 style, double width, QColor colour) {
    PenSpec pen;
    pen.style = static_cast<int>(style & 0xFU);
    pen.width = std::abs(width);
    pen.colour = colour;
    setPenEnds(pen, style);
    return pen;
}

BrushSpec brushFromStyle(quint32 style, QColor colour, quint32 hatch) {
    BrushSpec brush;
    brush.colour = colour;
    if (style == 1) {
        brush.kind = BrushSpec::Kind::Null;
    } else if (style == 2) {
        brush.kind = BrushSpec::Kind::Hatched;
        brush.hatch = hatchStyle(hatch);
    }
    return brush;
}

} // namespace

void WmfPlayer::create(Pass& pass, WmfRecord& r) const {
    Reader& in = r.params;
    GdiObject object = Placeholder{};
    switch (r.function) {
    case META_CREATEPENINDIRECT: {
        const quint16 style = in.u16();
        const double width = in.i16();
        in.i16();
        object = penFromStyle(style, width, colourRef(in.u32()));
        break;
    }
    case META_CREATEBRUSHINDIRECT: {
        const quint16 style = in.u16();
        const QColor colour = colourRef(in.u32());
        object = brushFromStyle(style, colour, in.u16());
        break;
    }
    case META_CREATEFONTINDIRECT: {
        FontSpec font;
        font.height = in.i16();
        font.width = in.i16();
        font.escapement = in.i16() / 10.0;
        in.i16(); // orientation
        font.weight = in.i16();
        font.italic = in.u8() != 0;
        font.underline = in.u8() != 0;
        font.strikeOut = in.u8() != 0;
        in.skip(4); // character set, precisions, quality
        font.pitchAndFamily = in.u8();
        const qint64 faceBytes = std::min<qint64>(in.remaining(), 32);
        font.face = ansiText(in.take(faceBytes), faceBytes);
        object = font;
        break;
    }
    case META_DIBCREATEPATTERNBRUSH: {
        const quint16 style = in.u16();
        const quint16 usage = in.u16();
        BrushSpec brush;
        brush.colour = QColor(128, 128, 128); // a device-dependent pattern: its grey average
        if (style == 5 || style == 6) {
            brush =
                patternBrush(readPackedDib(in, usage, !pass.d.measuring()), pass.patternPixels, in);
        }
        object = brush;
        break;
    }
    default:
        break;
    }
    pass.objects.addLowestFree(std::move(object), in);
}

namespace {

void playPatBlt(Device& d, Reader& in) {
    const quint32 rop = in.u32();
    const double h = in.i16();
    const double w = in.i16();
    const QPointF at = readWmfPoint(in);
    d.patBlt(QRectF(at, QSizeF(w, h)), rop);
}

// Blits with the bitmap left out are sized exactly for their fields and a reserved word:
// for these two functions their high byte is that size in words.
bool leavesOutBitmap(quint16 function, const Reader& in) {
    return (function == META_DIBBITBLT || function == META_DIBSTRETCHBLT) &&
           in.size() == qint64{function >> 8U} * 2;
}

struct BlitRects {
    QRectF src;
    QRectF dest;
};

// Source and destination of a blit; the reserved word of a blit without its bitmap
// stands before the destination's size.
BlitRects readBlitRects(quint16 function, bool noBitmap, Reader& in) {
    BlitRects rects;
    if (function == META_DIBBITBLT || function == META_SETDIBTODEV) {
        const QPointF from = readWmfPoint(in);
        if (noBitmap) {
            in.u16();
        }
        const double h = in.i16();
        const double w = in.i16();
        rects.src = QRectF(from, QSizeF(w, h));
        rects.dest = QRectF(readWmfPoint(in), QSizeF(w, h));
    } else {
        const double sh = in.i16();
        const double sw = in.i16();
        rects.src = QRectF(readWmfPoint(in), QSizeF(sw, sh));
        if (noBitmap) {
            in.u16();
        }
        const double dh = in.i16();
        const double dw = in.i16();
        rects.dest = QRectF(readWmfPoint(in), QSizeF(dw, dh));
    }
    return rects;
}

} // namespace

void WmfPlayer::blit(Pass& pass, WmfRecord& r) const {
    Reader& in = r.params;
    Device& d = pass.d;
    if (r.function == META_PATBLT) {
        playPatBlt(d, in);
        return;
    }
    quint32 rop = 0xCC0020;
    quint32 usage = 0;
    if (r.function == META_SETDIBTODEV) {
        usage = in.u16();
        in.skip(4); // scan count and first scan: the bitmap holds them all
    } else {
        rop = in.u32();
        if (r.function == META_STRETCHDIB) {
            usage = in.u16();
        }
    }
    const bool noBitmap = leavesOutBitmap(r.function, in);
    BlitRects rects = readBlitRects(r.function, noBitmap, in);
    if (noBitmap) {
        d.patBlt(rects.dest, rop);
        return;
    }
    const Dib dib = readPackedDib(in, usage, !d.measuring());
    if (!dib.supported) {
        return;
    }
    if ((r.function == META_STRETCHDIB || r.function == META_SETDIBTODEV) && dib.bottomUp) {
        rects.src.moveTop(dib.size.height() - rects.src.top() - rects.src.height());
    }
    d.bitmap(dib.pixels, dib.size, rects.src, rects.dest, rop);
}

void WmfPlayer::text(Pass& pass, WmfRecord& r) const {
    Reader& in = r.params;
    TextRun run;
    if (r.function == META_TEXTOUT) {
        const qint64 length = in.u16();
        run.text = ansiText(in.take(length), length);
        in.skip(length % 2);
        run.reference = readWmfPoint(in);
    } else {
        run.reference = readWmfPoint(in);
        const qint64 length = in.u16();
        run.options = in.u16();
        if ((run.options & 0x6U) != 0) {
            const double left = in.i16();
            const double top = in.i16();
            const double right = in.i16();
            const double bottom = in.i16();
            run.rect = QRectF(QPointF(left, top), QPointF(right, bottom));
        }
        const char* chars = in.take(length);
        run.text = ansiText(chars, length);
        // The advances are optional; writers that leave them out may also leave out the pad.
        if (length % 2 == 1 && in.remaining() > 0) {
            in.skip(1);
        }
        if (in.remaining() >= length * 2) {
            for (qint64 i = 0; i < run.text.size(); ++i) {
                run.dx.append(in.i16());
            }
        }
    }
    pass.d.text(run);
}

} // namespace metafile
