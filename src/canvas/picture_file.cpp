#include "picture_file.h"

#include "canvas.h"
#include "errors/app_error.h"
#include "files/atomic_save.h"
#include "files/regular_file.h"
#include "metafile/metafile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The decoders never need more than the largest picture we accept, in 32-bit pixels,
// with room for one intermediate copy.
constexpr int kAllocationLimitMb = static_cast<int>(kMaxPicturePixels * 4 * 2 / (1024LL * 1024));

// No picture within the limits needs a larger file: the largest picture we accept at four
// bytes a pixel (an uncompressed 32-bit bitmap, the most a pixel takes in any of these
// formats short of a pathological JPEG), with 16 MiB to spare for headers, palettes, colour
// profiles and metadata. A larger file is refused from its size alone, before it is read.
constexpr qint64 kMaxPictureFileBytes = kMaxPicturePixels * 4 + 16LL * 1024 * 1024;

// A metafile's size says nothing of its picture's: it may hold up to kMaxRecords records
// and any number of embedded bitmaps of up to kMaxDibPixels each, which the player bounds
// itself as it checks the whole file. It keeps the wider limit it always had.
constexpr qint64 kMaxMetafileBytes = 256LL * 1024 * 1024;

// A bitmap's file header and the part of its info header that checkBitmapHeader reads.
constexpr qint64 kBitmapHeaderBytes = 14 + 40;

QString bitmapNotValid() {
    return QStringLiteral("Bitmap image is not valid");
}

// A picture file that cannot be read is named without a reason, whatever went wrong.
ReadMessages pictureReadMessages() {
    ReadMessages messages;
    messages.cannotOpen = QStringLiteral("Cannot open file %1");
    messages.tooLarge = QStringLiteral("The picture file %1 is too large");
    messages.cannotRead = messages.cannotOpen;
    return messages;
}

std::uint32_t u16At(const QByteArray& b, qsizetype at) {
    return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8U);
}

std::uint32_t u32At(const QByteArray& b, qsizetype at) {
    return u16At(b, at) | (u16At(b, at + 2) << 16U);
}

void refuseIfTooLarge(const QString& fileName, qint64 width, qint64 height) {
    if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels) {
        throw AppError(QStringLiteral("The picture %1 is too large (%2 x %3 pixels)")
                           .arg(fileName)
                           .arg(width)
                           .arg(height));
    }
}

// Qt's BMP reader accepts a file whose pixel data is cut short and returns a picture
// whose missing rows are whatever the heap held, so the header is checked against the
// real file size before anything is decoded. `b` holds at least the file's first
// kBitmapHeaderBytes bytes (the whole file when it is shorter), `fileSize` is the whole
// file's size: the header is checked before the rest of the file is read.
// Returns the file's compression (0 for the 12-byte header, which has none).
std::uint32_t checkBitmapHeader(const QString& fileName, const QByteArray& b, qint64 fileSize) {
    constexpr qsizetype fileHeader = 14;
    if (b.size() < fileHeader + 12 || b[0] != 'B' || b[1] != 'M') {
        throw AppError(bitmapNotValid());
    }
    const qint64 pixelOffset = u32At(b, 10);
    const qint64 infoSize = u32At(b, 14);
    qint64 width = 0;
    qint64 height = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    if (infoSize == 12) {
        width = u16At(b, 18);
        height = u16At(b, 20);
        bitsPerPixel = u16At(b, 24);
    } else if (infoSize >= 40 && fileHeader + infoSize <= fileSize &&
               b.size() >= kBitmapHeaderBytes) {
        width = static_cast<std::int32_t>(u32At(b, 18));
        height = std::llabs(static_cast<std::int32_t>(u32At(b, 22)));
        bitsPerPixel = u16At(b, 28);
        compression = u32At(b, 30);
    } else {
        throw AppError(bitmapNotValid());
    }
    if (width <= 0 || height <= 0) {
        throw AppError(bitmapNotValid());
    }
    refuseIfTooLarge(fileName, width, height);
    if (pixelOffset < fileHeader + infoSize || pixelOffset >= fileSize) {
        throw AppError(bitmapNotValid());
    }
    switch (compression) {
    case 0: // uncompressed
    case 3: // bit fields
    case 6: {
        if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16 &&
            bitsPerPixel != 24 && bitsPerPixel != 32) {
            throw AppError(bitmapNotValid());
        }
        const qint64 stride = (width * bitsPerPixel + 31) / 32 * 4;
        if (pixelOffset + stride * height > fileSize) {
            throw AppError(bitmapNotValid());
        }
        break;
    }
    case 1: // run-length encoded, 8 and 4 bits: decoded by decodeRunLengths
    case 2:
        if ((compression == 1 && bitsPerPixel != 8) || (compression == 2 && bitsPerPixel != 4) ||
            infoSize < 40 || static_cast<std::int32_t>(u32At(b, 22)) < 0) {
            throw AppError(bitmapNotValid());
        }
        break;
    default:
        throw AppError(bitmapNotValid());
    }
    return compression;
}

// Run-length encoded bitmaps (8 and 4 bits per pixel) are decoded here rather than by
// Qt, whose decoder leaves every pixel that the runs skip (by a delta, an early end of
// line or of the picture, or data cut short) as whatever the heap held. Here every such
// pixel is colour 0 of the palette, the background, as the usual decoders have it; the
// picture is shown, not refused, since encoders commonly skip background this way.
// Runs and literal pixels beyond the right edge are dropped; rows beyond the top end the
// picture.
// The run-length bitmap's picture before any run: its palette from the file, every pixel
// colour 0.
QImage blankRunLengthPicture(const QByteArray& b, bool fourBits) {
    const int infoSize = static_cast<int>(u32At(b, 14));
    const int width = static_cast<int>(u32At(b, 18));
    const int height = static_cast<int>(u32At(b, 22));
    const int maxColours = fourBits ? 16 : 256;
    const qint64 used = u32At(b, 46);
    const qint64 colours = used == 0 || used > maxColours ? maxColours : used;
    const qsizetype paletteAt = 14 + infoSize;
    if (paletteAt + colours * 4 > b.size()) {
        throw AppError(bitmapNotValid());
    }
    QImage picture;
    if (!QImageIOHandler::allocateImage(QSize(width, height), QImage::Format_Indexed8, &picture)) {
        throw AppError(bitmapNotValid());
    }
    QList<QRgb> palette(maxColours, qRgb(0, 0, 0));
    for (qint64 i = 0; i < colours; ++i) {
        const qsizetype at = paletteAt + i * 4;
        palette[i] = qRgb(static_cast<std::uint8_t>(b[at + 2]),
                          static_cast<std::uint8_t>(b[at + 1]), static_cast<std::uint8_t>(b[at]));
    }
    picture.setColorTable(palette);
    picture.fill(0);
    return picture;
}

// Plays the runs from the file's pixel offset onto `picture`, bottom row first, until the
// end-of-picture mark, the top row or the end of the data.
void playRuns(const QByteArray& b, bool fourBits, QImage& picture) {
    const int width = picture.width();
    const int height = picture.height();
    const auto byteAt = [&b](qsizetype at) { return static_cast<std::uint8_t>(b[at]); };
    qint64 x = 0;
    qint64 y = 0; // counted from the bottom row, as the file stores them
    const auto put = [&](int index) {
        if (x < width) {
            picture.scanLine(static_cast<int>(height - 1 - y))[x] = static_cast<uchar>(index);
        }
        ++x;
    };
    qsizetype p = u32At(b, 10);
    while (p + 1 < b.size() && y < height) {
        const int count = byteAt(p);
        const int value = byteAt(p + 1);
        p += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i) {
                put(fourBits ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
            }
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (p + 1 >= b.size()) {
                break;
            }
            x += byteAt(p);
            y += byteAt(p + 1);
            p += 2;
        } else {
            const qsizetype bytes = fourBits ? (value + 1) / 2 : value;
            for (int i = 0; i < value; ++i) {
                const qsizetype at = p + (fourBits ? i / 2 : i);
                if (at >= b.size()) {
                    break;
                }
                put(fourBits ? (i % 2 == 0 ? byteAt(at) >> 4 : byteAt(at) & 0x0F) : byteAt(at));
            }
            p += bytes + (bytes % 2);
        }
    }
}

QImage decodeRunLengths(const QByteArray& b) {
    const bool fourBits = u32At(b, 30) == 2;
    QImage picture = blankRunLengthPicture(b, fourBits);
    playRuns(b, fourBits, picture);
    return picture;
}

struct JpegOutline {
    int scans = 0;
    bool complete = false; // the data runs to an end-of-image marker
};

// Walks the markers of a JPEG: segment payloads are skipped by their length and scan data
// up to the next marker, so only real start-of-scan markers count, whatever bytes a
// comment or the compressed data hold. Qt's decoder shows a file cut short as a picture
// with a grey rest and says nothing, so the walk also tells whether the file ends.
JpegOutline outlineJpeg(const QByteArray& b) {
    JpegOutline outline;
    const auto byteAt = [&b](qsizetype at) { return static_cast<std::uint8_t>(b[at]); };
    if (b.size() < 4 || byteAt(0) != 0xFF || byteAt(1) != 0xD8) {
        return outline;
    }
    qsizetype i = 2;
    while (i + 1 < b.size()) {
        if (byteAt(i) != 0xFF) {
            return outline; // not a marker where one must be
        }
        const std::uint8_t marker = byteAt(i + 1);
        if (marker == 0xFF) {
            ++i; // fill byte
            continue;
        }
        if (marker == 0xD9) {
            outline.complete = true;
            return outline;
        }
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2; // no payload
            continue;
        }
        if (i + 3 >= b.size()) {
            return outline;
        }
        const qsizetype length = (byteAt(i + 2) << 8U) | byteAt(i + 3);
        if (length < 2 || i + 2 + length > b.size()) {
            return outline;
        }
        i += 2 + length;
        if (marker != 0xDA) {
            continue;
        }
        ++outline.scans;
        // Scan data: a 0xFF is followed by 0x00 (a stuffed byte), a restart marker, or the
        // marker that ends the scan.
        while (i + 1 < b.size()) {
            if (byteAt(i) == 0xFF) {
                const std::uint8_t next = byteAt(i + 1);
                if (next != 0x00 && !(next >= 0xD0 && next <= 0xD7)) {
                    break;
                }
            }
            ++i;
        }
        if (i + 1 >= b.size()) {
            return outline;
        }
    }
    return outline;
}

QImage decode(const QString& fileName, const QByteArray& bytes, const char* format,
              const QString& notValid) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAllocationLimit(kAllocationLimitMb);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (size.isValid()) {
        refuseIfTooLarge(fileName, size.width(), size.height());
    }
    QImage picture = reader.read();
    if (picture.isNull()) {
        throw AppError(notValid);
    }
    refuseIfTooLarge(fileName, picture.width(), picture.height());
    return picture;
}

QImage decodeBitmap(const QString& fileName, const QByteArray& bytes) {
    const std::uint32_t compression = checkBitmapHeader(fileName, bytes, bytes.size());
    if (compression == 1 || compression == 2) {
        return decodeRunLengths(bytes);
    }
    return decode(fileName, bytes, "bmp", bitmapNotValid());
}

// A file's bytes by position, read a few kilobytes at a time, so that walking a header
// reads only the pieces it looks at, however far apart they are.
class FileWindow {
public:
    explicit FileWindow(const RegularFile& file) : file_(file) {}

    // The byte at `at`, or -1 beyond the end of the file.
    int operator[](qint64 at) {
        if (at < start_ || at >= start_ + window_.size()) {
            if (at < 0 || at >= file_.size()) {
                return -1;
            }
            start_ = at;
            window_ = file_.read(at, kWindowBytes);
            if (window_.isEmpty()) {
                return -1;
            }
        }
        return static_cast<std::uint8_t>(window_[at - start_]);
    }

    // Big-endian; -1 when any byte lies beyond the end.
    qint64 u16be(qint64 at) { return joined({at, at + 1}); }
    qint64 u32be(qint64 at) { return joined({at, at + 1, at + 2, at + 3}); }
    // Little-endian.
    qint64 u16le(qint64 at) { return joined({at + 1, at}); }
    qint64 u32le(qint64 at) { return joined({at + 3, at + 2, at + 1, at}); }

private:
    static constexpr qint64 kWindowBytes = 4096;

    qint64 joined(std::initializer_list<qint64> positions) {
        qint64 value = 0;
        for (const qint64 at : positions) {
            const int byte = (*this)[at];
            if (byte < 0) {
                return -1;
            }
            value = (value << 8) | byte;
        }
        return value;
    }

    const RegularFile& file_;
    qint64 start_ = 0;
    QByteArray window_;
};

// Walks a JPEG's segments from the start of the file to its frame header, reading only
// each segment's marker and length (APP segments with thumbnails and profiles can push the
// frame header far beyond any fixed prefix), and refuses a frame larger than the limits.
// Anything unexpected ends the walk; the decoder finds it when the file is read whole.
void checkJpegFrame(const RegularFile& file, const QString& fileName) {
    FileWindow in(file);
    if (in[0] != 0xFF || in[1] != 0xD8) {
        return;
    }
    qint64 i = 2;
    while (in[i] == 0xFF) {
        const int marker = in[i + 1];
        if (marker == 0xFF) {
            ++i; // fill byte
            continue;
        }
        if (marker < 0 || marker == 0xD9 || marker == 0xDA) {
            return; // the end, or a scan before any frame header
        }
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2; // no payload
            continue;
        }
        const qint64 length = in.u16be(i + 2);
        if (length < 2) {
            return;
        }
        // SOF0 to SOF15; C4, C8 and CC in that range are other segments.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            const qint64 height = in.u16be(i + 5);
            const qint64 width = in.u16be(i + 7);
            if (height >= 0 && width >= 0) {
                refuseIfTooLarge(fileName, width, height);
            }
            return;
        }
        i += 2 + length;
    }
}

// An icon file lists its pictures in a directory. A picture stored as PNG declares its
// size in its own header (IHDR) and is decoded at that size, without our allocation limit,
// whatever the directory says; each such size is checked here.
void checkIconEntries(const RegularFile& file, const QString& fileName) {
    FileWindow in(file);
    const qint64 type = in.u16le(2);
    if (in.u16le(0) != 0 || (type != 1 && type != 2)) {
        return;
    }
    const qint64 count = in.u16le(4);
    static const QByteArray pngSignature("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    for (qint64 entry = 0; entry < count; ++entry) {
        const qint64 at = in.u32le(6 + entry * 16 + 12);
        if (at < 0) {
            return; // the directory is cut short
        }
        if (file.read(at, pngSignature.size()) == pngSignature) {
            const qint64 width = in.u32be(at + 16);
            const qint64 height = in.u32be(at + 20);
            if (width >= 0 && height >= 0) {
                refuseIfTooLarge(fileName, width, height);
            }
        }
    }
}

// The file's bytes for decodePicture. The picture's declared size is checked from the
// header first, so that a picture too large to decode is refused without reading the rest
// of the file; a file too large for any picture we accept is not read at all.
QByteArray readPictureFile(const QString& fileName, const QString& extension) {
    const bool metafile = extension == QLatin1String("emf") || extension == QLatin1String("wmf");
    const RegularFile file(fileName, metafile ? kMaxMetafileBytes : kMaxPictureFileBytes,
                           pictureReadMessages());
    if (extension == QLatin1String("bmp")) {
        checkBitmapHeader(fileName, file.read(0, kBitmapHeaderBytes), file.size());
    } else if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")) {
        checkJpegFrame(file, fileName);
    } else if (extension == QLatin1String("ico")) {
        checkIconEntries(file, fileName);
    }
    return file.readFrom(0);
}

} // namespace

QImage loadBitmapFile(const QString& fileName) {
    return decodeBitmap(fileName, readPictureFile(fileName, QStringLiteral("bmp")));
}

void saveBitmapFile(const QImage& picture, const QString& fileName) {
    savePictureFile(picture, fileName, PictureFileType::Bitmap);
}

PictureSaveTarget pictureSaveTarget(const QString& typedName, PictureFileType chosen) {
    const QString extension = QFileInfo(typedName).suffix().toLower();
    if (extension == QLatin1String("png")) {
        return {typedName, PictureFileType::Png};
    }
    if (extension == QLatin1String("bmp")) {
        return {typedName, PictureFileType::Bitmap};
    }
    return {typedName +
                (chosen == PictureFileType::Png ? QStringLiteral(".png") : QStringLiteral(".bmp")),
            chosen};
}

void savePictureFile(const QImage& picture, const QString& fileName, PictureFileType type) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const char* format = type == PictureFileType::Png ? "png" : "bmp";
    if (!QImageWriter(&buffer, format).write(picture)) {
        throw AppError(QStringLiteral("Cannot write file %1. The picture cannot be encoded. "
                                      "The file was left as it was.")
                           .arg(fileName));
    }
    saveFileAtomically(fileName, bytes);
}

QStringList pictureExtensions() {
    return {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"),
            QStringLiteral("ico"), QStringLiteral("emf"),  QStringLiteral("wmf")};
}

QImage loadPicture(const QString& fileName) {
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (!pictureExtensions().contains(extension)) {
        throw AppError(QStringLiteral("Unknown picture file extension (.%1)")
                           .arg(QFileInfo(fileName).suffix()));
    }
    return decodePicture(readPictureFile(fileName, extension), extension, fileName);
}

QImage loadPictureForScale(const QString& fileName, double scale, QImage (*load)(const QString&)) {
    QImage base = load(fileName);
    scale = boundedScale(base.size(), scale);
    if (scale == 1.0) {
        return base;
    }
    const QFileInfo info(fileName);
    for (const int factor : finerPictureFactors(scale)) {
        const QString companion = info.dir().filePath(QStringLiteral("%1@%2x.%3")
                                                          .arg(info.completeBaseName())
                                                          .arg(factor)
                                                          .arg(info.suffix()));
        if (!QFileInfo::exists(companion)) {
            continue;
        }
        try {
            QImage finer = load(companion);
            if (finer.size() == base.size() * factor) {
                finer.setDevicePixelRatio(factor);
                return scaledPicture(finer, scale);
            }
        } catch (const AppError&) {
            // A damaged companion only costs sharpness: the file itself is scaled instead.
        }
    }
    return scaledPicture(base, scale);
}

QImage decodePicture(const QByteArray& bytes, const QString& extension, const QString& fileName) {
    if (extension == QLatin1String("emf") || extension == QLatin1String("wmf")) {
        return renderMetafile(bytes, fileName);
    }
    if (extension == QLatin1String("bmp")) {
        return decodeBitmap(fileName, bytes);
    }
    if (extension == QLatin1String("ico")) {
        return decode(fileName, bytes, "ico", QStringLiteral("Icon image is not valid"));
    }
    if (extension != QLatin1String("jpg") && extension != QLatin1String("jpeg")) {
        throw AppError(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
    }
    const QString jpegNotValid = QStringLiteral("JPEG image is not valid");
    const JpegOutline outline = outlineJpeg(bytes);
    if (outline.scans > kMaxJpegScans) {
        throw AppError(jpegNotValid);
    }
    QImage picture = decode(fileName, bytes, "jpeg", jpegNotValid);
    if (!outline.complete) {
        throw AppError(QStringLiteral("JPEG image is not valid: the file %1 is incomplete, "
                                      "it ends before the end of the picture")
                           .arg(fileName));
    }
    return picture;
}
