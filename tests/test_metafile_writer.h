/*
 * Builds Windows metafiles in memory as byte arrays. Bytes appends little-endian fields, and
 * WmfWriter and EmfWriter each turn a drawing call into its parameter bytes, which record() wraps
 * with size and type and adds to a list. finish() joins that list, adds the end record if wanted
 * and puts the header in front, so records appear in the file in call order. Pictures pass through
 * dibParts() and become bitmaps inside a record. Objects must be created before they are selected:
 * WMF numbers them by creation, EMF by an index the caller picks. The two sample functions at the
 * end draw the same scene with each writer.
 */
#pragma once

// Writes metafiles record by record, with known geometry, for the metafile tests and the
// fuzzer's seed files. Each writer method appends one record; finish() fills in the sizes
// and counts the header needs.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstring>
#include <optional>

namespace mfwrite {

// COLORREF: red in the low byte.
inline quint32 rgb(int r, int g, int b) {
    // Each component must lie in 0 to 255, or it spills into its neighbour. rgb(255, 255, 224)
    // gives 0x00E0FFFF, which u32() writes as FF FF E0 00. QRgb has red and blue the other way
    // round, so the two must not be mixed.
    return static_cast<quint32>(r) | (static_cast<quint32>(g) << 8U) |
           (static_cast<quint32>(b) << 16U);
}

// Growing little-endian buffer. Each append returns the object itself, so a record's fields can be
// chained in file order.
class Bytes {
public:
    // Takes just the low eight bits, so the wider writers can pass a shifted value without masking
    // it first.
    Bytes& u8(quint32 v) {
        data.append(static_cast<char>(v & 0xFFU));
        return *this;
    }
    // Low byte first: 0x1234 becomes 34 12. Bits above the sixteenth are dropped.
    Bytes& u16(quint32 v) { return u8(v).u8(v >> 8U); }
    // Two's complement in 16 bits: -22 becomes 0xFFEA, written EA FF. A value outside -32768 to
    // 32767 wraps.
    Bytes& i16(int v) { return u16(static_cast<quint32>(v) & 0xFFFFU); }
    Bytes& u32(quint32 v) { return u16(v & 0xFFFFU).u16(v >> 16U); }
    Bytes& i32(qint32 v) { return u32(static_cast<quint32>(v)); }
    // Copies the bit pattern instead of converting the number: 1.0 is stored as 0x3F800000, bytes
    // 00 00 80 3F.
    Bytes& f32(float v) {
        quint32 bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return u32(bits);
    }
    Bytes& raw(const QByteArray& b) {
        data.append(b);
        return *this;
    }
    // Counts from the start of this buffer, not of the file, so the padding is right only if the
    // buffer itself lands on such a boundary. Nothing is added when the length already fits.
    Bytes& padTo(int multiple) {
        while (data.size() % multiple != 0) {
            data.append('\0');
        }
        return *this;
    }
    QByteArray data;
};

// Kept apart because EMF records store an offset and a size for each part; packedDib() joins them
// for WMF.
struct DibParts {
    QByteArray info; // header and colour table
    QByteArray bits;
};

// The picture as an uncompressed bottom-up DIB: 1, 4 and 8 bits through a colour table of
// the picture's own colours (which must fit), 24 and 32 bits as they are.
inline DibParts dibParts(const QImage& source, int bitsPerPixel) {
    // RGB32 makes every pixel opaque, so pixels that differ in alpha alone do not take up separate
    // table entries.
    const QImage picture = source.convertToFormat(QImage::Format_RGB32);
    QList<QRgb> table;
    // Colours enter the table in the order they are first met from the top left, so the top left
    // pixel has index 0.
    if (bitsPerPixel <= 8) {
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (!table.contains(picture.pixel(x, y))) {
                    table.append(picture.pixel(x, y));
                }
            }
        }
        // The header below gives 0 as the number of colours used, which means a full table: 2, 16
        // or 256 entries. A shorter one would make a reader take pixel bytes for colours.
        while (table.size() < (1 << bitsPerPixel)) {
            table.append(qRgb(0, 0, 0));
        }
    }
    Bytes info;
    // The 40-byte info header. A positive height declares the rows as bottom-up, which the row
    // loop below must match.
    info.u32(40).i32(picture.width()).i32(picture.height()).u16(1).u16(bitsPerPixel).u32(0);
    // The image size may be 0 for uncompressed pixels. 3780 pixels per metre is about 96 dpi (3780
    // x 0.0254 = 96.01).
    info.u32(0).i32(3780).i32(3780).u32(0).u32(0);
    // Table entries are blue, green, red and a zero byte, the reverse of a COLORREF. With 24 or 32
    // bits the table is empty and nothing is written.
    for (const QRgb c : table) {
        info.u8(qBlue(c)).u8(qGreen(c)).u8(qRed(c)).u8(0);
    }
    Bytes bits;
    for (int y = picture.height() - 1; y >= 0; --y) {
        const int rowStart = static_cast<int>(bits.data.size());
        // Collects palette indices until a byte is full, the leftmost pixel in the highest bits.
        // With 4 bits, indices 1 and 2 give 0x12. Since 1, 4 and 8 divide 8, filled reaches
        // exactly 8 and never jumps over it.
        quint32 acc = 0;
        int filled = 0;
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            if (bitsPerPixel <= 8) {
                acc = (acc << bitsPerPixel) | static_cast<quint32>(table.indexOf(c));
                filled += bitsPerPixel;
                if (filled == 8) {
                    bits.u8(acc);
                    acc = 0;
                    filled = 0;
                }
            } else {
                bits.u8(qBlue(c)).u8(qGreen(c)).u8(qRed(c));
                if (bitsPerPixel == 32) {
                    bits.u8(0);
                }
            }
        }
        // A row that ends inside a byte is moved up to the high bits: three 1-bit pixels 1, 0, 1
        // leave acc = 5 and are written as 5 << 5 = 0xA0.
        if (filled > 0) {
            bits.u8(acc << (8 - filled));
        }
        // Bitmap rows take a multiple of four bytes: 7 pixels of 24 bits are 21 bytes and get 3
        // more, while 16 pixels are 48 and get none.
        while ((bits.data.size() - rowStart) % 4 != 0) {
            bits.u8(0);
        }
    }
    return {info.data, bits.data};
}

// Packed means the pixels follow the colour table directly, with no offset to find them by; the
// WMF bitmap records carry this form.
inline QByteArray packedDib(const QImage& picture, int bitsPerPixel) {
    const DibParts parts = dibParts(picture, bitsPerPixel);
    return parts.info + parts.bits;
}

// One row of 32-bit pixels as a packed BI_BITFIELDS DIB with red, green and blue masks.
inline QByteArray bitfieldsDib(const QList<quint32>& row, quint32 red, quint32 green,
                               quint32 blue) {
    Bytes b;
    // Compression 3 announces three masks behind the 40-byte header, so the pixels start at byte
    // 52. Rows of 32-bit pixels need no padding.
    b.u32(40).i32(static_cast<qint32>(row.size())).i32(1).u16(1).u16(32).u32(3);
    b.u32(0).i32(3780).i32(3780).u32(0).u32(0);
    b.u32(red).u32(green).u32(blue);
    for (const quint32 pixel : row) {
        b.u32(pixel);
    }
    return b.data;
}

// Windows metafile; coordinates are logical units of the window.
class WmfWriter {
public:
    // With a box, the file starts with the placeable header.
    explicit WmfWriter(std::optional<QRect> box = std::nullopt, int unitsPerInch = 96)
        : box_(box), unitsPerInch_(unitsPerInch) {}

    // Every WMF record passes through here. The size field counts 16-bit words and includes the
    // three words of size and function.
    WmfWriter& record(quint16 function, const QByteArray& params) {
        Bytes r;
        // Rounds the words up just as padTo(2) pads the bytes: 4 bytes of parameters give 3 + 2 =
        // 5 words, 5 bytes give 3 + 3 = 6 words and one zero byte.
        r.u32(static_cast<quint32>(3 + (params.size() + 1) / 2)).u16(function).raw(params).padTo(2);
        records_.append(r.data);
        // The header must name the longest record, so it is tracked while records are added.
        maxWords_ = std::max<qint64>(maxWords_, r.data.size() / 2);
        return *this;
    }
    WmfWriter& record(quint16 function, const Bytes& params) {
        return record(function, params.data);
    }

    // WMF stores call arguments last to first, so y comes before x here and bottom before left in
    // the shapes. Point lists are the exception.
    WmfWriter& windowOrg(int x, int y) { return record(0x020B, Bytes().i16(y).i16(x)); }
    WmfWriter& windowExt(int x, int y) { return record(0x020C, Bytes().i16(y).i16(x)); }
    WmfWriter& mapMode(int mode) { return record(0x0103, Bytes().u16(mode)); }
    // The new pen takes the lowest free object slot, which without deletions is the number of
    // objects made before it. The width is stored as a point whose y is unused, hence the extra
    // zero.
    WmfWriter& pen(int style, int width, quint32 colour) {
        ++objects_;
        return record(0x02FA, Bytes().u16(style).i16(width).i16(0).u32(colour));
    }
    // The hatch is written for every style, to keep the record at its fixed length, but matters
    // only for a hatched brush.
    WmfWriter& brush(int style, quint32 colour, int hatch = 0) {
        ++objects_;
        return record(0x02FC, Bytes().u16(style).u32(colour).u16(hatch));
    }
    // A negative height asks for character height rather than cell height. The escapement, in
    // tenths of a degree, is written a second time as the orientation, so glyphs turn with their
    // baseline.
    WmfWriter& font(int height, const QByteArray& face, int escapement = 0, int weight = 400) {
        ++objects_;
        Bytes b;
        b.i16(height).i16(0).i16(escapement).i16(escapement).i16(weight);
        // Eight zero bytes for style, character set and quality, then the face name with its
        // terminator. The name should stay below 32 bytes; record() evens out an odd length.
        b.u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).raw(face).u8(0);
        return record(0x02FB, b);
    }
    // A palette of one entry. It takes an object slot like a pen or brush, so it shifts the
    // indices of what is created after it.
    WmfWriter& palette() {
        ++objects_;
        return record(0x00F7, Bytes().u16(0x300).u16(1).u32(rgb(1, 2, 3)));
    }
    // One numbering covers pens, brushes, fonts and palettes; the index alone decides what is
    // selected.
    WmfWriter& select(int index) { return record(0x012D, Bytes().u16(index)); }
    // Frees the slot for the next object created. The count for the header is not lowered, so it
    // is the number of creations and at least as large as the table needs.
    WmfWriter& deleteObject(int index) { return record(0x01F0, Bytes().u16(index)); }
    WmfWriter& rectangle(int l, int t, int r, int b) {
        return record(0x041B, Bytes().i16(b).i16(r).i16(t).i16(l));
    }
    WmfWriter& ellipse(int l, int t, int r, int b) {
        return record(0x0418, Bytes().i16(b).i16(r).i16(t).i16(l));
    }
    // The corner ellipse's height and width come first, because they are the last arguments of the
    // call.
    WmfWriter& roundRect(int l, int t, int r, int b, int w, int h) {
        return record(0x061C, Bytes().i16(h).i16(w).i16(b).i16(r).i16(t).i16(l));
    }
    // function: 0x0817 arc, 0x081A pie, 0x0830 chord
    WmfWriter& arc(quint16 function, QRect box, QPoint start, QPoint end) {
        // QRect::right() and bottom() lie one inside the edge, so 1 is added: a box at 20 of width
        // 80 has right() 99 and is written as 100. The end point precedes the start point, again
        // in reverse order.
        return record(function, Bytes()
                                    .i16(end.y())
                                    .i16(end.x())
                                    .i16(start.y())
                                    .i16(start.x())
                                    .i16(box.bottom() + 1)
                                    .i16(box.right() + 1)
                                    .i16(box.top())
                                    .i16(box.left()));
    }
    WmfWriter& moveTo(int x, int y) { return record(0x0214, Bytes().i16(y).i16(x)); }
    WmfWriter& lineTo(int x, int y) { return record(0x0213, Bytes().i16(y).i16(x)); }
    // Here each point is x before y, unlike the single-point records. The count has 16 bits, so a
    // list can hold at most 65535 points.
    WmfWriter& points(quint16 function, const QList<QPoint>& points) {
        Bytes b;
        b.u16(static_cast<quint32>(points.size()));
        for (const QPoint& p : points) {
            b.i16(p.x()).i16(p.y());
        }
        return record(function, b);
    }
    WmfWriter& polyline(const QList<QPoint>& p) { return points(0x0325, p); }
    WmfWriter& polygon(const QList<QPoint>& p) { return points(0x0324, p); }
    // All the counts come before all the points, hence two loops. Two triangles give 2, 3, 3 and
    // then twelve coordinates, 30 bytes in all.
    WmfWriter& polyPolygon(const QList<QList<QPoint>>& polygons) {
        Bytes b;
        b.u16(static_cast<quint32>(polygons.size()));
        for (const auto& p : polygons) {
            b.u16(static_cast<quint32>(p.size()));
        }
        for (const auto& p : polygons) {
            for (const QPoint& q : p) {
                b.i16(q.x()).i16(q.y());
            }
        }
        return record(0x0538, b);
    }
    WmfWriter& textColour(quint32 c) { return record(0x0209, Bytes().u32(c)); }
    WmfWriter& bkColour(quint32 c) { return record(0x0201, Bytes().u32(c)); }
    WmfWriter& bkMode(int mode) { return record(0x0102, Bytes().u16(mode)); }
    WmfWriter& textAlign(int align) { return record(0x012E, Bytes().u16(align)); }
    WmfWriter& fillMode(int mode) { return record(0x0106, Bytes().u16(mode)); }
    // The text is padded before the coordinates so that they start on a word, while the count
    // keeps the true length: 7 letters store 7, take 8 bytes, and y follows at byte 10 of the
    // parameters.
    WmfWriter& textOut(int x, int y, const QByteArray& text) {
        return record(
            0x0521,
            Bytes().u16(static_cast<quint32>(text.size())).raw(text).padTo(2).i16(y).i16(x));
    }
    // The options word is 0, so no rectangle stands between it and the text. The advances, if
    // given, should be one for each character; without them the record ends after the text.
    WmfWriter& extTextOut(int x, int y, const QByteArray& text, const QList<int>& dx = {}) {
        Bytes b;
        b.i16(y).i16(x).u16(static_cast<quint32>(text.size())).u16(0).raw(text).padTo(2);
        for (const int d : dx) {
            b.i16(d);
        }
        return record(0x0A32, b);
    }
    WmfWriter& saveDc() { return record(0x001E, QByteArray()); }
    // A negative number counts back from the current state, so -1 restores the latest saveDc().
    WmfWriter& restoreDc(int which) { return record(0x0127, Bytes().i16(which)); }
    // The whole of a packed DIB of `source` pixels stretched onto dest.
    WmfWriter& stretchDib(QRect dest, QSize source, const QByteArray& dib) {
        // Size before position and height before width, with the source rectangle ahead of the
        // destination. The source size is a separate argument because a DIB from bitfieldsDib()
        // has no QImage to ask.
        return record(0x0F43, Bytes()
                                  .u32(0xCC0020)
                                  .u16(0)
                                  .i16(source.height())
                                  .i16(source.width())
                                  .i16(0)
                                  .i16(0)
                                  .i16(dest.height())
                                  .i16(dest.width())
                                  .i16(dest.y())
                                  .i16(dest.x())
                                  .raw(dib));
    }
    WmfWriter& stretchDib(QRect dest, const QImage& picture, int bitsPerPixel) {
        return stretchDib(dest, picture.size(), packedDib(picture, bitsPerPixel));
    }
    WmfWriter& dibStretchBlt(QRect dest, const QImage& picture, int bitsPerPixel) {
        // Like stretchDib() but without the colour-use word, so the bitmap starts after 20 bytes
        // of parameters instead of 22.
        return record(0x0B41, Bytes()
                                  .u32(0xCC0020)
                                  .i16(picture.height())
                                  .i16(picture.width())
                                  .i16(0)
                                  .i16(0)
                                  .i16(dest.height())
                                  .i16(dest.width())
                                  .i16(dest.y())
                                  .i16(dest.x())
                                  .raw(packedDib(picture, bitsPerPixel)));
    }

    // Leaves the writer unchanged, so it can be called again, with or without the end record, or
    // after adding more records.
    [[nodiscard]] QByteArray finish(bool withEnd = true) const {
        QByteArray body = records_.join();
        if (withEnd) {
            // The end record is three words long with function 0. The length 6 is given because
            // the literal contains zero bytes, at which a plain C string would stop.
            body.append(QByteArray("\x03\x00\x00\x00\x00\x00", 6));
        }
        Bytes out;
        if (box_) {
            Bytes p;
            // The box's far edges are left + width and top + height, so a 240 x 160 box is written
            // as 240 and 160, not 239 and 159.
            p.u32(0x9AC6CDD7)
                .u16(0)
                .i16(box_->left())
                .i16(box_->top())
                .i16(box_->left() + box_->width())
                .i16(box_->top() + box_->height())
                .u16(unitsPerInch_)
                .u32(0);
            // The checksum is the XOR of the ten words before it. The quint8 casts keep bytes such
            // as 0xD7 from being sign-extended. For a 240 x 160 box at the origin and 96 units per
            // inch it is 0x5721.
            quint16 sum = 0;
            for (int i = 0; i < 20; i += 2) {
                sum ^= static_cast<quint16>(static_cast<quint8>(p.data[i]) |
                                            (static_cast<quint8>(p.data[i + 1]) << 8));
            }
            p.u16(sum);
            out.raw(p.data);
        }
        // The standard header, 9 words long. The file size is in words too and leaves out the
        // placeable header; the division is exact because every record has an even length.
        out.u16(1)
            .u16(9)
            .u16(0x300)
            .u32(static_cast<quint32>((18 + body.size()) / 2))
            .u16(static_cast<quint32>(objects_))
            .u32(static_cast<quint32>(std::max<qint64>(maxWords_, 3)))
            .u16(0);
        return out.data + body;
    }

private:
    std::optional<QRect> box_;
    int unitsPerInch_;
    QList<QByteArray> records_;
    // Objects created so far, written to the header as the size of the object table.
    int objects_ = 0;
    // Starts at the length of the end record, which finish() appends without calling record().
    qint64 maxWords_ = 3;
};

// Enhanced metafile on a 96-dpi reference device, so that device units are pixels.
class EmfWriter {
public:
    // frame in 0.01 mm; an empty frame leaves only the bounds (device units, inclusive).
    explicit EmfWriter(QRect frame, QRect bounds = QRect(), int handles = 16)
        : frame_(frame), bounds_(bounds), handles_(handles) {}

    // Picture of w x h pixels at 96 dpi.
    static EmfWriter pixels(int w, int h) {
        // An inch is 2540 hundredths of a millimetre, so 240 pixels become 6350 and 160 become
        // 4233. The bounds' right() is w - 1, the last pixel, as inclusive bounds require.
        return EmfWriter(QRect(0, 0, qRound(w * 2540.0 / 96), qRound(h * 2540.0 / 96)),
                         QRect(0, 0, w, h));
    }

    EmfWriter& record(quint32 type, const QByteArray& params) {
        Bytes r;
        // EMF sizes are in bytes, include the 8 bytes of type and size, and are multiples of 4: 5
        // bytes of parameters give 8 + 8 = 16.
        r.u32(type).u32(static_cast<quint32>(8 + (params.size() + 3) / 4 * 4)).raw(params).padTo(4);
        records_.append(r.data);
        return *this;
    }
    EmfWriter& record(quint32 type, const Bytes& params) { return record(type, params.data); }

    // Returned by value because the chain yields a reference to a temporary that dies with the
    // statement.
    static Bytes rectL(int l, int t, int r, int b) { return Bytes().i32(l).i32(t).i32(r).i32(b); }
    // A right edge left of the left edge marks an empty rectangle. These 16 bytes open every
    // record that must carry bounds.
    static Bytes noBounds() { return rectL(0, 0, -1, -1); }

    EmfWriter& mapMode(int mode) { return record(17, Bytes().u32(mode)); }
    EmfWriter& windowOrg(int x, int y) { return record(10, Bytes().i32(x).i32(y)); }
    EmfWriter& windowExt(int x, int y) { return record(9, Bytes().i32(x).i32(y)); }
    EmfWriter& viewportOrg(int x, int y) { return record(12, Bytes().i32(x).i32(y)); }
    EmfWriter& viewportExt(int x, int y) { return record(11, Bytes().i32(x).i32(y)); }
    // The caller picks the slot. Slot 0 stands for the metafile itself, so indices start at 1 and
    // must stay below the handle count given to the constructor.
    EmfWriter& pen(int index, int style, int width, quint32 colour) {
        return record(38, Bytes().u32(index).u32(style).i32(width).i32(0).u32(colour));
    }
    EmfWriter& extPen(int index, quint32 style, int width, quint32 colour) {
        // The four zeros after the index are the offsets and sizes of a pattern bitmap, and the
        // last zero is the number of custom dash lengths: this pen has neither.
        return record(95, Bytes()
                              .u32(index)
                              .u32(0)
                              .u32(0)
                              .u32(0)
                              .u32(0)
                              .u32(style)
                              .u32(width)
                              .u32(0)
                              .u32(colour)
                              .u32(0)
                              .u32(0));
    }
    EmfWriter& brush(int index, int style, quint32 colour, int hatch = 0) {
        return record(39, Bytes().u32(index).u32(style).u32(colour).u32(hatch));
    }
    EmfWriter& font(int index, int height, const QString& face, int escapement = 0) {
        Bytes b;
        b.u32(index).i32(height).i32(0).i32(escapement).i32(escapement).i32(400);
        b.u8(0).u8(0).u8(0).u8(1).u8(0).u8(0).u8(0).u8(0);
        // The face name fills a fixed field of 32 UTF-16 units, with zeros after its end. A name
        // of up to 31 units keeps its terminator.
        for (int i = 0; i < 32; ++i) {
            b.u16(i < face.size() ? face.at(i).unicode() : 0);
        }
        return record(82, b);
    }
    // Unsigned, because an index with the high bit set names a stock object instead of a slot;
    // sampleEmf() selects one that way.
    EmfWriter& select(quint32 index) { return record(37, Bytes().u32(index)); }
    EmfWriter& deleteObject(quint32 index) { return record(40, Bytes().u32(index)); }
    EmfWriter& rectangle(int l, int t, int r, int b) { return record(43, rectL(l, t, r, b)); }
    EmfWriter& ellipse(int l, int t, int r, int b) { return record(42, rectL(l, t, r, b)); }
    EmfWriter& moveTo(int x, int y) { return record(27, Bytes().i32(x).i32(y)); }
    EmfWriter& lineTo(int x, int y) { return record(54, Bytes().i32(x).i32(y)); }
    // 16-bit points: types 85 PolyBezier16 .. 89 PolylineTo16
    EmfWriter& points16(quint32 type, const QList<QPoint>& points) {
        // Bounds, a 32-bit count, then x and y of each point in 16 bits: a triangle takes 16 + 4 +
        // 12 bytes. Coordinates outside the 16-bit range wrap and need points32().
        Bytes b = noBounds();
        b.u32(static_cast<quint32>(points.size()));
        for (const QPoint& p : points) {
            b.i16(p.x()).i16(p.y());
        }
        return record(type, b);
    }
    // 32-bit points: types 2 PolyBezier .. 6 PolylineTo
    EmfWriter& points32(quint32 type, const QList<QPoint>& points) {
        Bytes b = noBounds();
        b.u32(static_cast<quint32>(points.size()));
        for (const QPoint& p : points) {
            b.i32(p.x()).i32(p.y());
        }
        return record(type, b);
    }
    EmfWriter& polyPolygon16(const QList<QList<QPoint>>& polygons) {
        Bytes b = noBounds();
        // The total of all points stands ahead of the single counts, so it must be summed first.
        // Two triangles give 2, 6, 3, 3 and then the coordinates.
        qint64 total = 0;
        for (const auto& p : polygons) {
            total += p.size();
        }
        b.u32(static_cast<quint32>(polygons.size())).u32(static_cast<quint32>(total));
        for (const auto& p : polygons) {
            b.u32(static_cast<quint32>(p.size()));
        }
        for (const auto& p : polygons) {
            for (const QPoint& q : p) {
                b.i16(q.x()).i16(q.y());
            }
        }
        return record(91, b);
    }
    EmfWriter& worldTransform(float m11, float m12, float m21, float m22, float dx, float dy) {
        // x becomes m11 * x + m21 * y + dx, and y becomes m12 * x + m22 * y + dy.
        return record(35, Bytes().f32(m11).f32(m12).f32(m21).f32(m22).f32(dx).f32(dy));
    }
    EmfWriter& modifyWorldTransform(float m11, float m12, float m21, float m22, float dx, float dy,
                                    int mode) {
        // The mode comes after the six floats and tells whether the matrix is reset or multiplied,
        // and from which side.
        return record(36, Bytes().f32(m11).f32(m12).f32(m21).f32(m22).f32(dx).f32(dy).u32(mode));
    }
    EmfWriter& intersectClip(int l, int t, int r, int b) { return record(30, rectL(l, t, r, b)); }
    EmfWriter& excludeClip(int l, int t, int r, int b) { return record(29, rectL(l, t, r, b)); }
    EmfWriter& beginPath() { return record(59, QByteArray()); }
    EmfWriter& endPath() { return record(60, QByteArray()); }
    EmfWriter& fillPath() { return record(62, noBounds()); }
    EmfWriter& strokePath() { return record(64, noBounds()); }
    EmfWriter& saveDc() { return record(33, QByteArray()); }
    EmfWriter& restoreDc(int which) { return record(34, Bytes().i32(which)); }
    EmfWriter& textColour(quint32 c) { return record(24, Bytes().u32(c)); }
    EmfWriter& bkMode(int mode) { return record(18, Bytes().u32(mode)); }
    EmfWriter& textAlign(int align) { return record(22, Bytes().u32(align)); }
    EmfWriter& textOut(int x, int y, const QString& text) {
        Bytes b = noBounds();
        b.u32(2).f32(1).f32(1);
        // Offsets count from the record's start, so the 8 bytes that record() adds are included.
        // The rest is bounds, mode and scales, reference point, count with offset and options,
        // rectangle, and the advance offset: 76 in all.
        const quint32 textAt = 8 + 16 + 12 + 8 + 12 + 16 + 4;
        b.i32(x).i32(y).u32(static_cast<quint32>(text.size())).u32(textAt).u32(0);
        // An empty rectangle, then 0 as the offset of the advances, since none are stored.
        b.i32(0).i32(0).i32(-1).i32(-1).u32(0);
        for (const QChar c : text) {
            b.u16(c.unicode());
        }
        return record(84, b);
    }
    EmfWriter& stretchDibits(QRect dest, const QImage& picture, int bitsPerPixel) {
        const DibParts dib = dibParts(picture, bitsPerPixel);
        // Record head, bounds and fourteen 4-byte fields put the bitmap header at 80. With 24 bits
        // it is 40 bytes long, so the pixels start at 120. Adding a field means changing this sum.
        const quint32 infoAt = 8 + 16 + 14 * 4;
        const auto bitsAt = static_cast<quint32>(infoAt + dib.info.size());
        Bytes b = noBounds();
        // The destination's position comes first, but its size stands at the very end of the fixed
        // fields.
        b.i32(dest.x()).i32(dest.y()).i32(0).i32(0).i32(picture.width()).i32(picture.height());
        b.u32(infoAt)
            .u32(static_cast<quint32>(dib.info.size()))
            .u32(bitsAt)
            .u32(static_cast<quint32>(dib.bits.size()));
        b.u32(0).u32(0xCC0020).i32(dest.width()).i32(dest.height());
        b.raw(dib.info).raw(dib.bits);
        return record(81, b);
    }
    EmfWriter& bitBlt(QPoint at, const QImage& picture) {
        const DibParts dib = dibParts(picture, 24);
        // Head 8, bounds 16, seven fields 28, transform 24, colour and usage 8, offsets and sizes
        // 16. The record has no source size, so the picture is drawn unscaled.
        const quint32 infoAt = 100;
        const auto bitsAt = static_cast<quint32>(infoAt + dib.info.size());
        Bytes b = noBounds();
        b.i32(at.x())
            .i32(at.y())
            .i32(picture.width())
            .i32(picture.height())
            .u32(0xCC0020)
            .i32(0)
            .i32(0);
        // The identity matrix as source transform, followed by background colour and colour usage.
        b.f32(1).f32(0).f32(0).f32(1).f32(0).f32(0).u32(0).u32(0);
        b.u32(infoAt)
            .u32(static_cast<quint32>(dib.info.size()))
            .u32(bitsAt)
            .u32(static_cast<quint32>(dib.bits.size()));
        b.raw(dib.info).raw(dib.bits);
        return record(76, b);
    }

    [[nodiscard]] QByteArray finish(bool withEnd = true) const {
        QByteArray body = records_.join();
        if (withEnd) {
            // The end record repeats its own size of 20 as its last field, after an empty palette.
            body.append(Bytes().u32(14).u32(20).u32(0).u32(0).u32(20).data);
        }
        Bytes h;
        h.u32(1).u32(88);
        // Bounds are inclusive, so right() and bottom() fit as they are; a default QRect gives 0,
        // 0, -1, -1. The frame below uses left + width instead.
        h.i32(bounds_.left()).i32(bounds_.top()).i32(bounds_.right()).i32(bounds_.bottom());
        h.i32(frame_.left())
            .i32(frame_.top())
            .i32(frame_.left() + frame_.width())
            .i32(frame_.top() + frame_.height());
        h.u32(0x464D4520).u32(0x10000).u32(static_cast<quint32>(88 + body.size()));
        // The 2 stands for the header and the end record, neither of which is in records_.
        h.u32(static_cast<quint32>(records_.size() + 2)).u16(static_cast<quint32>(handles_)).u16(0);
        h.u32(0).u32(0).u32(0);
        // 960 pixels across 254 mm, which is ten inches. These two pairs are what a reader derives
        // the resolution from.
        h.i32(960).i32(960).i32(254).i32(254); // 96 dpi
        return h.data + body;
    }

private:
    QRect frame_;
    QRect bounds_;
    int handles_;
    QList<QByteArray> records_;
};

// A picture with shapes, text and a 24-bit bitmap, in both formats, 240 x 160 pixels.
inline QImage samplePhoto() {
    // The largest values are 240, 220 and 255, so no component overflows. All 192 pixels differ in
    // colour, so a flipped or shifted picture shows, and they still fit an 8-bit table.
    QImage photo(16, 12, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x) {
            photo.setPixel(x, y, qRgb(x * 16, y * 20, 255 - x * 8));
        }
    }
    return photo;
}

inline QByteArray sampleWmf() {
    // Nothing is deleted, so the slots follow creation: background brush 0, pens 1 and 2, brush 3,
    // hatched brush 4, font 5. Inserting an object means renumbering the later select() calls.
    WmfWriter w(QRect(0, 0, 240, 160), 96);
    w.windowOrg(0, 0).windowExt(240, 160);
    w.brush(0, rgb(255, 255, 224)).select(0).pen(5, 0, 0).select(1).rectangle(0, 0, 240, 160);
    w.pen(0, 3, rgb(0, 0, 160)).select(2).brush(0, rgb(220, 40, 40)).select(3);
    w.ellipse(20, 20, 100, 80);
    w.brush(2, rgb(0, 128, 0), 4).select(4).bkMode(1).polygon({{130, 80}, {180, 20}, {230, 80}});
    w.polyline({{20, 100}, {60, 90}, {100, 110}, {140, 95}});
    w.font(-22, "Liberation Sans", 0, 700).select(5).textColour(rgb(0, 0, 0));
    w.textOut(20, 118, "Duocula");
    w.dibStretchBlt(QRect(160, 100, 64, 48), samplePhoto(), 24);
    return w.finish();
}

inline QByteArray sampleEmf() {
    EmfWriter e = EmfWriter::pixels(240, 160);
    // A stock object replaces the pen that sampleWmf() creates for the background, so the slots
    // here run from 1 to 5. Shapes and coordinates are the same in both.
    e.brush(1, 0, rgb(255, 255, 224)).select(1).select(0x80000008).rectangle(0, 0, 240, 160);
    e.pen(2, 0, 3, rgb(0, 0, 160)).select(2).brush(3, 0, rgb(220, 40, 40)).select(3);
    e.ellipse(20, 20, 100, 80);
    e.brush(4, 2, rgb(0, 128, 0), 4).select(4).bkMode(1);
    e.points16(86, {{130, 80}, {180, 20}, {230, 80}});
    e.points16(87, {{20, 100}, {60, 90}, {100, 110}, {140, 95}});
    e.font(5, -22, QStringLiteral("Liberation Sans")).select(5).textColour(rgb(0, 0, 0));
    e.textOut(20, 118, QStringLiteral("Duocula"));
    e.stretchDibits(QRect(160, 100, 64, 48), samplePhoto(), 24);
    return e.finish();
}

} // namespace mfwrite
