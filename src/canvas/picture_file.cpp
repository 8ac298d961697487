#include "picture_file.h"

#include "errors/app_error.h"
#include "metafile/metafile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdint>
#include <cstdlib>

namespace {

// The decoders never need more than the largest picture we accept, in 32-bit pixels,
// with room for one intermediate copy.
constexpr int kAllocationLimitMb = static_cast<int>(kMaxPicturePixels * 4 * 2 / (1024LL * 1024));
constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;

QString bitmapNotValid() {
    return QStringLiteral("Bitmap image is not valid");
}

QByteArray readWholeFile(const QString& fileName) {
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly)) {
        throw AppError(QStringLiteral("Cannot open file %1").arg(fileName));
    }
    if (file.size() > kMaxFileBytes) {
        throw AppError(QStringLiteral("The picture file %1 is too large").arg(fileName));
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw AppError(QStringLiteral("Cannot open file %1").arg(fileName));
    }
    return bytes;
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
// real file size before anything is decoded.
void checkBitmapHeader(const QString& fileName, const QByteArray& b) {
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
    } else if (infoSize >= 40 && fileHeader + infoSize <= b.size()) {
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
    if (pixelOffset < fileHeader + infoSize || pixelOffset >= b.size()) {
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
        if (pixelOffset + stride * height > b.size()) {
            throw AppError(bitmapNotValid());
        }
        break;
    }
    case 1: // run-length encoded, 8 and 4 bits
    case 2:
        if ((compression == 1 && bitsPerPixel != 8) || (compression == 2 && bitsPerPixel != 4)) {
            throw AppError(bitmapNotValid());
        }
        break;
    default:
        throw AppError(bitmapNotValid());
    }
}

int countJpegScans(const QByteArray& b) {
    // Inside entropy-coded data every 0xFF is followed by 0x00 or a restart marker, so
    // each FF DA pair is a real start-of-scan marker.
    int scans = 0;
    for (qsizetype i = 0; i + 1 < b.size(); ++i) {
        if (static_cast<std::uint8_t>(b[i]) == 0xFF &&
            static_cast<std::uint8_t>(b[i + 1]) == 0xDA) {
            ++scans;
        }
    }
    return scans;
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
    checkBitmapHeader(fileName, bytes);
    return decode(fileName, bytes, "bmp", bitmapNotValid());
}

} // namespace

QImage loadBitmapFile(const QString& fileName) {
    return decodeBitmap(fileName, readWholeFile(fileName));
}

void saveBitmapFile(const QImage& picture, const QString& fileName) {
    QSaveFile file(fileName);
    // Writing in place would destroy the old file on a failure half way.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        throw AppError(
            QStringLiteral("Cannot create file %1. %2").arg(fileName, file.errorString()));
    }
    QImageWriter writer(&file, "bmp");
    // Without cancelWriting a failed writer still commits, and the old file is replaced
    // by an empty one.
    if (!writer.write(picture) || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        throw AppError(QStringLiteral("Cannot write file %1: the disk may be full or the "
                                      "file too large. The file was left as it was.")
                           .arg(fileName));
    }
    if (!file.commit()) {
        throw AppError(QStringLiteral("Cannot write file %1. %2 The file was left as it was.")
                           .arg(fileName, file.errorString()));
    }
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
    const QByteArray bytes = readWholeFile(fileName);
    if (extension == QLatin1String("emf") || extension == QLatin1String("wmf")) {
        return renderMetafile(bytes, fileName);
    }
    if (extension == QLatin1String("bmp")) {
        return decodeBitmap(fileName, bytes);
    }
    if (extension == QLatin1String("ico")) {
        return decode(fileName, bytes, "ico", QStringLiteral("Icon image is not valid"));
    }
    const QString jpegNotValid = QStringLiteral("JPEG image is not valid");
    if (countJpegScans(bytes) > kMaxJpegScans) {
        throw AppError(jpegNotValid);
    }
    return decode(fileName, bytes, "jpeg", jpegNotValid);
}
