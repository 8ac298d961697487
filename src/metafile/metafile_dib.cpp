/*
 * Turns the bytes of a device-independent bitmap into a 32-bit picture, or only checks them.
 * Packed and split bitmaps share one path: the header is brought into one form, the colour table
 * is read or skipped, compression and size are checked, and the rows are decoded last. Pixel
 * memory is allocated only when decoding is asked for and the checks have passed. The caller's
 * readers stay where they were, because the work is done on slices of them. A decoded bitmap can
 * then become a pattern brush, charged to a pixel budget that the caller keeps.
 */
#include "metafile_dib.h"

#include <QImageIOHandler>
#include <QList>

#include <bit>

namespace metafile {
namespace {

// Values of the header's compression field. Plain and bit-field bitmaps are decoded, the
// run-length, JPEG and PNG ones are recognised but not drawn, and an unlisted value is an error.
enum Compression : quint32 {
    Rgb = 0,
    Rle8 = 1,
    Rle4 = 2,
    BitFields = 3,
    Jpeg = 4,
    Png = 5,
    AlphaBitFields = 6
};

// Both header layouts in one form. The sizes are 64-bit so that a height of -2^31 can be negated
// and width times height cannot overflow.
struct Header {
    qint64 width = 0;
    qint64 height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    quint32 compression = Rgb;
    quint32 masks[3] = {0, 0, 0};
    qint64 tableEntries = 0;
    int entryBytes = 4;
};

// Leaves the reader behind the header and its masks, where the colour table starts. Depth and
// compression are only stored here; checkedStride and drawnCompression judge them.
Header readHeader(Reader& in, quint32 colourUsage) {
    Header h;
    const quint32 headerBytes = in.u32();
    quint32 coloursUsed = 0;
    // The 12-byte header has unsigned 16-bit sizes and no compression or colour count, so such a
    // bitmap stays uncompressed and bottom-up, with a full table of 3-byte entries.
    if (headerBytes == 12) {
        h.width = in.u16();
        h.height = in.u16();
        in.u16(); // planes
        h.bitsPerPixel = in.u16();
        h.entryBytes = 3;
    } else if (headerBytes >= 40) {
        h.width = in.i32();
        const qint64 height = in.i32();
        h.topDown = height < 0;
        h.height = height < 0 ? -height : height;
        in.u16(); // planes
        h.bitsPerPixel = in.u16();
        h.compression = in.u32();
        in.skip(12); // image size and resolution
        coloursUsed = in.u32();
        in.u32(); // important colours
        const bool hasMasks = h.compression == BitFields || h.compression == AlphaBitFields;
        // A bare 40-byte header keeps its masks after itself, the later ones inside.
        if (hasMasks || headerBytes >= 52) {
            for (quint32& mask : h.masks) {
                mask = in.u32();
            }
            // These bytes were read only to pass over them. Zero masks make decodeRows use the
            // default layout, whatever the file wrote here.
            if (!hasMasks) {
                h.masks[0] = h.masks[1] = h.masks[2] = 0;
            }
        }
        if (headerBytes > 40) {
            // Skips the rest of a longer header but never steps back: a 108-byte header continues
            // at 108, while a 44-byte one with bit fields has already been read up to 52 and stays
            // there.
            in.seek(qMax<qint64>(in.pos(), headerBytes));
        }
    } else {
        in.fail(QStringLiteral("has a bitmap header of %1 bytes, which no bitmap has")
                    .arg(headerBytes));
    }
    if (h.width <= 0 || h.height <= 0) {
        in.fail(QStringLiteral("holds a bitmap of %1 x %2 pixels").arg(h.width).arg(h.height));
    }
    if (colourUsage == 1) {
        h.entryBytes = 2;
    }
    // A colour count of 0 means a full table, so 4 bits per pixel give 16 entries. Above 8 bits
    // the pixels do not index a table, and its entries are only skipped.
    if (h.bitsPerPixel <= 8) {
        h.tableEntries = coloursUsed != 0 ? coloursUsed : (1LL << h.bitsPerPixel);
    } else {
        h.tableEntries = coloursUsed;
    }
    return h;
}

// Bit masks turn into 8-bit channels whatever their width; a field of up to 32 bits times
// 255 needs 40 bits, so the scaling is done in 64.
struct Channel {
    quint32 mask = 0;
    int shift = 0;
    quint64 max = 0;

    explicit Channel(quint32 m) : mask(m) {
        // For the mask 0x7C00 the shift is 10 and max is 31, so a field of 31 becomes 255 and one
        // of 16 becomes 16 * 255 / 31 = 131.
        if (m != 0) {
            shift = std::countr_zero(m);
            max = (quint64{1} << std::bit_width(m >> shift)) - 1;
        }
    }
    // An empty mask has a max of 0, so it must answer before the division.
    [[nodiscard]] int value(quint32 v) const {
        return mask == 0 ? 0 : static_cast<int>(quint64{(v & mask) >> shift} * 255 / max);
    }
};

// Expects checkedStride to have passed, so that `bits` holds stride * height bytes, and an image
// already allocated at the bitmap's size.
void decodeRows(const Header& h, const QList<QRgb>& table, const char* bits, qint64 stride,
                QImage& image) {
    // The defaults replace the masks only when all three are zero; a single zero mask is kept and
    // makes its channel 0.
    const bool defaultMasks = h.masks[0] == 0 && h.masks[1] == 0 && h.masks[2] == 0;
    quint32 masks[3] = {h.masks[0], h.masks[1], h.masks[2]};
    if (defaultMasks && h.bitsPerPixel == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else if (defaultMasks) {
        masks[0] = 0xFF0000;
        masks[1] = 0x00FF00;
        masks[2] = 0x0000FF;
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
    const qsizetype width = h.width;
    const auto height = static_cast<int>(h.height);
    for (int row = 0; row < height; ++row) {
        const auto* src = reinterpret_cast<const uchar*>(bits + stride * row);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(h.topDown ? row : height - 1 - row));
        for (qsizetype x = 0; x < width; ++x) {
            switch (h.bitsPerPixel) {
            case 1:
            case 4:
            case 8: {
                const int perByte = 8 / h.bitsPerPixel;
                // The leftmost pixel sits in the highest bits. At 4 bits per pixel, x = 2 reads
                // byte 1 shifted by 4 and x = 3 reads the same byte shifted by 0.
                const auto shift = static_cast<int>(8 - h.bitsPerPixel * (x % perByte + 1));
                const int index = (src[x / perByte] >> shift) & ((1 << h.bitsPerPixel) - 1);
                // A table may be shorter than the depth allows, so an index past its end becomes
                // black instead of an access out of range.
                out[x] = index < table.size() ? table[index] : qRgb(0, 0, 0);
                break;
            }
            case 16: {
                const quint32 v = src[2 * x] | (src[2 * x + 1] << 8U);
                out[x] = qRgb(red.value(v), green.value(v), blue.value(v));
                break;
            }
            case 24:
                out[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
                break;
            default: {
                // The top byte is widened before its shift, since as an int it would run into the
                // sign bit. qRgb makes the pixel opaque, so this byte counts only if a mask covers
                // it.
                const quint32 v = src[4 * x] | (src[4 * x + 1] << 8U) | (src[4 * x + 2] << 16U) |
                                  (static_cast<quint32>(src[4 * x + 3]) << 24U);
                out[x] = qRgb(red.value(v), green.value(v), blue.value(v));
                break;
            }
            }
        }
    }
}

// The colour table, read only when the pixels are decoded through it and skipped otherwise.
QList<QRgb> readColourTable(Reader& info, const Header& h, bool decodePixels) {
    // The entry count comes from the file and can be near 2^32, so it is held against the record
    // before the loop and the skip rely on it.
    info.need(h.tableEntries, h.entryBytes, "colour table entries");
    QList<QRgb> table;
    if (h.bitsPerPixel <= 8 && h.entryBytes != 2 && decodePixels) {
        const qint64 used = qMin<qint64>(h.tableEntries, 1LL << h.bitsPerPixel);
        for (qint64 i = 0; i < used; ++i) {
            // Entries are stored blue, green, red; the 4-byte kind ends in a byte that is not
            // used.
            const int b = info.u8();
            const int g = info.u8();
            const int r = info.u8();
            if (h.entryBytes == 4) {
                info.u8();
            }
            table.append(qRgb(r, g, b));
        }
    } else {
        info.skip(h.tableEntries * h.entryBytes);
    }
    return table;
}

// Whether the bitmap's compression is one that is drawn; an unknown one is an error.
bool drawnCompression(const Header& h, const Reader& info) {
    // For a known kind that is not drawn, readDib returns before checkedStride, so its depth and
    // size are not held against the uncompressed rules.
    switch (h.compression) {
    case Rgb:
    case BitFields:
    case AlphaBitFields:
        return true;
    case Rle8:
    case Rle4:
    case Jpeg:
    case Png:
        return false;
    default:
        info.fail(
            QStringLiteral("holds a bitmap with an unknown compression (%1)").arg(h.compression));
    }
}

// The bytes of one row, once the depth and the size are known to fit the record and the
// limit on pixels.
qint64 checkedStride(const Header& h, const Reader& bits, const Reader& info) {
    if (h.bitsPerPixel != 1 && h.bitsPerPixel != 4 && h.bitsPerPixel != 8 && h.bitsPerPixel != 16 &&
        h.bitsPerPixel != 24 && h.bitsPerPixel != 32) {
        info.fail(QStringLiteral("holds a bitmap of %1 bits per pixel").arg(h.bitsPerPixel));
    }
    // A row is below 2^34 bytes, but rows times height can pass 2^63: divide instead.
    const qint64 stride = (h.width * h.bitsPerPixel + 31) / 32 * 4;
    // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8 words, 32
    // bytes. Width and depth are at least 1 here, so the stride is at least 4 and the division is
    // defined.
    if (h.height > bits.remaining() / stride) {
        info.fail(QStringLiteral("holds a bitmap of %1 x %2 pixels that runs past the record")
                      .arg(h.width)
                      .arg(h.height));
    }
    // The record's length alone is too weak a bound: at 1 bit per pixel, 2 MiB of rows hold 16 Mi
    // pixels, which take 64 MiB once decoded to 32 bits.
    if (h.width * h.height > kMaxDibPixels) {
        info.fail(QStringLiteral("holds a bitmap of %1 x %2 pixels, more than this program accepts")
                      .arg(h.width)
                      .arg(h.height));
    }
    return stride;
}

Dib readDib(Reader& info, const Reader* separateBits, quint32 colourUsage, bool decodePixels) {
    const Header h = readHeader(info, colourUsage);
    const QList<QRgb> table = readColourTable(info, h, decodePixels);
    Reader bits =
        separateBits != nullptr ? *separateBits : info.slice(info.pos(), info.remaining());

    Dib dib;
    dib.bottomUp = !h.topDown;
    // The clamp matters for bitmaps that are returned undrawn below, since they never meet the
    // pixel limit; a height of 2^31 would not fit an int.
    dib.size = QSize(static_cast<int>(qMin<qint64>(h.width, INT_MAX)),
                     static_cast<int>(qMin<qint64>(h.height, INT_MAX)));
    if (!drawnCompression(h, info)) {
        dib.supported = false;
        return dib;
    }
    const qint64 stride = checkedStride(h, bits, info);
    // Palette indices are turned away only after the size check, so a damaged bitmap of this kind
    // is still an error and not merely undrawn.
    if (colourUsage == 1) {
        dib.supported = false;
        return dib;
    }
    if (decodePixels) {
        if (!QImageIOHandler::allocateImage(dib.size, QImage::Format_RGB32, &dib.pixels)) {
            info.fail(QStringLiteral("holds a bitmap too large to allocate"));
        }
        // Taking stride * height bytes cannot run past the rows, because checkedStride compared
        // the height with what remains.
        decodeRows(h, table, bits.take(stride * h.height), stride, dib.pixels);
    }
    return dib;
}

} // namespace

// The header's own size is an offset from its first byte, so each reader starts there.
Dib readPackedDib(const Reader& in, quint32 colourUsage, bool decodePixels) {
    Reader dib = in.slice(in.pos(), in.remaining());
    return readDib(dib, nullptr, colourUsage, decodePixels);
}

// The rows get a slice of their own, so the position reached behind the header and colour table
// has no effect on where they start.
Dib readSplitDib(const Reader& info, const Reader& bits, quint32 colourUsage, bool decodePixels) {
    Reader header = info.slice(info.pos(), info.remaining());
    const Reader rows = bits.slice(bits.pos(), bits.remaining());
    return readDib(header, &rows, colourUsage, decodePixels);
}

BrushSpec patternBrush(const Dib& dib, qint64& patternPixels, const Reader& in) {
    BrushSpec brush;
    brush.colour = QColor(128, 128, 128);
    // The size is charged even when no pixels were decoded, so a checking pass spends the budget
    // just as a drawing pass does.
    patternPixels += static_cast<qint64>(dib.size.width()) * dib.size.height();
    if (patternPixels > kMaxPatternPixels) {
        in.fail(QStringLiteral("adds pattern brushes beyond what this program accepts"));
    }
    // Without pixels the brush keeps its default kind and the grey set above.
    if (!dib.pixels.isNull()) {
        brush.kind = BrushSpec::Kind::Pattern;
        brush.pattern = dib.pixels;
    }
    return brush;
}

} // namespace metafile
