#include "canvas/picture_file.h"
#include "errors/app_error.h"
#include "files/atomic_save.h"
#include "support/heap_paint.h"
#include "support/little_endian.h"
#include "support/time_limits.h"
#include "test_metafile_writer.h"

#include <QtTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

// A 32-bit uncompressed Windows bitmap whose header declares width x height but which
// carries only pixelBytes bytes of pixels.
QByteArray bitmapBytes(int width, int height, int pixelBytes) {
    QByteArray b(54 + pixelBytes, '\x7f');
    b[0] = 'B';
    b[1] = 'M';
    putU32(b, 2, static_cast<quint32>(b.size()));
    putU32(b, 6, 0);
    putU32(b, 10, 54);
    putU32(b, 14, 40);
    putU32(b, 18, static_cast<quint32>(width));
    putU32(b, 22, static_cast<quint32>(height));
    putU16(b, 26, 1);
    putU16(b, 28, 32);
    putU32(b, 30, 0);
    putU32(b, 34, 0);
    for (int at = 38; at < 54; ++at) {
        b[at] = 0;
    }
    return b;
}

// A run-length encoded bitmap (RLE8, or RLE4 with fourBits) of width x height with the
// palette white, red, blue, green and the given pixel data.
QByteArray runLengthBitmap(int width, int height, bool fourBits, const QByteArray& data) {
    const QList<QRgb> palette{qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 255),
                              qRgb(0, 255, 0)};
    const int pixelsAt = 54 + static_cast<int>(palette.size()) * 4;
    QByteArray b(pixelsAt, '\0');
    b[0] = 'B';
    b[1] = 'M';
    putU32(b, 10, static_cast<quint32>(pixelsAt));
    putU32(b, 14, 40);
    putU32(b, 18, static_cast<quint32>(width));
    putU32(b, 22, static_cast<quint32>(height));
    putU16(b, 26, 1);
    putU16(b, 28, fourBits ? 4 : 8);
    putU32(b, 30, fourBits ? 2 : 1);
    putU32(b, 46, static_cast<quint32>(palette.size()));
    for (int i = 0; i < palette.size(); ++i) {
        b[54 + i * 4] = static_cast<char>(qBlue(palette[i]));
        b[54 + i * 4 + 1] = static_cast<char>(qGreen(palette[i]));
        b[54 + i * 4 + 2] = static_cast<char>(qRed(palette[i]));
    }
    b.append(data);
    putU32(b, 2, static_cast<quint32>(b.size()));
    return b;
}

// The picture's pixels as palette letters, top row first: w(hite), r(ed), b(lue), g(reen),
// ? for anything else.
QStringList letters(const QImage& picture) {
    QStringList rows;
    for (int y = 0; y < picture.height(); ++y) {
        QString row;
        for (int x = 0; x < picture.width(); ++x) {
            switch (picture.pixel(x, y) & 0xFFFFFFU) {
            case 0xFFFFFF:
                row += QLatin1Char('w');
                break;
            case 0xFF0000:
                row += QLatin1Char('r');
                break;
            case 0x0000FF:
                row += QLatin1Char('b');
                break;
            case 0x00FF00:
                row += QLatin1Char('g');
                break;
            default:
                row += QLatin1Char('?');
                break;
            }
        }
        rows << row;
    }
    return rows;
}

QImage noisyPicture() {
    QImage picture(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (y * 53) % 256));
        }
    }
    return picture;
}

// Where the first start-of-scan segment's header ends.
qsizetype afterStartOfScan(const QByteArray& jpeg) {
    const qsizetype at = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    if (at < 0) {
        return -1;
    }
    return at + 2 + ((static_cast<quint8>(jpeg[at + 2]) << 8) | static_cast<quint8>(jpeg[at + 3]));
}

QImage smallPicture() {
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(qRgb(200, 30, 40));
    picture.setPixel(6, 4, qRgb(10, 20, 250));
    return picture;
}

QByteArray encoded(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// The same JPEG with the frame header's width replaced.
QByteArray withJpegWidth(QByteArray jpeg, quint16 width) {
    for (int i = 0; i + 8 < jpeg.size(); ++i) {
        if (static_cast<quint8>(jpeg[i]) == 0xFF && static_cast<quint8>(jpeg[i + 1]) == 0xC0) {
            jpeg[i + 7] = static_cast<char>(width >> 8);
            jpeg[i + 8] = static_cast<char>(width & 0xFF);
            return jpeg;
        }
    }
    return {};
}

// The same JPEG with the frame header declaring width x height, and `appBytes` of APP1
// segments (each as long as a segment can be) between its start and its frame header.
QByteArray jpegWithFrame(QByteArray jpeg, quint16 width, quint16 height, int appBytes) {
    jpeg = withJpegWidth(jpeg, width);
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    QByteArray segments;
    for (int left = appBytes; left > 0; left -= 65533) {
        const int payload = std::min(left, 65533);
        segments.append("\xFF\xE1", 2);
        segments.append(static_cast<char>((payload + 2) >> 8));
        segments.append(static_cast<char>((payload + 2) & 0xFF));
        segments.append(QByteArray(payload, 'a'));
    }
    return jpeg.insert(2, segments);
}

// An icon file of one picture, stored as PNG, whose header declares width x height.
QByteArray iconWithPng(const QImage& picture, quint32 width, quint32 height) {
    QByteArray png = encoded(picture, "PNG");
    for (int i = 0; i < 4; ++i) { // the IHDR chunk's width and height, big-endian
        png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    QByteArray icon(6 + 16, '\0');
    putU16(icon, 2, 1); // an icon
    putU16(icon, 4, 1); // of one picture
    putU16(icon, 6 + 4, 1);
    putU16(icon, 6 + 6, 32);
    putU32(icon, 6 + 8, static_cast<quint32>(png.size()));
    putU32(icon, 6 + 12, static_cast<quint32>(icon.size()));
    return icon + png;
}

// The most memory the process has held so far, in kilobytes.
long peakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

class PictureFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            return {};
        }
        return path;
    }

    static QString errorOf(const std::function<void()>& load) {
        try {
            load();
        } catch (const AppError& error) {
            return error.message();
        }
        return QStringLiteral("(no error)");
    }

    // A file of `size` bytes that starts with `header`; the rest is a hole that takes no
    // disk space and reads as zeros.
    QString sparse(const QString& name, const QByteArray& header, qint64 size) {
        const QString path = write(name, header);
        QFile file(path);
        return !path.isEmpty() && file.resize(size) ? path : QString();
    }

private slots:
    // A picture too large to decode is refused from its header, and a file too large for
    // any picture from its size, before the file is read: a quick error, not a pause and
    // hundreds of megabytes first. This runs first, while the process has held no large
    // picture, so that the growth of its peak memory shows what the refusal costs.
    void refusesHugePicturesBeforeReadingThem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("message"); // %1 the file
        constexpr qint64 mib = 1024LL * 1024;
        const QString declared =
            QStringLiteral("The picture %1 is too large (30000 x 30000 pixels)");
        QTest::newRow("bitmap of 30000 x 30000, 255 MiB")
            << "huge.bmp" << bitmapBytes(30000, 30000, 0) << 255 * mib
            << QStringLiteral("The picture file %1 is too large");
        // Within the bound on a file's size: the header alone tells.
        QTest::newRow("bitmap of 30000 x 30000, 70 MiB")
            << "large.bmp" << bitmapBytes(30000, 30000, 0) << 70 * mib << declared;
        QTest::newRow("jpeg of 30000 x 30000 after 200 KB of APP segments, 70 MiB")
            << "large.jpg" << jpegWithFrame(encoded(smallPicture(), "JPEG"), 30000, 30000, 200000)
            << 70 * mib << declared;
        QTest::newRow("icon holding a PNG of 30000 x 30000, 70 MiB")
            << "large.ico" << iconWithPng(smallPicture(), 30000, 30000) << 70 * mib << declared;
    }
    void refusesHugePicturesBeforeReadingThem() {
        QFETCH(QString, name);
        QFETCH(QByteArray, header);
        QFETCH(qint64, size);
        QFETCH(QString, message);
        const QString path = sparse(name, header, size);
        QVERIFY(!path.isEmpty());
        const long peakBefore = peakMemoryKb();
        WorkTimer timer;
        const QString error = errorOf([&] { loadPicture(path); });
        const qint64 cpuMs = timer.elapsed();
        const long grownKb = peakMemoryKb() - peakBefore;
        qInfo("%lld ms of CPU time, peak memory grown by %ld KB", cpuMs, grownKb);
        QCOMPARE(error, message.arg(path));
        QVERIFY2(cpuMs < 100, qPrintable(QString::number(cpuMs)));
        QVERIFY2(grownKb < 20L * 1024, qPrintable(QString::number(grownKb)));
    }

    // The header is found however far in it lies, and a picture within the limits loads
    // as before; a metafile keeps the wider limit of its own.
    void loadsPicturesWithHeadersFarIn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QSize>("expected");
        const QByteArray jpeg = jpegWithFrame(encoded(smallPicture(), "JPEG"), 7, 5, 200000);
        QTest::newRow("jpeg after 200 KB of APP segments")
            << "app.jpg" << jpeg << qint64(jpeg.size()) << QSize(7, 5);
        const QByteArray icon = iconWithPng(smallPicture(), 7, 5);
        QTest::newRow("icon holding a PNG")
            << "png.ico" << icon << qint64(icon.size()) << QSize(7, 5);
        // Larger than any bitmap within the limits could be; the player stops at the end
        // of its records.
        QTest::newRow("metafile of 90 MiB")
            << "large.emf" << mfwrite::sampleEmf() << 90LL * 1024 * 1024 << QSize(240, 160);
    }
    void loadsPicturesWithHeadersFarIn() {
        QFETCH(QString, name);
        QFETCH(QByteArray, header);
        QFETCH(qint64, size);
        QFETCH(QSize, expected);
        const QString path = sparse(name, header, size);
        QVERIFY(!path.isEmpty());
        QCOMPARE(loadPicture(path).size(), expected);
    }

    void readsEachFormatByExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("exactPixels");
        QTest::newRow("bmp") << "a.bmp" << encoded(smallPicture(), "BMP") << true;
        QTest::newRow("BMP upper case") << "b.BMP" << encoded(smallPicture(), "BMP") << true;
        QTest::newRow("jpg") << "c.jpg" << encoded(smallPicture(), "JPEG") << false;
        QTest::newRow("JpEg mixed case") << "d.JpEg" << encoded(smallPicture(), "JPEG") << false;
        QTest::newRow("ico") << "e.ico" << encoded(smallPicture(), "ICO") << true;
    }
    void readsEachFormatByExtension() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, exactPixels);
        QVERIFY(!bytes.isEmpty());
        const QImage picture = loadPicture(write(name, bytes));
        QCOMPARE(picture.size(), QSize(7, 5));
        if (exactPixels) {
            QCOMPARE(QColor(picture.pixel(0, 0)), QColor(200, 30, 40));
            QCOMPARE(QColor(picture.pixel(6, 4)), QColor(10, 20, 250));
        }
    }

    // Without a GUI application the samples' text is left out; their size and shapes are not.
    void readsMetafilesByExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("x.EMF") << "x.EMF" << mfwrite::sampleEmf();
        QTest::newRow("y.Wmf") << "y.Wmf" << mfwrite::sampleWmf();
    }
    void readsMetafilesByExtension() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString path = write(name, bytes);
        QVERIFY(!path.isEmpty());
        QCOMPARE(loadPicture(path).size(), QSize(240, 160));
        QVERIFY(!write(name, bytes.left(bytes.size() / 2)).isEmpty());
        const QString error = errorOf([&] { loadPicture(path); });
        QVERIFY2(error.startsWith(QStringLiteral("Metafile is not valid: ")), qPrintable(error));
    }

    void bitmapFileIgnoresTheExtension() {
        const QString path = write(QStringLiteral("eyes.dat"), encoded(smallPicture(), "BMP"));
        QCOMPARE(loadBitmapFile(path).size(), QSize(7, 5));
    }

    void refusesBadFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString notValid = QStringLiteral("Bitmap image is not valid");
        // Qt alone would "read" this one and show 512 x 512 pixels of heap memory.
        QTest::newRow("truncated bitmap") << "short.bmp" << bitmapBytes(512, 512, 300) << notValid;
        QTest::newRow("one row short") << "row.bmp" << bitmapBytes(4, 4, 48) << notValid;
        QTest::newRow("not a bitmap")
            << "text.bmp" << QByteArray("hello, this is no picture") << notValid;
        QTest::newRow("empty bitmap") << "empty.bmp" << QByteArray() << notValid;
        QTest::newRow("zero width") << "zero.bmp" << bitmapBytes(0, 4, 0) << notValid;
        QTest::newRow("wider than 8192")
            << "wide.bmp" << bitmapBytes(8193, 1, 8193 * 4) << "too large";
        QTest::newRow("over 16 megapixels, header only")
            << "huge.bmp" << bitmapBytes(5000, 5000, 16) << "too large";
        QTest::newRow("jpeg wider than 8192")
            << "wide.jpg" << withJpegWidth(encoded(smallPicture(), "JPEG"), 9000) << "too large";
        QByteArray manyScans = encoded(smallPicture(), "JPEG");
        for (int i = 0; i <= kMaxJpegScans; ++i) {
            manyScans.insert(manyScans.size() - 2, "\xFF\xDA\x00\x02", 4);
        }
        QTest::newRow("jpeg with too many scans")
            << "scans.jpg" << manyScans << "JPEG image is not valid";
        const QByteArray jpeg = encoded(noisyPicture(), "JPEG");
        const QString incomplete = QStringLiteral("is incomplete");
        QTest::newRow("jpeg cut after its start of scan")
            << "cut.jpg" << jpeg.left(afterStartOfScan(jpeg)) << incomplete;
        QTest::newRow("jpeg cut in mid-scan")
            << "mid.jpg" << jpeg.left((afterStartOfScan(jpeg) + jpeg.size()) / 2) << incomplete;
        QTest::newRow("jpeg without its end marker")
            << "end.jpg" << jpeg.left(jpeg.size() - 2) << incomplete;
        QTest::newRow("run-length bitmap stored top-down")
            << "down.bmp" << runLengthBitmap(4, -2, false, QByteArray("\x04\x01\x00\x01", 4))
            << notValid;
        QTest::newRow("run-length 8 with 4 bits per pixel") << "rle.bmp" << [] {
            QByteArray b = runLengthBitmap(4, 1, false, QByteArray("\x04\x01", 2));
            putU16(b, 28, 4);
            return b;
        }() << notValid;
        QTest::newRow("not a jpeg")
            << "text.jpg" << QByteArray("no picture") << "JPEG image is not valid";
        QTest::newRow("not an icon")
            << "text.ico" << QByteArray("no picture") << "Icon image is not valid";
        QTest::newRow("unknown extension") << "picture.png" << encoded(smallPicture(), "PNG")
                                           << "Unknown picture file extension (.png)";
        QTest::newRow("metafile") << "clip.wmf" << QByteArray("\xD7\xCD\xC6\x9A", 4) << "Metafile";
    }
    void refusesBadFiles() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString path = write(name, bytes);
        QVERIFY(!path.isEmpty());
        const QString error = errorOf([&] { loadPicture(path); });
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    // Every pixel the runs leave out is colour 0, the background; nothing is left to chance.
    void runLengthBitmapsDefineEveryPixel_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("rows");
        const auto rle8 = [](const char* data, int size) {
            return runLengthBitmap(4, 3, false, QByteArray(data, size));
        };
        QTest::newRow("delta skips pixels") << rle8("\x02\x01\x00\x02\x01\x01\x01\x02\x00\x01", 10)
                                            << QStringList{"wwww", "wwwb", "rrww"};
        QTest::newRow("data cut short, no end code")
            << rle8("\x04\x01\x00\x00\x02\x02", 6) << QStringList{"wwww", "bbww", "rrrr"};
        QTest::newRow("early end of picture")
            << rle8("\x01\x01\x00\x01\x04\x02", 6) << QStringList{"wwww", "wwww", "rwww"};
        QTest::newRow("literal pixels, run past the right edge")
            << rle8("\x00\x03\x01\x02\x01\x00\x06\x02\x00\x00\x00\x01", 12)
            << QStringList{"wwww", "wwww", "rbrb"};
        QTest::newRow("literal pixels cut short")
            << rle8("\x00\x04\x02\x01", 4) << QStringList{"wwww", "wwww", "brww"};
        QTest::newRow("delta beyond the top")
            << rle8("\x01\x03\x00\x02\x00\x09\x04\x01", 8) << QStringList{"wwww", "wwww", "gwww"};
        QTest::newRow("colour index beyond the palette is black")
            << rle8("\x01\x09\x00\x01", 4) << QStringList{"wwww", "wwww", "?www"};
        QTest::newRow("4 bits: run of alternating nibbles")
            << runLengthBitmap(4, 1, true, QByteArray("\x03\x12\x00\x01", 4))
            << QStringList{"rbrw"};
        QTest::newRow("4 bits: literal pixels")
            << runLengthBitmap(4, 1, true, QByteArray("\x00\x03\x21\x30\x00\x01", 6))
            << QStringList{"brgw"};
    }
    void runLengthBitmapsDefineEveryPixel() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, rows);
        const QString path = write(QStringLiteral("rle.bmp"), bytes);
        QCOMPARE(letters(loadPicture(path)), rows);
        QCOMPARE(letters(loadBitmapFile(path)), rows);
    }

    // A large picture that a single run barely starts: loaded over differently painted
    // heaps it must come out the same, and white past the run.
    void runLengthBitmapIgnoresTheHeap() {
        const int side = 512;
        const QString path = write(QStringLiteral("big.bmp"),
                                   runLengthBitmap(side, side, false, QByteArray("\x10\x02", 2)));
        if (!heapPaintWorks()) {
            qInfo("the heap cannot be painted here (a sanitizer's allocator): pixels only");
        }
        QImage first;
        QImage second;
        {
            const HeapPaint paint(kFirstPaint);
            first = loadPicture(path);
        }
        {
            const HeapPaint paint(kSecondPaint);
            second = loadPicture(path);
        }
        QCOMPARE(first, second);
        QCOMPARE(QColor(first.pixel(15, side - 1)), QColor(0, 0, 255));
        QCOMPARE(QColor(first.pixel(16, side - 1)), QColor(255, 255, 255));
        QCOMPARE(QColor(first.pixel(side - 1, 0)), QColor(255, 255, 255));
    }

    // A comment may hold any bytes: start-of-scan look-alikes in it are not scans.
    void jpegCommentWithScanMarkersLoads() {
        QByteArray jpeg = encoded(noisyPicture(), "JPEG");
        QByteArray comment("\xFF\xFE", 2);
        const QByteArray payload = QByteArray("\xFF\xDA", 2).repeated(kMaxJpegScans * 2);
        comment.append(static_cast<char>((payload.size() + 2) >> 8));
        comment.append(static_cast<char>((payload.size() + 2) & 0xFF));
        comment.append(payload);
        jpeg.insert(2, comment);
        QCOMPARE(loadPicture(write(QStringLiteral("comment.jpg"), jpeg)).size(), QSize(64, 48));
    }

    // Past the file-size limit (ulimit -f) the system would kill the program with SIGXFSZ;
    // the program ignores that signal, so the save fails like on a full disk instead.
    void savingPastTheFileSizeLimitKeepsTheOldFile() {
        const QString path = dir_.filePath(QStringLiteral("limit.bmp"));
        const QByteArray old = encoded(smallPicture(), "BMP");
        QCOMPARE(write(QStringLiteral("limit.bmp"), old), path);
        QImage big(300, 300, QImage::Format_RGB32);
        big.fill(qRgb(1, 2, 3));
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            ignoreFileSizeLimitSignal();
            const rlimit limit{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
            int code = 1;
            try {
                saveBitmapFile(big, path);
            } catch (const AppError& error) {
                code = error.message() == QStringLiteral("Cannot write file %1. File too large. "
                                                         "The file was left as it was.")
                                              .arg(path)
                           ? 0
                           : 2;
            }
            _exit(code);
        }
        QVERIFY(child > 0);
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY2(WIFEXITED(status), "the save ended the process");
        QCOMPARE(WEXITSTATUS(status), 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
        QCOMPARE(QDir(dir_.path()).entryList({QStringLiteral("limit*")}, QDir::Files),
                 QStringList{QStringLiteral("limit.bmp")});
    }

    void savingReportsTheReasonInEnglish() {
        const QString path = dir_.filePath(QStringLiteral("no/such/folder/x.bmp"));
        QCOMPARE(errorOf([&] { saveBitmapFile(smallPicture(), path); }),
                 QStringLiteral("Cannot create file %1. No such file or directory.").arg(path));
    }

    void missingFileNamesTheFile() {
        const QString path = dir_.filePath(QStringLiteral("nowhere.bmp"));
        QCOMPARE(errorOf([&] { loadPicture(path); }), QStringLiteral("Cannot open file ") + path);
        QCOMPARE(errorOf([&] { loadBitmapFile(path); }),
                 QStringLiteral("Cannot open file ") + path);
        QCOMPARE(errorOf([&] { loadBitmapFile(dir_.path()); }),
                 QStringLiteral("Cannot open file ") + dir_.path());
    }
};

QTEST_GUILESS_MAIN(PictureFileTest)
#include "test_picture_file.moc"
