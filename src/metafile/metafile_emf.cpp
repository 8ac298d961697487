/*
 * Plays an enhanced metafile onto a Device. Construction reads the header once and keeps the
 * frame, bounds, reference device, handle count and end of the data; the layout methods turn these
 * into a picture size and a base transform. Playing walks the records in file order, checks each
 * one's size and hands it to a dispatcher, which changes the device context, manages objects or
 * draws. What changes during a pass lives in the Device and in a Pass made for it, not in the
 * player, so the same player can first check a file and then draw it.
 */
#include "metafile_emf.h"

#include <cmath>

namespace metafile {
namespace {

// Compared with the 32-bit value at offset 40 of the file, which follows the 8-byte record head
// and two 16-byte rectangles.
constexpr quint32 kSignature = 0x464D4520; // " EMF"
// The smallest header accepted, and exactly what the constructor reads: 8 bytes of head, 32 of
// rectangles, 8 of signature and version, 24 from the file size to the palette count, and 16 of
// device sizes.
constexpr qint64 kHeaderBytes = 88;

// Record types by their number in the file. poly relies on the numbering: the point records with
// 16-bit coordinates start at EMR_POLYBEZIER16, above the 32-bit ones. A type that dispatch has no
// case for is skipped.
enum : quint32 {
    EMR_HEADER = 1,
    EMR_POLYBEZIER = 2,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYBEZIERTO = 5,
    EMR_POLYLINETO = 6,
    EMR_POLYPOLYLINE = 7,
    EMR_POLYPOLYGON = 8,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12,
    EMR_EOF = 14,
    EMR_SETPIXELV = 15,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETROP2 = 20,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_OFFSETCLIPRGN = 26,
    EMR_MOVETOEX = 27,
    EMR_EXCLUDECLIPRECT = 29,
    EMR_INTERSECTCLIPRECT = 30,
    EMR_SCALEVIEWPORTEXTEX = 31,
    EMR_SCALEWINDOWEXTEX = 32,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SETWORLDTRANSFORM = 35,
    EMR_MODIFYWORLDTRANSFORM = 36,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ANGLEARC = 41,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_ARC = 45,
    EMR_CHORD = 46,
    EMR_PIE = 47,
    EMR_CREATEPALETTE = 49,
    EMR_LINETO = 54,
    EMR_ARCTO = 55,
    EMR_SETARCDIRECTION = 57,
    EMR_SETMITERLIMIT = 58,
    EMR_BEGINPATH = 59,
    EMR_ENDPATH = 60,
    EMR_CLOSEFIGURE = 61,
    EMR_FILLPATH = 62,
    EMR_STROKEANDFILLPATH = 63,
    EMR_STROKEPATH = 64,
    EMR_SELECTCLIPPATH = 67,
    EMR_ABORTPATH = 68,
    EMR_FILLRGN = 71,
    EMR_PAINTRGN = 74,
    EMR_EXTSELECTCLIPRGN = 75,
    EMR_BITBLT = 76,
    EMR_STRETCHBLT = 77,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTA = 83,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYBEZIER16 = 85,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_POLYBEZIERTO16 = 88,
    EMR_POLYLINETO16 = 89,
    EMR_POLYPOLYLINE16 = 90,
    EMR_POLYPOLYGON16 = 91,
    EMR_CREATEMONOBRUSH = 93,
    EMR_CREATEDIBPATTERNBRUSHPT = 94,
    EMR_EXTCREATEPEN = 95,
};

// The corners are kept as stored. A right edge left of the left one gives a negative width, which
// headerLayout uses to recognise an unusable frame or bounds.
QRectF readRectL(Reader& in) {
    const double left = in.i32();
    const double top = in.i32();
    const double right = in.i32();
    const double bottom = in.i32();
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// x is read in a statement of its own because C++ does not fix the order in which arguments are
// evaluated; two reads inside one call could swap the coordinates.
QPointF readPointL(Reader& in) {
    const double x = in.i32();
    return QPointF(x, in.i32());
}

// The six floats follow the order of QTransform's arguments. All but the last go through locals,
// so that the reads happen in file order.
QTransform readXform(Reader& in) {
    const double m11 = in.f32();
    const double m12 = in.f32();
    const double m21 = in.f32();
    const double m22 = in.f32();
    const double dx = in.f32();
    return QTransform(m11, m12, m21, m22, dx, in.f32());
}

// Records are read with their 8-byte head, since the offsets inside them count from it.
class Records {
public:
    // Keeps a reference to the bytes, which must outlive this object. `end` must not exceed their
    // size, since the records are bounded by it alone.
    Records(const QByteArray& bytes, qint64 end) : bytes_(bytes), end_(end) {}

    // Hands out the next record with its reader placed behind the 8-byte head. Returns false for
    // the end-of-file record, so whatever follows that is not looked at.
    bool next(quint32& type, Reader& record) {
        // Reaching the end here means that no end-of-file record came, since that one would have
        // stopped the caller's loop. This is how a truncated file shows itself when the cut falls
        // between two records.
        if (pos_ >= end_) {
            invalid(QStringLiteral("the file ends without an end-of-file record"));
        }
        // Counting before the check makes the first record number 1, the number that the messages
        // name.
        if (++number_ > kMaxRecords) {
            invalid(QStringLiteral("the file holds more than %1 records").arg(kMaxRecords));
        }
        // This first reader spans everything left, because the record's own size is not yet known.
        // Once the size has been checked, a second reader confines the record to its own bytes.
        Reader head(bytes_.constData() + pos_, end_ - pos_,
                    QStringLiteral("record %1").arg(number_));
        if (head.remaining() < 8) {
            head.fail(QStringLiteral("is cut short by the end of the file"));
        }
        type = head.u32();
        const qint64 size = head.u32();
        // A size below 8 could not even hold the head, and a size of 0 would leave pos_ in place
        // and repeat the same record.
        if (size < 8) {
            head.fail(QStringLiteral("has a size of %1 bytes, less than a record takes").arg(size));
        }
        if (size % 4 != 0) {
            head.fail(QStringLiteral("has a size of %1 bytes, not a multiple of 4").arg(size));
        }
        // Compared with what is left and not added to pos_, so the check needs no sum that runs
        // past the end.
        if (size > end_ - pos_) {
            head.fail(QStringLiteral("runs past the end of the file"));
        }
        record = Reader(bytes_.constData() + pos_, size, head.where());
        record.skip(8);
        pos_ += size;
        return type != EMR_EOF;
    }

private:
    const QByteArray& bytes_;
    qint64 end_;
    qint64 pos_ = 0;
    qint64 number_ = 0;
};

} // namespace

// Needs 44 bytes because the signature occupies bytes 40 to 43. The type is tested as well, and a
// shorter file is answered with false, not with an error.
bool looksLikeEmf(const QByteArray& bytes) {
    if (bytes.size() < 44) {
        return false;
    }
    Reader in(bytes.constData(), bytes.size(), QString());
    const quint32 type = in.u32();
    in.seek(40);
    return type == EMR_HEADER && in.u32() == kSignature;
}

// Checks the header as far as the layouts and the record walk depend on it. play meets the header
// again as the first record and passes over it by its size.
EmfPlayer::EmfPlayer(const QByteArray& bytes) : bytes_(bytes) {
    Reader in(bytes.constData(), bytes.size(), QStringLiteral("the header"));
    if (in.remaining() < kHeaderBytes) {
        invalid(QStringLiteral("the file ends inside its header"));
    }
    in.u32();
    const qint64 headerSize = in.u32();
    // The header may be longer than the 88 bytes read here, but it has to lie within the file and
    // keep the multiple of 4 that Records also demands.
    if (headerSize < kHeaderBytes || headerSize % 4 != 0 || headerSize > in.size()) {
        invalid(QStringLiteral("the header record has a size of %1 bytes").arg(headerSize));
    }
    bounds_ = readRectL(in);
    frame_ = readRectL(in);
    in.skip(8); // signature and version
    const qint64 declared = in.u32();
    in.u32(); // records: counted as they come
    // The handle count sizes the object table that play creates for each pass.
    handles_ = in.u16();
    in.skip(14); // reserved, description, palette
    const double deviceX = in.i32();
    device_ = QSizeF(deviceX, in.i32());
    const double millimetresX = in.i32();
    millimetres_ = QSizeF(millimetresX, in.i32());
    if (declared < headerSize) {
        invalid(QStringLiteral("the header declares a file of %1 bytes, smaller than the header")
                    .arg(declared));
    }
    // A file cut short is found by its missing end record, not by reading past it.
    end_ = std::min<qint64>(declared, bytes.size());
}

namespace {
// Guards the divisions in measuringLayout: both sides must be above zero.
bool positive(QSizeF s) {
    return s.width() > 0 && s.height() > 0;
}
} // namespace

// Gives the reference device's resolution, for example 1920 pixels over 480 mm as 4 pixels per mm.
// If the header lacks a usable device size, the defaults of the layout's rules stay. headerLayout
// takes its rules from here too, so both kinds of layout map millimetres alike.
Layout EmfPlayer::measuringLayout() const {
    Layout layout;
    if (positive(device_) && positive(millimetres_)) {
        layout.rules.pixelsPerMmX = device_.width() / millimetres_.width();
        layout.rules.pixelsPerMmY = device_.height() / millimetres_.height();
    }
    return layout;
}

// Prefers the frame, falls back to the bounds, and returns nothing if neither gives a size; the
// caller then has to measure the drawing.
std::optional<Layout> EmfPlayer::headerLayout(int maxSide) const {
    const Layout measuring = measuringLayout();
    Layout layout;
    if (frame_.width() > 0 && frame_.height() > 0) {
        // The frame counts hundredths of a millimetre, 2540 to the inch: a width of 25400 is 10
        // inches and gives 960 pixels at 96 dots per inch.
        const QSizeF natural(frame_.width() * 96 / 2540, frame_.height() * 96 / 2540);
        layout = fitted(natural, maxSide);
        // The frame in the reference device's pixels.
        const double dx = measuring.rules.pixelsPerMmX / 100;
        const double dy = measuring.rules.pixelsPerMmY / 100;
        // QTransform products apply from left to right: the frame's corner moves to the origin,
        // device pixels become natural pixels, and fitted's own scale comes last. With 4 pixels
        // per mm, a frame 25400 wide spans 1016 device pixels, so the middle step scales by 960 /
        // 1016.
        layout.base = QTransform::fromTranslate(-frame_.left() * dx, -frame_.top() * dy) *
                      QTransform::fromScale(natural.width() / (frame_.width() * dx),
                                            natural.height() / (frame_.height() * dy)) *
                      layout.base;
    } else if (bounds_.width() >= 0 && bounds_.height() >= 0) {
        // The bounds include their last pixel, so 0 to 99 is 100 pixels wide. That is also why a
        // width of 0 is accepted above: it stands for one pixel.
        layout = fitted(QSizeF(bounds_.width() + 1, bounds_.height() + 1), maxSide);
        layout.base = QTransform::fromTranslate(-bounds_.left(), -bounds_.top()) * layout.base;
    } else {
        return std::nullopt;
    }
    layout.rules = measuring.rules;
    return layout;
}

// The object table and the record position start afresh on every call, so a second pass does not
// see objects made by the first. The device context is the caller's to prepare.
void EmfPlayer::play(Device& device) const {
    Pass pass{device, ObjectTable(handles_)};
    Records records(bytes_, end_);
    quint32 type = 0;
    Reader in;
    while (records.next(type, in)) {
        dispatch(pass, type, in);
    }
}

// Expects the reader behind the record's head and reads fields in their stored order. A case need
// not consume its whole record, since Records has already moved on by the record's size.
void EmfPlayer::dispatch(Pass& pass, quint32 type, Reader& in) const {
    Device& d = pass.d;
    // Fetched again for each record, and not used after a save or restore within the same call.
    DcState& dc = d.dc();
    switch (type) {
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16:
        poly(pass, type, in);
        break;
    case EMR_SETWINDOWEXTEX: {
        const QPointF ext = readPointL(in);
        d.setWindowExt(ext.x(), ext.y());
        break;
    }
    case EMR_SETWINDOWORGEX:
        dc.windowOrg = readPointL(in);
        break;
    case EMR_SETVIEWPORTEXTEX: {
        const QPointF ext = readPointL(in);
        d.setViewportExt(ext.x(), ext.y());
        break;
    }
    case EMR_SETVIEWPORTORGEX:
        dc.viewportOrg = readPointL(in);
        break;
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX: {
        const double xNum = in.i32();
        const double xDenom = in.i32();
        const double yNum = in.i32();
        const double yDenom = in.i32();
        // Refused before dividing, since an infinite or undefined extent would spoil the mapping
        // of what follows.
        if (xDenom == 0 || yDenom == 0) {
            in.fail(QStringLiteral("scales by a zero denominator"));
        }
        const QPointF& ext = type == EMR_SCALEWINDOWEXTEX ? dc.windowExt : dc.viewportExt;
        // The arithmetic is done in double, where the product of two 32-bit values cannot
        // overflow, and the result is cut towards zero: 100 * 1 / 3 gives 33 and -100 * 1 / 3
        // gives -33. Both values are computed before the setter runs, because `ext` refers to the
        // very state that it changes.
        const double x = std::trunc(ext.x() * xNum / xDenom);
        const double y = std::trunc(ext.y() * yNum / yDenom);
        if (type == EMR_SCALEWINDOWEXTEX) {
            d.setWindowExt(x, y);
        } else {
            d.setViewportExt(x, y);
        }
        break;
    }
    case EMR_SETMAPMODE:
        dc.mapMode = static_cast<int>(in.u32());
        break;
    case EMR_SETBKMODE:
        // Only 2 means opaque; another value leaves the background transparent.
        dc.bkOpaque = in.u32() == 2;
        break;
    case EMR_SETPOLYFILLMODE:
        // Only 2 selects winding; other values fall back to the odd-even rule.
        dc.fillRule = in.u32() == 2 ? Qt::WindingFill : Qt::OddEvenFill;
        break;
    case EMR_SETROP2:
        // The operation is taken from the low byte, so higher bits in the file have no influence.
        dc.rop2 = static_cast<int>(in.u32() & 0xFFU);
        break;
    case EMR_SETTEXTALIGN:
        dc.textAlign = in.u32();
        break;
    case EMR_SETTEXTCOLOR:
        dc.textColour = colourRef(in.u32());
        break;
    case EMR_SETBKCOLOR:
        dc.bkColour = colourRef(in.u32());
        break;
    case EMR_SETARCDIRECTION:
        dc.clockwise = in.u32() == 2;
        break;
    case EMR_SETMITERLIMIT:
        // The limit is kept within 1 to 100, so a stored 0 becomes 1.
        dc.miterLimit = std::clamp<double>(in.u32(), 1, 100);
        break;
    case EMR_SETPIXELV: {
        const QPointF at = readPointL(in);
        d.setPixel(at, colourRef(in.u32()));
        break;
    }
    case EMR_MOVETOEX:
        d.moveTo(readPointL(in));
        break;
    case EMR_LINETO:
        d.lineTo(readPointL(in));
        break;
    case EMR_RECTANGLE:
        d.rectangle(readRectL(in));
        break;
    case EMR_ELLIPSE:
        d.ellipse(readRectL(in));
        break;
    case EMR_ROUNDRECT: {
        const QRectF box = readRectL(in);
        const QPointF corner = readPointL(in);
        d.roundRect(box, QSizeF(corner.x(), corner.y()));
        break;
    }
    case EMR_ARC:
    case EMR_CHORD:
    case EMR_PIE:
    case EMR_ARCTO: {
        const QRectF box = readRectL(in);
        const QPointF start = readPointL(in);
        const QPointF end = readPointL(in);
        // The four records have the same fields and differ only in how the arc is finished, so one
        // call serves them with the kind chosen from the type.
        d.arc(box, start, end,
              type == EMR_ARC     ? ArcKind::Arc
              : type == EMR_CHORD ? ArcKind::Chord
              : type == EMR_PIE   ? ArcKind::Pie
                                  : ArcKind::ArcTo);
        break;
    }
    case EMR_ANGLEARC: {
        const QPointF centre = readPointL(in);
        const double radius = in.u32();
        const double start = in.f32();
        const double sweep = in.f32();
        // Has to come before fmod, which gives NaN for an infinite start angle.
        if (!std::isfinite(start) || !std::isfinite(sweep)) {
            in.fail(QStringLiteral("gives an angle that is not a number"));
        }
        // Only the start is reduced, for example 725 degrees to 5. The sweep is passed whole,
        // because the same reduction would turn a full circle of 360 into 0.
        d.angleArc(centre, radius, std::fmod(start, 360.0), sweep);
        break;
    }
    case EMR_SAVEDC:
        d.save(in);
        break;
    case EMR_RESTOREDC:
        d.restore(in.i32());
        break;
    case EMR_SETWORLDTRANSFORM:
        d.setWorld(readXform(in), in);
        break;
    case EMR_MODIFYWORLDTRANSFORM: {
        const QTransform x = readXform(in);
        // Mode 1 resets to identity, 2 applies the new matrix before the current one, 3 applies it
        // after, 4 replaces, and others change nothing. With a current shift of 10 and a new scale
        // of 2, the point 1 goes to 12 in mode 2 and to 22 in mode 3.
        switch (in.u32()) {
        case 1:
            d.setWorld(QTransform(), in);
            break;
        case 2:
            d.setWorld(x * dc.world, in);
            break;
        case 3:
            d.setWorld(dc.world * x, in);
            break;
        case 4:
            d.setWorld(x, in);
            break;
        default:
            break;
        }
        break;
    }
    case EMR_SELECTOBJECT:
        select(pass, in.u32(), in);
        break;
    case EMR_DELETEOBJECT: {
        const quint32 index = in.u32();
        // A handle with the top bit set names a stock object, which has no slot in the file's
        // table, so deleting it does nothing.
        if ((index & 0x80000000U) == 0) {
            pass.objects.remove(index, in);
        }
        break;
    }
    case EMR_CREATEPEN:
    case EMR_CREATEBRUSHINDIRECT:
    case EMR_CREATEPALETTE:
    case EMR_EXTCREATEFONTINDIRECTW:
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT:
    case EMR_EXTCREATEPEN:
        create(pass, type, in);
        break;
    case EMR_EXCLUDECLIPRECT:
        d.excludeClip(readRectL(in));
        break;
    case EMR_INTERSECTCLIPRECT:
        d.intersectClip(readRectL(in));
        break;
    case EMR_OFFSETCLIPRGN:
        d.offsetClip(readPointL(in));
        break;
    case EMR_BEGINPATH:
        d.beginPath();
        break;
    case EMR_ENDPATH:
        d.endPath();
        break;
    case EMR_CLOSEFIGURE:
        d.closeFigure();
        break;
    case EMR_ABORTPATH:
        d.abortPath();
        break;
    case EMR_FILLPATH:
        d.fillPath();
        break;
    case EMR_STROKEPATH:
        d.strokePath();
        break;
    case EMR_STROKEANDFILLPATH:
        d.strokeAndFillPath();
        break;
    case EMR_SELECTCLIPPATH:
        d.selectClipPath(static_cast<int>(in.u32()));
        break;
    case EMR_FILLRGN:
    case EMR_PAINTRGN:
    case EMR_EXTSELECTCLIPRGN:
        region(pass, type, in);
        break;
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_STRETCHDIBITS:
        blit(pass, type, in);
        break;
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW:
        text(pass, type, in);
        break;
    default:
        break; // the header, comments and the rest: skipped by their size
    }
}

namespace {

// `count` points of 16 or 32 bits each, within the limit on one record's points.
QPolygonF readPolyPoints(Reader& in, qint64 count, bool small) {
    // The count is a 32-bit value from the file, so it is limited before a list of that length is
    // read.
    if (count > kMaxPointsPerRecord) {
        in.fail(
            QStringLiteral("holds %1 points, more than %2").arg(count).arg(kMaxPointsPerRecord));
    }
    return small ? readPoints16(in, count) : readPoints32(in, count);
}

// These four types carry a list of part sizes before their points, so poly must read them by
// another route.
bool isPolyPoly(quint32 type) {
    return type == EMR_POLYPOLYLINE || type == EMR_POLYPOLYGON || type == EMR_POLYPOLYLINE16 ||
           type == EMR_POLYPOLYGON16;
}

// The polygons of a poly-polygon or poly-polyline record: their sizes, which must add up
// to the points the record holds, then all their points in one list.
QList<QPolygonF> readPolyParts(Reader& in, bool small) {
    const qint64 count = in.u32();
    const qint64 total = in.u32();
    // Asked before the loop, so that a huge count cannot make the size list grow beyond what the
    // record could hold.
    in.need(count, 4, "polygon sizes");
    QList<qint64> sizes;
    qint64 sum = 0;
    for (qint64 i = 0; i < count; ++i) {
        sizes.append(in.u32());
        // Summed in 64 bits: in 32 bits, sizes that overflow could wrap round to the declared
        // total and pass the comparison.
        sum += sizes.back();
    }
    if (sum != total) {
        in.fail(
            QStringLiteral("gives polygon sizes that add up to %1, not %2").arg(sum).arg(total));
    }
    const QPolygonF all = readPolyPoints(in, total, small);
    QList<QPolygonF> parts;
    qint64 at = 0;
    for (const qint64 n : sizes) {
        // Sizes of 3 and 4 take points 0 to 2 and then 3 to 6. Since the sizes add up to the
        // total, no part comes out short, and a size of 0 gives an empty part.
        parts.append(all.mid(at, n));
        at += n;
    }
    return parts;
}

// One point list drawn as the record's type asks: curve, polygon or line, from the
// current position or not.
void drawPoly(Device& d, quint32 type, const QPolygonF& p) {
    switch (type) {
    case EMR_POLYBEZIER:
    case EMR_POLYBEZIER16:
        d.polyBezier(p);
        break;
    case EMR_POLYGON:
    case EMR_POLYGON16:
        d.polygons({p});
        break;
    case EMR_POLYLINE:
    case EMR_POLYLINE16:
        d.polyline(p);
        break;
    case EMR_POLYBEZIERTO:
    case EMR_POLYBEZIERTO16:
        d.polyBezierTo(p);
        break;
    // Leaves the two line records that continue from the current position, as poly has already
    // handled those with several parts.
    default:
        d.polylineTo(p);
        break;
    }
}

} // namespace

void EmfPlayer::poly(Pass& pass, quint32 type, Reader& in) const {
    Device& d = pass.d;
    // Holds only because dispatch sends nothing but point records here; the number alone says
    // nothing about coordinate width for other types.
    const bool small = type >= EMR_POLYBEZIER16;
    // The record's own bounds are not used; the points alone decide what is drawn.
    in.skip(16); // bounds
    if (isPolyPoly(type)) {
        const QList<QPolygonF> parts = readPolyParts(in, small);
        if (type == EMR_POLYPOLYGON || type == EMR_POLYPOLYGON16) {
            d.polygons(parts);
        } else {
            d.polylines(parts);
        }
        return;
    }
    // The reader is passed by reference, so the count is consumed before readPolyPoints starts on
    // the points behind it.
    drawPoly(d, type, readPolyPoints(in, in.u32(), small));
}

} // namespace metafile
