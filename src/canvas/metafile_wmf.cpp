// Windows metafiles: 16-bit records of (size in words, function, parameters), after an
// optional 22-byte placeable header that gives the picture's bounds and units per inch.

#include "metafile_dib.h"
#include "metafile_player.h"

#include <cmath>

namespace metafile {
namespace {

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr qint64 kPlaceableBytes = 22;
constexpr qint64 kHeaderBytes = 18;

struct Record {
    qint64 number = 0;
    quint16 function = 0;
    Reader params;
};

// Walks the records, refusing any that does not fit in the file.
class Records {
public:
    Records(const QByteArray& bytes, qint64 start) : bytes_(bytes), pos_(start) {}

    // False at the end-of-file record.
    bool next(Record& r) {
        const qint64 size = bytes_.size();
        if (pos_ >= size) {
            invalid(QStringLiteral("the file ends without an end-of-file record"));
        }
        if (++number_ > kMaxRecords) {
            invalid(QStringLiteral("the file holds more than %1 records").arg(kMaxRecords));
        }
        const QString where = QStringLiteral("record %1").arg(number_);
        Reader head(bytes_.constData() + pos_, size - pos_, where);
        if (head.remaining() < 6) {
            head.fail(QStringLiteral("is cut short by the end of the file"));
        }
        const qint64 words = head.u32();
        r.function = head.u16();
        // Three words hold the size and function alone. A smaller size would make the parameter
        // length below negative, and a size of zero would leave pos_ standing still.
        if (words < 3) {
            head.fail(QStringLiteral("has a size of %1 words, less than a record takes").arg(words));
        }
        if (words * 2 > size - pos_) {
            head.fail(QStringLiteral("runs past the end of the file"));
        }
        r.number = number_;
        // A record of 5 words is 10 bytes: 6 for size and function, then 4 of parameters. The next
        // record starts 10 bytes on, however much of these the handler reads.
        r.params = Reader(bytes_.constData() + pos_ + 6, words * 2 - 6, where);
        pos_ += words * 2;
        return r.function != 0;
    }

private:
    const QByteArray& bytes_;
    qint64 pos_;
    qint64 number_ = 0;
};

// The order of the four reads matters, as each advances the reader. Edges are kept as stored, so a
// right edge smaller than the left one gives a negative width.
QRectF readRect(Reader& in) { // stored bottom, right, top, left
    const double bottom = in.i16();
    const double right = in.i16();
    const double top = in.i16();
    const double left = in.i16();
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QPointF readPoint(Reader& in) { // stored y, x
    const double y = in.i16();
    return QPointF(in.i16(), y);
}

// The low four bits of style choose the line pattern, while setPenEnds receives the full value. A
// negative width counts by its size, so -3 becomes 3.
PenSpec penFromStyle(quint32 style, double width, QColor colour) {
    PenSpec pen;
    pen.style = static_cast<int>(style & 0xFU);
    pen.width = std::abs(width);
    pen.colour = colour;
    setPenEnds(pen, style);
    return pen;
}

// Style 1 gives a null brush and style 2 a hatched one; any other style keeps BrushSpec's default
// kind with the given colour. The hatch argument counts only for style 2.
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

// Lists the functions that take a slot in the object table, including those create() does not
// parse. Leaving one out would shift the indices of objects created after it.
bool isCreate(quint16 function) {
    switch (function) {
    case 0x00F7: case 0x00F8: case 0x01F9: case 0x02FA: case 0x02FB: case 0x02FC:
    case 0x02FD: case 0x06FE: case 0x06FF: case 0x0142:
        return true;
    default:
        return false;
    }
}

// Checks the file once in the constructor, then offers a layout and replays the records on a
// Device as often as asked. The player's own fields stay fixed after construction; what changes
// during a replay lives in a Pass or in the device. bytes_ is a reference, so the array must
// outlive the player.
class WmfPlayer final : public Player {
public:
    explicit WmfPlayer(const QByteArray& bytes);
    [[nodiscard]] std::optional<Layout> headerLayout(int maxSide) const override;
    [[nodiscard]] Layout measuringLayout() const override;
    void play(Device& device) const override;

private:
    // State of one replay. A fresh table each time makes object indices resolve alike in a
    // measuring and a drawing run; patternPixels carries on from one pattern brush to the next.
    struct Pass {
        Device& d;
        ObjectTable objects{kMaxObjects};
        qint64 patternPixels = 0;
    };
    void dispatch(Pass& pass, Record& r) const;
    void create(Pass& pass, Record& r) const;
    void blit(Pass& pass, Record& r) const;
    void text(Pass& pass, Record& r) const;

    const QByteArray& bytes_;
    bool placeable_ = false;
    QRectF box_;
    double unitsPerInch_ = 1440;
    qint64 recordsStart_ = 0;
    std::optional<QPointF> extent_;
};

WmfPlayer::WmfPlayer(const QByteArray& bytes) : bytes_(bytes) {
    Reader in(bytes.constData(), bytes.size(), QStringLiteral("the header"));
    // Reads the key through a copy, so without a match the reader still stands at byte 0, where
    // the plain header begins.
    if (in.remaining() >= 4 && Reader(in).u32() == kPlaceableKey) {
        if (in.remaining() < kPlaceableBytes + kHeaderBytes) {
            invalid(QStringLiteral("the file ends inside its header"));
        }
        placeable_ = true;
        in.skip(6);
        const double left = in.i16();
        const double top = in.i16();
        const double right = in.i16();
        const double bottom = in.i16();
        unitsPerInch_ = in.u16();
        // Sixteen bytes are behind the reader by now; these six bring it to byte 22, where the
        // standard header starts.
        in.skip(6);
        box_ = QRectF(QPointF(left, top), QPointF(right, bottom));
        // headerLayout() divides by this value.
        if (unitsPerInch_ == 0) {
            invalid(QStringLiteral("the placeable header gives zero units per inch"));
        }
        // Only equal edges are refused: reversed ones give a negative width or height, which
        // headerLayout() keeps in the window extent so that the picture stays mirrored.
        if (left == right || top == bottom) {
            invalid(QStringLiteral("the placeable header's bounding box is empty"));
        }
    }
    if (in.remaining() < kHeaderBytes) {
        invalid(QStringLiteral("the file ends inside its header"));
    }
    const quint16 type = in.u16();
    const quint16 headerWords = in.u16();
    if ((type != 1 && type != 2) || headerWords != 9) {
        invalid(QStringLiteral("it is neither a Windows metafile nor an enhanced metafile"));
    }
    // Two words of this header have been read, so 14 bytes remain: records start at byte 18, or at
    // byte 40 after a placeable header.
    recordsStart_ = in.pos() + kHeaderBytes - 4;

    // Without a placeable header the first window extent is the picture's size; finding
    // it walks every record, so a file that does not hold together fails here already.
    Records records(bytes_, recordsStart_);
    Record r;
    while (records.next(r)) {
        // An extent with a zero side is passed over and the search goes on, since it would give a
        // picture without area.
        if (r.function == 0x020C && !extent_ && r.params.remaining() >= 4) {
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
        // Units become pixels at 96 per inch: a box 2880 units wide at 1440 per inch is 2880 * 96
        // / 1440 = 192 pixels. abs() keeps the size positive for a mirrored box.
        const QSizeF natural(std::abs(box_.width()) * 96 / unitsPerInch_,
                             std::abs(box_.height()) * 96 / unitsPerInch_);
        // fitted() returns a whole Layout, so it must come before the fields below are set, or it
        // would overwrite them.
        layout = fitted(natural, maxSide);
        layout.windowOrg = box_.topLeft();
        layout.windowExt = QPointF(box_.width(), box_.height());
        layout.viewportExt = QPointF(natural.width(), natural.height());
    } else if (extent_) {
        const QSizeF natural(std::abs(extent_->x()), std::abs(extent_->y()));
        layout = fitted(natural, maxSide);
        layout.windowExt = *extent_;
        layout.viewportExt = QPointF(natural.width(), natural.height());
    } else {
        return std::nullopt;
    }
    layout.rules.windowIsPicture = true;
    return layout;
}

Layout WmfPlayer::measuringLayout() const {
    Layout layout;
    layout.rules.windowIsPicture = true;
    return layout;
}

// Starts again from the first record with a new Pass, so repeated calls do not see each other's
// objects. The constructor has already walked the same bytes to the end record, so badly sized
// records surface there; parameters are read in full only here.
void WmfPlayer::play(Device& device) const {
    Pass pass{device};
    Records records(bytes_, recordsStart_);
    Record r;
    while (records.next(r)) {
        dispatch(pass, r);
    }
}

void WmfPlayer::dispatch(Pass& pass, Record& r) const {
    Device& d = pass.d;
    DcState& dc = d.dc();
    Reader& in = r.params;
    if (isCreate(r.function)) {
        create(pass, r);
        return;
    }
    switch (r.function) {
    case 0x0201: dc.bkColour = colourRef(in.u32()); break;
    case 0x0209: dc.textColour = colourRef(in.u32()); break;
    case 0x0102: dc.bkOpaque = in.u16() == 2; break;
    case 0x0103: dc.mapMode = in.u16(); break;
    case 0x0104: dc.rop2 = in.u16(); break;
    case 0x0106: dc.fillRule = in.u16() == 2 ? Qt::WindingFill : Qt::OddEvenFill; break;
    case 0x012E: dc.textAlign = in.u16(); break;
    case 0x020B: dc.windowOrg = readPoint(in); break;
    case 0x020C: {
        const QPointF ext = readPoint(in);
        d.setWindowExt(ext.x(), ext.y());
        break;
    }
    case 0x020F: dc.windowOrg += readPoint(in); break;
    case 0x0410:   // ScaleWindowExt
    case 0x0412: { // ScaleViewportExt: the picture is the viewport, so only checked
        const double yDenom = in.i16();
        const double yNum = in.i16();
        const double xDenom = in.i16();
        const double xNum = in.i16();
        if (xDenom == 0 || yDenom == 0) {
            in.fail(QStringLiteral("scales by a zero denominator"));
        }
        // An extent of 1000 scaled by 1 over 3 gives 333.33, cut to 333; trunc also cuts a
        // negative result towards zero, as integer division does.
        if (r.function == 0x0410) {
            // GDI divides in integers.
            d.setWindowExt(std::trunc(dc.windowExt.x() * xNum / xDenom),
                           std::trunc(dc.windowExt.y() * yNum / yDenom));
        }
        break;
    }
    case 0x0214: d.moveTo(readPoint(in)); break;
    case 0x0213: d.lineTo(readPoint(in)); break;
    case 0x0325: d.polyline(readPoints16(in, in.u16())); break;
    case 0x0324: d.polygons({readPoints16(in, in.u16())}); break;
    case 0x0538: {
        const quint16 count = in.u16();
        in.need(count, 2, "polygon sizes");
        QList<qint64> sizes;
        qint64 total = 0;
        for (int i = 0; i < count; ++i) {
            sizes.append(in.u16());
            total += sizes.back();
        }
        // Up to 65535 sizes of up to 65535 each can exceed 32 bits signed, hence the 64-bit total;
        // it is bounded before any points are read.
        if (total > kMaxPointsPerRecord) {
            in.fail(QStringLiteral("holds %1 points, more than %2").arg(total).arg(kMaxPointsPerRecord));
        }
        in.need(total, 4, "points");
        QList<QPolygonF> polygons;
        for (const qint64 n : sizes) {
            polygons.append(readPoints16(in, n));
        }
        d.polygons(polygons);
        break;
    }
    case 0x041B: d.rectangle(readRect(in)); break;
    case 0x061C: {
        const double h = in.i16();
        const double w = in.i16();
        d.roundRect(readRect(in), QSizeF(w, h));
        break;
    }
    case 0x0418: d.ellipse(readRect(in)); break;
    case 0x0817:
    case 0x081A:
    case 0x0830: {
        // Stored back to front: end point, start point, box. Locals fix the reading order, which
        // function arguments would not guarantee.
        const QPointF end = readPoint(in);
        const QPointF start = readPoint(in);
        const QRectF box = readRect(in);
        d.arc(box, start, end,
              r.function == 0x0817 ? ArcKind::Arc : r.function == 0x081A ? ArcKind::Pie : ArcKind::Chord);
        break;
    }
    case 0x041F: {
        const QColor colour = colourRef(in.u32());
        d.setPixel(readPoint(in), colour);
        break;
    }
    case 0x0521:
    case 0x0A32: text(pass, r); break;
    case 0x001E: d.save(in); break;
    case 0x0127: d.restore(in.i16()); break;
    case 0x012D: {
        // The kind of object held decides which part of the state changes; a Placeholder matches
        // none of them and leaves pen, brush and font as they were.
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
    case 0x01F0: pass.objects.remove(in.u16(), in); break;
    case 0x0415: d.excludeClip(readRect(in)); break;
    case 0x0416: d.intersectClip(readRect(in)); break;
    case 0x0220: d.offsetClip(readPoint(in)); break;
    case 0x061D:
    case 0x0940:
    case 0x0B41:
    case 0x0D33:
    case 0x0F43: blit(pass, r); break;
    default: break; // known to be harmless or not drawn: skipped by its size
    }
}

void WmfPlayer::create(Pass& pass, Record& r) const {
    Reader& in = r.params;
    GdiObject object = Placeholder{};
    switch (r.function) {
    case 0x02FA: {
        const quint16 style = in.u16();
        const double width = in.i16();
        // The width is stored as a point; its y half is not used but must be read to reach the
        // colour.
        in.i16();
        object = penFromStyle(style, width, colourRef(in.u32()));
        break;
    }
    case 0x02FC: {
        const quint16 style = in.u16();
        const QColor colour = colourRef(in.u32());
        object = brushFromStyle(style, colour, in.u16());
        break;
    }
    case 0x02FB: {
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
    case 0x0142: {
        const quint16 style = in.u16();
        const quint16 usage = in.u16();
        BrushSpec brush;
        brush.colour = QColor(128, 128, 128); // a device-dependent pattern: its grey average
        // Styles 5 and 6 carry a packed bitmap after the two words just read, and the brush made
        // from it replaces the grey one.
        if (style == 5 || style == 6) {
            brush = patternBrush(readPackedDib(in, usage, !pass.d.measuring()),
                                 pass.patternPixels, in);
        }
        object = brush;
        break;
    }
    default: break;
    }
    // Create records hold no index: the object's place in the table is its index. With 0, 1 and 2
    // in use and 1 removed, the next object becomes 1.
    pass.objects.addLowestFree(std::move(object), in);
}

void WmfPlayer::blit(Pass& pass, Record& r) const {
    Reader& in = r.params;
    Device& d = pass.d;
    if (r.function == 0x061D) {
        const quint32 rop = in.u32();
        const double h = in.i16();
        const double w = in.i16();
        const QPointF at = readPoint(in);
        d.patBlt(QRectF(at, QSizeF(w, h)), rop);
        return;
    }
    quint32 rop = 0xCC0020;
    quint32 usage = 0;
    if (r.function == 0x0D33) {
        usage = in.u16();
        in.skip(4); // scan count and first scan: the bitmap holds them all
    } else {
        rop = in.u32();
        if (r.function == 0x0F43) {
            usage = in.u16();
        }
    }
    // Blits with the bitmap left out are sized exactly for their fields and a reserved word.
    const bool noBitmap = (r.function == 0x0940 || r.function == 0x0B41) &&
                          in.size() == (r.function >> 8U) * 2;
    QRectF src;
    QRectF dest;
    if (r.function == 0x0940 || r.function == 0x0D33) {
        const QPointF from = readPoint(in);
        // Without a bitmap, 0x0940 has 9 words, 18 bytes: operation 4, source point 4, this
        // reserved word 2, size 4, destination 4. Leaving the word unread would shift the fields
        // after it.
        if (noBitmap) {
            in.u16();
        }
        const double h = in.i16();
        const double w = in.i16();
        src = QRectF(from, QSizeF(w, h));
        dest = QRectF(readPoint(in), QSizeF(w, h));
    } else {
        const double sh = in.i16();
        const double sw = in.i16();
        src = QRectF(readPoint(in), QSizeF(sw, sh));
        if (noBitmap) {
            in.u16();
        }
        const double dh = in.i16();
        const double dw = in.i16();
        dest = QRectF(readPoint(in), QSizeF(dw, dh));
    }
    if (noBitmap) {
        d.patBlt(dest, rop);
        return;
    }
    const Dib dib = readPackedDib(in, usage, !d.measuring());
    if (!dib.supported) {
        return;
    }
    // These two functions count source rows from the bottom of a bottom-up bitmap. In a bitmap 100
    // rows high, a source top of 10 and height of 30 give a new top of 100 - 10 - 30 = 60.
    if ((r.function == 0x0F43 || r.function == 0x0D33) && dib.bottomUp) {
        src.moveTop(dib.size.height() - src.top() - src.height());
    }
    d.bitmap(dib.pixels, dib.size, src, dest, rop);
}

void WmfPlayer::text(Pass& pass, Record& r) const {
    Reader& in = r.params;
    TextRun run;
    if (r.function == 0x0521) {
        const qint64 length = in.u16();
        run.text = ansiText(in.take(length), length);
        // An odd length is padded to a whole word: 5 characters take 6 bytes.
        in.skip(length % 2);
        run.reference = readPoint(in);
    } else {
        run.reference = readPoint(in);
        const qint64 length = in.u16();
        run.options = in.u16();
        // The rectangle is present only when one of these two option bits is set. Its order is
        // left, top, right, bottom, so readRect() does not fit.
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
        // Either a full set of advances is there, two bytes per character, or dx stays empty.
        if (in.remaining() >= length * 2) {
            for (qint64 i = 0; i < run.text.size(); ++i) {
                run.dx.append(in.i16());
            }
        }
    }
    pass.d.text(run);
}

} // namespace

// Constructing the player walks the records up to the end record, so a badly framed file is
// refused here and not during play. The caller must keep bytes alive as long as the player.
std::unique_ptr<Player> makeWmfPlayer(const QByteArray& bytes) {
    return std::make_unique<WmfPlayer>(bytes);
}

} // namespace metafile
