#include "canvas/picture_file.h"
#include "errors/app_error.h"
#include "test_metafile_writer.h"

#include <QtTest>

#include <cstring>
#include <functional>

namespace {

void putU16(QByteArray& b, int at, quint16 v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}

void putU32(QByteArray& b, int at, quint32 v) {
    putU16(b, at, static_cast<quint16>(v & 0xFFFF));
    putU16(b, at + 2, static_cast<quint16>(v >> 16));
}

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

private slots:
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
            manyScans.append("\xFF\xDA\x00\x02", 4);
        }
        QTest::newRow("jpeg with too many scans")
            << "scans.jpg" << manyScans << "JPEG image is not valid";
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
