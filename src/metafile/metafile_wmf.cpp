// Windows metafiles: the header, the walk over the records and the records that draw or
// set the drawing state.

#include "metafile_wmf.h"

#include <cmath>

namespace metafile {
namespace {

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr qint64 kPlaceableBytes = 22;
constexpr qint64 kHeaderBytes = 18;

// Walks the records, refusing any that does not fit in the file.
class Records {
public:
    // Only a reference to the bytes is kept, so they must outlive the walk.
    Records(const QByteArray& bytes, qint64 start) : bytes_(bytes), pos_(start) {}

    // False at the end-of-file record.
    bool next(WmfRecord& r) {
        const qint64 size = bytes_.size();
        if (pos_ >= size) {
            invalid(QStringLiteral("the file ends without an end-of-file record"));
        }
        // Every record counts towards the limit, the end-of-file record included.
        if (++number_ > kMaxRecords) {
            invalid(QStringLiteral("the file holds more than %1 records").arg(kMaxRecords));
        }
        const QString where = QStringLiteral("record %1").arg(number_);
        Reader head(bytes_.constData() + pos_, size - pos_, where);
        if (head.remaining() < 6) {
            head.fail(QStringLiteral("is cut short by the end of the file"));
        }
        // The size counts 16-bit words and includes the 6 bytes of size and function number. Held
        // in 64 bits, it can be doubled below without overflow.
        const qint64 words = head.u32();
        r.function = head.u16();
        // Three words are just the record's own head. Anything less would give the parameters a
        // negative length, and a size of zero would keep the walk on the same record.
        if (words < 3) {
            head.fail(
                QStringLiteral("has a size of %1 words, less than a record takes").arg(words));
        }
        if (words * 2 > size - pos_) {
            head.fail(QStringLiteral("runs past the end of the file"));
        }
        r.number = number_;
        // The parameters get a reader of their own, so a handler cannot read into the next record.
        // A size of 5 words is 10 bytes, of which 4 are parameters.
        r.params = Reader(bytes_.constData() + pos_ + 6, words * 2 - 6, where);
        pos_ += words * 2;
        // The end-of-file record passes the same checks as the others before it stops the walk,
        // and bytes after it are not looked at.
        return r.function != META_EOF;
    }

private:
    const QByteArray& bytes_;
    qint64 pos_;
    qint64 number_ = 0;
};

// Every record that creates an object takes a slot in the object table, also those whose
// objects are never drawn with, so that later indices stay right.
bool isCreate(quint16 function) {
    switch (function) {
    case META_CREATEPALETTE:
    case META_CREATEBRUSH:
    case META_CREATEPATTERNBRUSH:
    case META_CREATEPENINDIRECT:
    case META_CREATEFONTINDIRECT:
    case META_CREATEBRUSHINDIRECT:
    case META_CREATEBITMAPINDIRECT:
    case META_CREATEBITMAP:
    case META_CREATEREGION:
    case META_DIBCREATEPATTERNBRUSH:
        return true;
    default:
        return false;
    }
}

} // namespace

// Checks the headers and the chain of records, and notes what headerLayout needs to size the
// picture. An object that was constructed therefore has records that fit in the file, though their
// parameters are only checked when played.
WmfPlayer::WmfPlayer(const QByteArray& bytes) : bytes_(bytes) {
    Reader in(bytes.constData(), bytes.size(), QStringLiteral("the header"));
    // The key is read through a copy of the reader, so a file without a placeable header is still
    // at its first byte afterwards.
    if (in.remaining() >= 4 && Reader(in).u32() == kPlaceableKey) {
        if (in.remaining() < kPlaceableBytes + kHeaderBytes) {
            invalid(QStringLiteral("the file ends inside its header"));
        }
        placeable_ = true;
        // The fields add up to the placeable header's 22 bytes: 6 skipped here, 8 for the box, 2
        // for the units and 6 skipped at the end. The ordinary header follows directly.
        in.skip(6);
        const double left = in.i16();
        const double top = in.i16();
        const double right = in.i16();
        const double bottom = in.i16();
        unitsPerInch_ = in.u16();
        in.skip(6);
        // The corners are kept as given. A box whose right is less than its left has a negative
        // width, which headerLayout needs to mirror the picture.
        box_ = QRectF(QPointF(left, top), QPointF(right, bottom));
        // headerLayout divides by this value.
        if (unitsPerInch_ == 0) {
            invalid(QStringLiteral("the placeable header gives zero units per inch"));
        }
        if (left == right || top == bottom) {
            invalid(QStringLiteral("the placeable header's bounding box is empty"));
        }
    }
    if (in.remaining() < kHeaderBytes) {
        invalid(QStringLiteral("the file ends inside its header"));
    }
    const quint16 type = in.u16();
    const quint16 headerWords = in.u16();
    // The header states its own length in words, and 9 words are the 18 bytes of kHeaderBytes.
    if ((type != 1 && type != 2) || headerWords != 9) {
        invalid(QStringLiteral("it is neither a Windows metafile nor an enhanced metafile"));
    }
    // Four header bytes have been read by now, so the rest of the header is 14 bytes. The records
    // start at 18 in a plain file and at 40 after a placeable header.
    recordsStart_ = in.pos() + kHeaderBytes - 4;

    // Without a placeable header the first window extent is the picture's size; finding
    // it walks every record, so a file that does not hold together fails here already.
    Records records(bytes_, recordsStart_);
    WmfRecord r;
    while (records.next(r)) {
        // Only the first extent with both sides nonzero is taken. A zero one is passed over, since
        // it would give a picture without area, and a later record may still supply the size.
        if (r.function == META_SETWINDOWEXT && !extent_ && r.params.remaining() >= 4) {
            // The height comes before the width in the record.
            const double y = r.params.i16();
            const double x = r.params.i16();
            if (x != 0 && y != 0) {
                extent_ = QPointF(x, y);
            }
        }
    }
}

std::optional<Layout> WmfPlayer::headerLayout(int maxSide) const {
    Layout layout;
    if (placeable_) {
        // Units become pixels at 96 to the inch: a box 2880 units wide at 1440 units per inch is 2
        // inches, or 192 pixels.
        const QSizeF natural(std::abs(box_.width()) * 96 / unitsPerInch_,
                             std::abs(box_.height()) * 96 / unitsPerInch_);
        // This replaces the whole layout, so the window and viewport fields have to be set after
        // it.
        layout = fitted(natural, maxSide);
        layout.windowOrg = box_.topLeft();
        layout.windowExt = QPointF(box_.width(), box_.height());
        // The viewport has the natural size even when the picture is scaled down, because base
        // already does that scaling. Using the reduced size here would shrink the drawing twice.
        layout.viewportExt = QPointF(natural.width(), natural.height());
    } else if (extent_) {
        const QSizeF natural(std::abs(extent_->x()), std::abs(extent_->y()));
        layout = fitted(natural, maxSide);
        // The extent keeps its sign, so a negative one still mirrors, while the picture's size
        // above uses the absolute values.
        layout.windowExt = *extent_;
        layout.viewportExt = QPointF(natural.width(), natural.height());
    } else {
        // Neither header nor records gave a size, so it has to come from measuring what is drawn.
        return std::nullopt;
    }
    layout.rules.windowIsPicture = true;
    return layout;
}

Layout WmfPlayer::measuringLayout() const {
    // The default window and viewport extents are both 1 by 1 and base is the identity, so one
    // logical unit starts out as one pixel.
    Layout layout;
    layout.rules.windowIsPicture = true;
    return layout;
}

void WmfPlayer::play(Device& device) const {
    // Each call starts with a new object table and a new walk, so playing the file a second time
    // sees the same object indices as the first.
    Pass pass{device};
    Records records(bytes_, recordsStart_);
    WmfRecord r;
    while (records.next(r)) {
        dispatch(pass, r);
    }
}

// Fields are taken from the record strictly in file order, so the order of the reads below
// matters. A record too short for its fields fails in the reader, and bytes left over at its end
// are ignored.
void WmfPlayer::dispatch(Pass& pass, WmfRecord& r) const {
    Device& d = pass.d;
    DcState& dc = d.dc();
    Reader& in = r.params;
    // Creation comes before the switch so that every such record goes through create, including
    // the kinds whose objects are never drawn with.
    if (isCreate(r.function)) {
        create(pass, r);
        return;
    }
    switch (r.function) {
    case META_SETBKCOLOR:
        dc.bkColour = colourRef(in.u32());
        break;
    case META_SETTEXTCOLOR:
        dc.textColour = colourRef(in.u32());
        break;
    case META_SETBKMODE:
        // Only 2 means opaque; every other value leaves the background transparent.
        dc.bkOpaque = in.u16() == 2;
        break;
    case META_SETMAPMODE:
        dc.mapMode = in.u16();
        break;
    case META_SETROP2:
        dc.rop2 = in.u16();
        break;
    case META_SETPOLYFILLMODE:
        dc.fillRule = in.u16() == 2 ? Qt::WindingFill : Qt::OddEvenFill;
        break;
    case META_SETTEXTALIGN:
        dc.textAlign = in.u16();
        break;
    case META_SETWINDOWORG:
        dc.windowOrg = readWmfPoint(in);
        break;
    case META_SETWINDOWEXT: {
        const QPointF ext = readWmfPoint(in);
        d.setWindowExt(ext.x(), ext.y());
        break;
    }
    case META_OFFSETWINDOWORG:
        dc.windowOrg += readWmfPoint(in);
        break;
    case META_SCALEWINDOWEXT:
    case META_SCALEVIEWPORTEXT: { // the picture is the viewport, so this one is only checked
        // The values are stored as y denominator, y numerator, x denominator, x numerator. Both
        // scaling records are read and checked for zero denominators alike.
        const double yDenom = in.i16();
        const double yNum = in.i16();
        const double xDenom = in.i16();
        const double xNum = in.i16();
        if (xDenom == 0 || yDenom == 0) {
            in.fail(QStringLiteral("scales by a zero denominator"));
        }
        // The multiplication comes before the division, and the result is cut towards zero: an
        // extent of 100 scaled by 2/3 becomes 66, and -100 becomes -66.
        if (r.function == META_SCALEWINDOWEXT) {
            // GDI divides in integers.
            d.setWindowExt(std::trunc(dc.windowExt.x() * xNum / xDenom),
                           std::trunc(dc.windowExt.y() * yNum / yDenom));
        }
        break;
    }
    case META_MOVETO:
        d.moveTo(readWmfPoint(in));
        break;
    case META_LINETO:
        d.lineTo(readWmfPoint(in));
        break;
    case META_POLYLINE:
        // The count is read while the arguments are evaluated, so it has been consumed before
        // readPoints16 reaches the first point.
        d.polyline(readPoints16(in, in.u16()));
        break;
    case META_POLYGON:
        d.polygons({readPoints16(in, in.u16())});
        break;
    case META_POLYPOLYGON: {
        const quint16 count = in.u16();
        // Checked before the sizes are collected, so the list cannot grow beyond what the record
        // really holds.
        in.need(count, 2, "polygon sizes");
        QList<qint64> sizes;
        // The sum is kept in 64 bits: up to 65535 polygons of up to 65535 points each would
        // overflow 32 bits.
        qint64 total = 0;
        for (int i = 0; i < count; ++i) {
            sizes.append(in.u16());
            total += sizes.back();
        }
        if (total > kMaxPointsPerRecord) {
            in.fail(QStringLiteral("holds %1 points, more than %2")
                        .arg(total)
                        .arg(kMaxPointsPerRecord));
        }
        // The points of all polygons are checked together, so a record that is too short fails
        // before the first polygon is built.
        in.need(total, 4, "points");
        QList<QPolygonF> polygons;
        // All sizes come first and the points follow in one run. Polygons of 3 and 4 points take 2
        // bytes for the count, 4 for the sizes and 28 for the points.
        for (const qint64 n : sizes) {
            polygons.append(readPoints16(in, n));
        }
        d.polygons(polygons);
        break;
    }
    case META_RECTANGLE:
        d.rectangle(readWmfRect(in));
        break;
    case META_ROUNDRECT: {
        // The corner's height precedes its width, and both precede the rectangle.
        const double h = in.i16();
        const double w = in.i16();
        d.roundRect(readWmfRect(in), QSizeF(w, h));
        break;
    }
    case META_ELLIPSE:
        d.ellipse(readWmfRect(in));
        break;
    case META_ARC:
    case META_PIE:
    case META_CHORD: {
        // The record runs backwards compared with the call: end point, start point, then box.
        // Swapping the two points would draw the complementary part of the ellipse.
        const QPointF end = readWmfPoint(in);
        const QPointF start = readWmfPoint(in);
        const QRectF box = readWmfRect(in);
        d.arc(box, start, end,
              r.function == META_ARC   ? ArcKind::Arc
              : r.function == META_PIE ? ArcKind::Pie
                                       : ArcKind::Chord);
        break;
    }
    case META_SETPIXEL: {
        // The colour precedes the point in the record. Reading it in its own statement guarantees
        // that order, which two reads among the call's arguments would not.
        const QColor colour = colourRef(in.u32());
        d.setPixel(readWmfPoint(in), colour);
        break;
    }
    case META_TEXTOUT:
    case META_EXTTEXTOUT:
        text(pass, r);
        break;
    case META_SAVEDC:
        d.save(in);
        break;
    case META_RESTOREDC:
        // The number is signed because GDI counts back from the current state when it is negative.
        d.restore(in.i16());
        break;
    case META_SELECTOBJECT: {
        // The description is copied into the drawing state, so deleting the object or reusing its
        // slot later does not change the selected pen, brush or font. Selecting an object of
        // another kind changes nothing, but its index must still exist.
        const GdiObject& object = pass.objects.get(in.u16(), in);
        if (const auto* pen = std::get_if<PenSpec>(&object)) {
            dc.pen = *pen;
        } else if (const auto* brush = std::get_if<BrushSpec>(&object)) {
            dc.brush = *brush;
        } else if (const auto* font = std::get_if<FontSpec>(&object)) {
            dc.font = *font;
        }
        break;
    }
    case META_DELETEOBJECT:
        // The freed slot becomes available to later create records.
        pass.objects.remove(in.u16(), in);
        break;
    case META_EXCLUDECLIPRECT:
        d.excludeClip(readWmfRect(in));
        break;
    case META_INTERSECTCLIPRECT:
        d.intersectClip(readWmfRect(in));
        break;
    case META_OFFSETCLIPRGN:
        d.offsetClip(readWmfPoint(in));
        break;
    case META_PATBLT:
    case META_DIBBITBLT:
    case META_DIBSTRETCHBLT:
    case META_SETDIBTODEV:
    case META_STRETCHDIB:
        blit(pass, r);
        break;
    // Known and not played, each skipped by its size like any record this player does not
    // know: the picture is the viewport; colours are used as RGB, never through a palette;
    // regions are only kept as placeholders; device-dependent bitmaps, flood fills, escapes
    // and the text spacing, font mapping, layout and stretch mode settings are not drawn.
    case META_SETVIEWPORTORG:
    case META_SETVIEWPORTEXT:
    case META_OFFSETVIEWPORTORG:
    case META_SELECTPALETTE:
    case META_REALIZEPALETTE:
    case META_ANIMATEPALETTE:
    case META_SETPALENTRIES:
    case META_RESIZEPALETTE:
    case META_FILLREGION:
    case META_FRAMEREGION:
    case META_INVERTREGION:
    case META_PAINTREGION:
    case META_SELECTCLIPREGION:
    case META_BITBLT:
    case META_STRETCHBLT:
    case META_FLOODFILL:
    case META_EXTFLOODFILL:
    case META_ESCAPE:
    case META_SETTEXTCHAREXTRA:
    case META_SETTEXTJUSTIFICATION:
    case META_SETMAPPERFLAGS:
    case META_SETLAYOUT:
    case META_SETSTRETCHBLTMODE:
    case META_SETRELABS:
    default:
        break;
    }
}

std::unique_ptr<Player> makeWmfPlayer(const QByteArray& bytes) {
    // The constructor does the checking, so a malformed file throws here, before anything is
    // played.
    return std::make_unique<WmfPlayer>(bytes);
}

} // namespace metafile
