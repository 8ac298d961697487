// The enhanced metafile's objects (pens, brushes, fonts, stock objects), its bitmaps,
// its text and its regions.

#include "metafile_dib.h"
#include "metafile_emf.h"

#include <climits>
#include <cmath>

namespace metafile {
namespace {

// Turns the records that create and use drawing objects into calls on the pass's Device. Object
// records are parsed into specs and stored in the pass's ObjectTable under the index the record
// names; selecting copies a spec into the device context, where later drawing finds it. Bitmap,
// text and region records are read field by field in their stored order, then handed to the Device
// in one call. Data named by an offset is cut out with slice. An index with the kStock bit set
// names a built-in object and bypasses the table.
constexpr quint32 kStock = 0x80000000U;
constexpr qint64 kMaxRegionRects = 65535;
constexpr qint64 kMaxTextChars = 65535;

BrushSpec solidBrush(const QColor& colour) {
    BrushSpec brush;
    brush.colour = colour;
    return brush;
}

PenSpec solidPen(const QColor& colour) {
    PenSpec pen;
    pen.colour = colour;
    return pen;
}

// Takes the index with the kStock bit already removed, so 0x80000005 arrives as 5 and gives the
// null brush. Numbers not listed give nullopt, which both callers treat as nothing to select or
// paint with.
std::optional<GdiObject> stockObject(quint32 index) {
    switch (index) {
    case 0:
    case 18:
        return solidBrush(Qt::white);
    case 1:
        return solidBrush(QColor(192, 192, 192));
    case 2:
        return solidBrush(QColor(128, 128, 128));
    case 3:
        return solidBrush(QColor(64, 64, 64));
    case 4:
        return solidBrush(Qt::black);
    case 5: {
        BrushSpec none;
        none.kind = BrushSpec::Kind::Null;
        return none;
    }
    case 6:
        return solidPen(Qt::white);
    case 7:
    case 19:
        return solidPen(Qt::black);
    case 8: {
        PenSpec none;
        // Style 5 is PS_NULL, a pen that draws no line.
        none.style = 5;
        return none;
    }
    case 10:
    case 11:
    case 16: {
        FontSpec fixed;
        // FF_MODERN (0x30) together with FIXED_PITCH (1); the face stays empty, so pitch and
        // family are all this font specifies.
        fixed.pitchAndFamily = 0x31;
        return fixed;
    }
    case 12:
    case 13:
    case 14:
    case 17:
        return FontSpec{};
    default:
        return std::nullopt;
    }
}

// A DIB given by offsets into its record, as the bitmap records and pattern brushes hold it.
struct DibPlace {
    qint64 infoAt = 0;
    qint64 infoBytes = 0;
    qint64 bitsAt = 0;
    qint64 bitsBytes = 0;
};

DibPlace readDibPlace(Reader& in) {
    DibPlace p;
    p.infoAt = in.u32();
    p.infoBytes = in.u32();
    p.bitsAt = in.u32();
    p.bitsBytes = in.u32();
    return p;
}

Dib readDibAt(const Reader& record, const DibPlace& p, quint32 usage, bool decode) {
    // Both offsets count from the same origin as pos(), not from the current read position, so it
    // does not matter how much of the record has been read.
    return readSplitDib(record.slice(p.infoAt, p.infoBytes), record.slice(p.bitsAt, p.bitsBytes),
                        usage, decode);
}

// A region's rectangles, in device units.
QList<QRectF> readRegion(Reader in) {
    in.u32(); // header size
    in.u32(); // type
    const qint64 count = in.u32();
    in.skip(20); // region size and bounds
    if (count > kMaxRegionRects) {
        in.fail(QStringLiteral("holds a region of %1 rectangles, more than %2")
                    .arg(count)
                    .arg(kMaxRegionRects));
    }
    // Checked before reserve, so that a count larger than the data cannot ask for memory first.
    // Each rectangle is four 32-bit values, 16 bytes.
    in.need(count, 16, "rectangles");
    QList<QRectF> rects;
    rects.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        const double left = in.i32();
        const double top = in.i32();
        const double right = in.i32();
        const double bottom = in.i32();
        // Empty and inverted rectangles cover nothing and are dropped, so the list may be shorter
        // than count.
        if (right > left && bottom > top) {
            rects.append(QRectF(QPointF(left, top), QPointF(right, bottom)));
        }
    }
    return rects;
}

} // namespace

void EmfPlayer::create(Pass& pass, quint32 type, Reader& in) const {
    const quint32 index = in.u32();
    if (index == 0) {
        in.fail(QStringLiteral("creates object 0, which stands for the metafile itself"));
    }
    // Record types without a case below still fill their slot, so a later record naming that index
    // finds an entry that selects as nothing.
    GdiObject object = Placeholder{};
    switch (type) {
    case 38: { // CREATEPEN
        PenSpec pen;
        const quint32 style = in.u32();
        pen.style = static_cast<int>(style & 0xFU);
        // Converted to double before abs, because the magnitude of the smallest 32-bit integer
        // does not fit in 32 bits.
        pen.width = std::abs(static_cast<double>(in.i32()));
        // The width is stored as a point; its y half is read only to reach the colour.
        in.i32();
        pen.colour = colourRef(in.u32());
        object = pen;
        break;
    }
    case 39: { // CREATEBRUSHINDIRECT
        BrushSpec brush;
        const quint32 style = in.u32();
        brush.colour = colourRef(in.u32());
        const quint32 hatch = in.u32();
        // Styles other than null (1) and hatched (2) keep the default kind, solid, in the colour
        // just read.
        if (style == 1) {
            brush.kind = BrushSpec::Kind::Null;
        } else if (style == 2) {
            brush.kind = BrushSpec::Kind::Hatched;
            brush.hatch = hatchStyle(hatch);
        }
        object = brush;
        break;
    }
    case 95: {       // EXTCREATEPEN
        in.skip(16); // a pattern bitmap: drawn in the pen's colour instead
        const quint32 style = in.u32();
        const double width = in.u32();
        const quint32 brushStyle = in.u32();
        PenSpec pen;
        pen.colour = colourRef(in.u32());
        in.u32(); // hatch
        const qint64 entries = in.u32();
        in.need(entries, 4, "dash lengths");
        // The style packs several fields: 0x12107 gives line style 7, a geometric pen (0x10000), a
        // miter join (0x2000) and a square cap (0x100).
        pen.style = static_cast<int>(style & 0xFU);
        // Other pens keep width 0, which is drawn one pixel wide at any scale.
        if ((style & 0xF0000U) == 0x10000U) { // geometric: its width counts
            pen.width = width;
        }
        setPenEnds(pen, style);
        // At most 16 dash lengths are kept. They end the fields read here, so the rest can stay
        // unread. A length of 0 becomes 1.
        for (qint64 i = 0; i < entries && i < 16; ++i) {
            pen.dashes.append(std::max<double>(in.u32(), 1));
        }
        // A null brush makes the pen invisible whatever its line style, so this has to come after
        // the style is set above.
        if (brushStyle == 1) {
            pen.style = 5;
        }
        object = pen;
        break;
    }
    case 82: { // EXTCREATEFONTINDIRECTW
        FontSpec font;
        const qint32 height = in.i32();
        if (height == INT_MIN) {
            in.fail(QStringLiteral("gives a font height out of range"));
        }
        font.height = height;
        font.width = in.i32();
        // Stored in tenths of a degree: 900 becomes 90.
        font.escapement = in.i32() / 10.0;
        in.i32(); // orientation
        font.weight = in.i32();
        font.italic = in.u8() != 0;
        font.underline = in.u8() != 0;
        font.strikeOut = in.u8() != 0;
        in.skip(4);
        font.pitchAndFamily = in.u8();
        // The face name has at most 32 UTF-16 units and ends early at a zero. A shorter record
        // limits it too: 10 bytes left allow 5 units.
        const qint64 chars = std::min<qint64>(in.remaining() / 2, 32);
        for (qint64 i = 0; i < chars; ++i) {
            const char16_t c = in.u16();
            if (c == 0) {
                break;
            }
            font.face.append(QChar(c));
        }
        object = font;
        break;
    }
    case 93:   // CREATEMONOBRUSH
    case 94: { // CREATEDIBPATTERNBRUSHPT
        const quint32 usage = in.u32();
        const DibPlace place = readDibPlace(in);
        object =
            patternBrush(readDibAt(in, place, usage, !pass.d.measuring()), pass.patternPixels, in);
        break;
    }
    default:
        break;
    }
    pass.objects.put(index, std::move(object), in);
}

// Copies the object into the device context, so replacing its table slot later does not change
// what is selected. An unknown stock number or a placeholder leaves the current selection as it
// is.
void EmfPlayer::select(Pass& pass, quint32 index, Reader& in) const {
    DcState& dc = pass.d.dc();
    std::optional<GdiObject> stock;
    if ((index & kStock) != 0) {
        stock = stockObject(index & ~kStock);
        if (!stock) {
            return;
        }
    }
    // Refers to either the local stock object or the table's slot without copying, which is why
    // stock is declared outside the if above.
    const GdiObject& object = stock ? *stock : pass.objects.get(index, in);
    if (const auto* pen = std::get_if<PenSpec>(&object)) {
        dc.pen = *pen;
    } else if (const auto* brush = std::get_if<BrushSpec>(&object)) {
        dc.brush = *brush;
    } else if (const auto* font = std::get_if<FontSpec>(&object)) {
        dc.font = *font;
    }
}

// Looks a brush up as select does but leaves the device context untouched. Gives nullopt for an
// unknown stock number or an object that is not a brush.
std::optional<BrushSpec> EmfPlayer::brushAt(Pass& pass, quint32 index, Reader& in) const {
    std::optional<GdiObject> stock;
    if ((index & kStock) != 0) {
        stock = stockObject(index & ~kStock);
        if (!stock) {
            return std::nullopt;
        }
    }
    const GdiObject& object = stock ? *stock : pass.objects.get(index, in);
    if (const auto* brush = std::get_if<BrushSpec>(&object)) {
        return *brush;
    }
    return std::nullopt;
}

namespace {

// What a bitmap record gives, whichever of the three it is.
struct BlitFields {
    QRectF src;
    QRectF dest;
    quint32 rop = 0xCC0020;
    quint32 usage = 0;
    DibPlace place;
};

// The destination's origin comes first in the record but its size comes last, so the rectangle can
// be built only at the end.
BlitFields readStretchDibits(Reader& in) {
    BlitFields f;
    const double x = in.i32();
    const double y = in.i32();
    const double xSrc = in.i32();
    const double ySrc = in.i32();
    const double cxSrc = in.i32();
    const double cySrc = in.i32();
    f.src = QRectF(xSrc, ySrc, cxSrc, cySrc);
    f.place = readDibPlace(in);
    f.usage = in.u32();
    f.rop = in.u32();
    const double cx = in.i32();
    // Only one read remains inside the call, since the order in which arguments are evaluated is
    // not fixed.
    f.dest = QRectF(x, y, cx, in.i32());
    return f;
}

// BITBLT, and STRETCHBLT with its own source size after the fields they share.
BlitFields readBitBlt(Reader& in, bool stretch) {
    BlitFields f;
    const double x = in.i32();
    const double y = in.i32();
    const double cx = in.i32();
    const double cy = in.i32();
    f.dest = QRectF(x, y, cx, cy);
    f.rop = in.u32();
    const double xSrc = in.i32();
    const double ySrc = in.i32();
    in.skip(28); // source transform and background colour
    f.usage = in.u32();
    f.place = readDibPlace(in);
    // BITBLT does not scale, so the source takes the destination's size; for STRETCHBLT the next
    // step replaces it with the size at the record's end.
    f.src = QRectF(xSrc, ySrc, cx, cy);
    if (stretch) {
        const double cxSrc = in.i32();
        f.src.setSize(QSizeF(cxSrc, in.i32()));
    }
    return f;
}

} // namespace

void EmfPlayer::blit(Pass& pass, quint32 type, Reader& in) const {
    in.skip(16); // bounds
    BlitFields f;
    if (type == 81) { // STRETCHDIBITS
        f = readStretchDibits(in);
    } else { // BITBLT, STRETCHBLT
        f = readBitBlt(in, type == 77);
    }
    // Without a bitmap header there is no source, and the operation works with the current brush
    // alone.
    if (f.place.infoBytes == 0) {
        pass.d.patBlt(f.dest, f.rop);
        return;
    }
    const Dib dib = readDibAt(in, f.place, f.usage, !pass.d.measuring());
    // An unsupported bitmap is left out and the rest of the picture still plays.
    if (!dib.supported) {
        return;
    }
    // STRETCHDIBITS counts the source of a bottom-up bitmap from its bottom row, while
    // Device::bitmap wants the top row as 0. With height 100, a source at 10 that is 30 high moves
    // to 100 - 10 - 30 = 60.
    if (type == 81 && dib.bottomUp) {
        f.src.moveTop(dib.size.height() - f.src.top() - f.src.height());
    }
    pass.d.bitmap(dib.pixels, dib.size, f.src, f.dest, f.rop);
}

void EmfPlayer::text(Pass& pass, quint32 type, Reader& in) const {
    constexpr quint32 ETO_GLYPH_INDEX = 0x10;
    constexpr quint32 ETO_NO_RECT = 0x100;
    constexpr quint32 ETO_PDY = 0x2000;
    in.skip(16 + 12); // bounds, graphics mode and scales
    TextRun run;
    run.reference = QPointF(in.i32(), 0);
    // Set in a second statement so that x is certain to be read before y.
    run.reference.setY(in.i32());
    const qint64 count = in.u32();
    const qint64 textAt = in.u32();
    run.options = in.u32();
    // The rectangle takes up space in the record only without this flag; reading it regardless
    // would shift the offset of the advances that follows.
    if ((run.options & ETO_NO_RECT) == 0) {
        const double left = in.i32();
        const double top = in.i32();
        const double right = in.i32();
        const double bottom = in.i32();
        run.rect = QRectF(QPointF(left, top), QPointF(right, bottom));
    }
    const qint64 dxAt = in.u32();
    if (count > kMaxTextChars) {
        in.fail(QStringLiteral("holds %1 characters, more than %2").arg(count).arg(kMaxTextChars));
    }
    // Type 84 holds UTF-16 text; otherwise each character is one byte in an ANSI code page.
    const qint64 unit = type == 84 ? 2 : 1;
    Reader chars = in.slice(textAt, count * unit);
    if (unit == 2) {
        for (qint64 i = 0; i < count; ++i) {
            run.text.append(QChar(char16_t{chars.u16()}));
        }
    } else {
        run.text = ansiText(chars.take(count), count);
    }
    // Advances are matched to characters by position, so they are used only if the conversion kept
    // one character per counted unit. Otherwise dx stays empty and the font's own advances apply.
    if (dxAt != 0 && run.text.size() == count) {
        // With ETO_PDY each character has an x and a y advance, and the y is skipped: 3 characters
        // take 24 bytes, read at 0, 8 and 16.
        const qint64 step = (run.options & ETO_PDY) != 0 ? 2 : 1;
        Reader dx = in.slice(dxAt, count * step * 4);
        for (qint64 i = 0; i < count; ++i) {
            run.dx.append(dx.i32());
            dx.skip((step - 1) * 4);
        }
    }
    if ((run.options & ETO_GLYPH_INDEX) != 0) {
        // Cleared only after the advances are read, because that step compares the text's length
        // with count. The run still goes to the device with its rectangle and options.
        run.text.clear(); // glyph numbers of a font we do not have
    }
    pass.d.text(run);
}

void EmfPlayer::region(Pass& pass, quint32 type, Reader& in) const {
    if (type == 75) { // EXTSELECTCLIPRGN
        const qint64 bytes = in.u32();
        const int mode = static_cast<int>(in.u32());
        // No region data is passed on as nullopt, which with RGN_COPY removes the clip; an empty
        // list would instead be a region that covers nothing.
        if (bytes == 0) {
            pass.d.combineClip(std::nullopt, mode);
        } else {
            pass.d.combineClip(readRegion(in.slice(in.pos(), bytes)), mode);
        }
        return;
    }
    in.skip(16); // bounds
    const qint64 bytes = in.u32();
    // Region records other than FILLRGN paint with the brush currently selected.
    std::optional<BrushSpec> brush = pass.d.dc().brush;
    if (type == 71) { // FILLRGN
        // The brush index lies between the byte count and the region data, so it must be read
        // before pos() is used as the region's start.
        brush = brushAt(pass, in.u32(), in);
    }
    // Read even when no brush was found, so malformed region data is still reported.
    const QList<QRectF> rects = readRegion(in.slice(in.pos(), bytes));
    if (brush) {
        pass.d.fillRegion(rects, *brush);
    }
}

} // namespace metafile
