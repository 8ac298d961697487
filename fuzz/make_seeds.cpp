// Writes the fuzzers' seed files: one small metafile per family of records (with the
// tests' metafile writer), bitmaps of every depth and compression, icons and JPEGs for
// the picture loader (each after the byte that picks its format, so named without an
// extension), and small tour files. Every seed must read without error through the
// same entry point its fuzzer uses: a refused seed would only teach the fuzzer its first
// error. With --render, writes the sample pictures and how they render.
//   make_seeds DIR            DIR/metafile, DIR/picture and DIR/tour (fuzz/corpus)
//   make_seeds --render DIR   DIR/sample.wmf, DIR/sample.emf and their .png renderings

#include "errors/app_error.h"
#include "fuzz_inputs.h"
#include "metafile/metafile.h"
#include "test_metafile_writer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>
#include <functional>

using namespace mfwrite;

namespace {

bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QImage tiny() {
    QImage q(3, 2, QImage::Format_RGB32);
    q.fill(qRgb(10, 200, 30));
    q.setPixel(1, 1, qRgb(200, 10, 90));
    return q;
}

using Seeds = QList<QPair<QString, QByteArray>>;

Seeds metafileSeeds() {
    QList<QPair<QString, QByteArray>> s;
    s.append({QStringLiteral("sample.wmf"), sampleWmf()});
    s.append({QStringLiteral("sample.emf"), sampleEmf()});

    WmfWriter shapes(QRect(0, 0, 64, 64), 96);
    shapes.windowOrg(0, 0).windowExt(64, 64).mapMode(8).pen(2, 2, rgb(0, 0, 255)).select(0);
    shapes.brush(2, rgb(0, 128, 0), 5)
        .select(1)
        .fillMode(2)
        .rectangle(2, 2, 30, 30)
        .ellipse(30, 2, 62, 30);
    shapes.roundRect(2, 32, 30, 62, 8, 8).arc(0x0817, QRect(32, 32, 30, 30), {62, 47}, {47, 32});
    shapes.arc(0x081A, QRect(32, 32, 30, 30), {47, 62}, {32, 47})
        .arc(0x0830, QRect(2, 2, 60, 60), {0, 0}, {60, 60});
    shapes.polyPolygon({{{1, 1}, {20, 1}, {10, 20}}, {{30, 30}, {40, 30}, {35, 40}}});
    shapes.moveTo(0, 63).lineTo(63, 0).saveDc().palette().deleteObject(2).restoreDc(-1);
    s.append({QStringLiteral("shapes.wmf"), shapes.finish()});

    WmfWriter text;
    text.windowExt(80, 40)
        .font(-12, "Liberation Serif", 450, 700)
        .select(0)
        .textColour(rgb(90, 0, 0));
    text.bkColour(rgb(200, 200, 255)).bkMode(2).textAlign(6 | 24).textOut(40, 20, "Ab\xe9");
    text.textAlign(1).extTextOut(2, 30, "xyz", {6, 6, 6});
    s.append({QStringLiteral("text.wmf"), text.finish()});

    WmfWriter bitmaps(QRect(0, 0, 40, 40), 96);
    for (const int bits : {1, 4, 8, 24, 32}) {
        bitmaps.stretchDib(QRect(bits, bits, 6, 4), tiny(), bits)
            .dibStretchBlt(QRect(bits, 20, -6, 4), tiny(), bits);
    }
    bitmaps.record(0x0142, Bytes().u16(5).u16(0).raw(packedDib(tiny(), 8)))
        .select(0)
        .rectangle(0, 0, 40, 40);
    bitmaps.record(0x061D, Bytes().u32(0x5A0049).i16(10).i16(10).i16(5).i16(5));
    // Bit masks of 12, 10 and all 32 bits, the last overlapping the other two.
    bitmaps.stretchDib(QRect(30, 30, 6, 3), QSize(3, 1),
                       bitfieldsDib({0xFFFFFFFFU, 0x3FF00000U, 0x12345678U}, 0xFFF00000U,
                                    0x000FFC00U, 0xFFFFFFFFU));
    s.append({QStringLiteral("bitmaps.wmf"), bitmaps.finish()});

    EmfWriter paths = EmfWriter::pixels(64, 64);
    paths.mapMode(7)
        .windowExt(128, 128)
        .viewportExt(64, 64)
        .extPen(1, 0x12203, 4, rgb(0, 0, 0))
        .select(1);
    paths.brush(2, 2, rgb(255, 0, 0), 3)
        .select(2)
        .beginPath()
        .moveTo(2, 2)
        .points16(89, {{100, 2}, {100, 100}});
    paths.points16(88, {{50, 120}, {20, 120}, {2, 2}})
        .record(61, QByteArray())
        .endPath()
        .fillPath();
    paths.beginPath().ellipse(10, 10, 60, 60).endPath().record(67, Bytes().u32(1));
    paths.points32(2, {{0, 0}, {40, 90}, {90, 40}, {127, 127}})
        .points32(5, {{1, 2}, {3, 4}, {5, 6}});
    paths.record(63, EmfWriter::noBounds()).strokePath();
    s.append({QStringLiteral("paths.emf"), paths.finish()});

    EmfWriter state = EmfWriter::pixels(64, 64);
    state.saveDc()
        .worldTransform(0.7F, 0.7F, -0.7F, 0.7F, 32, 0)
        .modifyWorldTransform(1, 0, 0, 1, 2, 2, 2);
    state.intersectClip(0, 0, 40, 40).excludeClip(10, 10, 20, 20).record(26, Bytes().i32(2).i32(3));
    state.select(0x80000001).select(0x80000007).rectangle(0, 0, 30, 30).restoreDc(1);
    state.record(32, Bytes().i32(2).i32(1).i32(2).i32(1))
        .record(31, Bytes().i32(1).i32(2).i32(1).i32(2));
    state.record(57, Bytes().u32(2))
        .record(45,
                Bytes().raw(EmfWriter::rectL(5, 5, 60, 60).data).i32(60).i32(30).i32(5).i32(30));
    state.record(41, Bytes().i32(32).i32(32).u32(20).f32(30).f32(200));
    state.record(75, Bytes()
                         .u32(48)
                         .u32(5)
                         .u32(32)
                         .u32(1)
                         .u32(1)
                         .u32(16)
                         .raw(EmfWriter::rectL(0, 0, 64, 64).data)
                         .raw(EmfWriter::rectL(4, 4, 60, 60).data));
    state.record(74, Bytes()
                         .raw(EmfWriter::noBounds().data)
                         .u32(48)
                         .u32(32)
                         .u32(1)
                         .u32(1)
                         .u32(16)
                         .raw(EmfWriter::rectL(0, 0, 9, 9).data)
                         .raw(EmfWriter::rectL(1, 1, 8, 8).data));
    state.record(75, Bytes().u32(0).u32(5)).record(15, Bytes().i32(3).i32(3).u32(rgb(1, 2, 3)));
    s.append({QStringLiteral("state.emf"), state.finish()});

    EmfWriter emfText = EmfWriter::pixels(80, 40);
    emfText.font(1, 14, QStringLiteral("Liberation Mono"), 300)
        .select(1)
        .textAlign(2 | 8)
        .textOut(78, 38, QStringLiteral("Tür"));
    emfText.select(0x8000000D).bkMode(2).textAlign(1).textOut(0, 0, QStringLiteral("a\u00e9"));
    emfText.deleteObject(1);
    s.append({QStringLiteral("text.emf"), emfText.finish()});

    EmfWriter emfBitmaps = EmfWriter::pixels(40, 40);
    for (const int bits : {1, 4, 8, 24, 32}) {
        emfBitmaps.stretchDibits(QRect(bits, bits, 8, 6), tiny(), bits);
    }
    emfBitmaps.bitBlt({20, 20}, tiny());
    const DibParts pattern = dibParts(tiny(), 24);
    emfBitmaps.record(94, Bytes()
                              .u32(1)
                              .u32(0)
                              .u32(32)
                              .u32(static_cast<quint32>(pattern.info.size()))
                              .u32(static_cast<quint32>(32 + pattern.info.size()))
                              .u32(static_cast<quint32>(pattern.bits.size()))
                              .raw(pattern.info)
                              .raw(pattern.bits));
    emfBitmaps.select(1).ellipse(0, 0, 40, 40);
    s.append({QStringLiteral("bitmaps.emf"), emfBitmaps.finish()});

    WmfWriter bounds;
    bounds.pen(0, 1, 0).select(0).polygon({{-5, -5}, {30, 2}, {4, 40}});
    s.append({QStringLiteral("bounds.wmf"), bounds.finish()});

    // At the size limit: the placeable header's box of 32000 x 24000 pixels is drawn at
    // 4096 x 3072, and every record covers all of it.
    WmfWriter large(QRect(0, 0, 32000, 24000), 96);
    large.windowOrg(0, 0).windowExt(32000, 24000).brush(0, rgb(0, 90, 200)).select(0);
    large.pen(0, 200, rgb(200, 0, 0)).select(1).stretchDib(QRect(0, 0, 32000, 24000), tiny(), 24);
    large.ellipse(0, 0, 32000, 24000)
        .polygon({{0, 0}, {32000, 12000}, {0, 24000}, {16000, 0}, {32000, 24000}});
    s.append({QStringLiteral("full-size.wmf"), large.finish()});
    return s;
}

// Rows of pixel bytes, each padded to four bytes.
QByteArray rows(const QList<QByteArray>& lines) {
    Bytes b;
    for (const QByteArray& line : lines) {
        b.raw(line).padTo(4);
    }
    return b.data;
}

// A Windows bitmap: file header, an info header of infoSize bytes (12: the old core
// header; 40, 108, 124: the Windows ones, the larger carrying the bit masks), the bit masks
// after a 40-byte header when there are any, the colour table and the pixel rows as given.
struct Bitmap {
    int width = 1;
    int height = 1; // negative: rows top down
    int bitsPerPixel = 24;
    quint32 compression = 0;
    int infoSize = 40;
    QList<QRgb> colours;
    QList<quint32> masks; // red, green, blue and maybe alpha
    QByteArray pixels;

    // The info header, colour table and pixels, as an icon holds them.
    [[nodiscard]] QByteArray dib() const {
        Bytes info;
        if (infoSize == 12) {
            info.u32(12).u16(width).u16(height).u16(1).u16(bitsPerPixel);
        } else {
            info.u32(infoSize).i32(width).i32(height).u16(1).u16(bitsPerPixel).u32(compression);
            info.u32(pixels.size()).i32(2835).i32(2835).u32(colours.size()).u32(0);
            if (infoSize > 40) {
                for (int i = 0; i < 4; ++i) {
                    info.u32(i < masks.size() ? masks[i] : 0);
                }
                info.u32(0x73524742); // sRGB
                while (info.data.size() < infoSize) {
                    info.u8(0);
                }
            } else {
                for (const quint32 mask : masks) {
                    info.u32(mask);
                }
            }
        }
        for (const QRgb c : colours) {
            info.u8(qBlue(c)).u8(qGreen(c)).u8(qRed(c));
            if (infoSize != 12) {
                info.u8(0);
            }
        }
        return info.raw(pixels).data;
    }

    [[nodiscard]] QByteArray file() const {
        const QByteArray body = dib();
        const auto offset = static_cast<quint32>(14 + body.size() - pixels.size());
        return Bytes().u8('B').u8('M').u32(14 + body.size()).u32(0).u32(offset).raw(body).data;
    }
};

// An icon of one picture: the bitmap's height counts the colour rows and the transparency
// mask below them, one bit a pixel.
QByteArray icon(Bitmap bitmap, const QList<QByteArray>& maskRows) {
    const int height = bitmap.height;
    bitmap.height *= 2;
    bitmap.pixels += rows(maskRows);
    const QByteArray body = bitmap.dib();
    return Bytes()
        .u16(0)
        .u16(1)
        .u16(1)
        .u8(bitmap.width)
        .u8(height)
        .u8(bitmap.colours.size())
        .u8(0)
        .u16(1)
        .u16(bitmap.bitsPerPixel)
        .u32(body.size())
        .u32(22)
        .raw(body)
        .data;
}

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (const int v : values) {
        b.append(static_cast<char>(v));
    }
    return b;
}

QByteArray encoded(const QImage& picture, const char* format,
                   const std::function<void(QImageWriter&)>& options = {}) {
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (options) {
        options(writer);
    }
    if (!writer.write(picture)) {
        std::fprintf(stderr, "cannot write a %s picture: %s\n", format,
                     qPrintable(writer.errorString()));
        std::exit(1);
    }
    return file;
}

QImage gradient(int width, int height) {
    QImage q(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            q.setPixel(x, y, qRgba(x * 255 / width, y * 255 / height, (x ^ y) * 16, 255 - x * 4));
        }
    }
    return q;
}

qsizetype countScans(const QByteArray& jpeg) {
    return jpeg.count(QByteArray("\xFF\xDA", 2));
}

Seeds pictureSeeds() {
    using fuzz::PictureFormat;
    const QList<QRgb> grey = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(128, 128, 128),
                              qRgb(200, 0, 0)};
    QList<QRgb> sixteen;
    for (int i = 0; i < 16; ++i) {
        sixteen.append(qRgb(i * 16, 255 - i * 16, (i * 80) % 256));
    }
    Seeds s;
    const auto bmp = [&](const char* name, const Bitmap& bitmap) {
        s.append(
            {QString::fromLatin1(name), fuzz::pictureInput(PictureFormat::Bmp, bitmap.file())});
    };
    // Nine pixels a row, so that the last byte of each row is only partly used.
    bmp("bmp-1bit",
        {.width = 9,
         .height = 3,
         .bitsPerPixel = 1,
         .colours = grey.mid(0, 2),
         .pixels = rows({bytes({0xA5, 0x80}), bytes({0x5A, 0x00}), bytes({0xFF, 0x80})})});
    bmp("bmp-4bit", {.width = 5,
                     .height = 3,
                     .bitsPerPixel = 4,
                     .colours = sixteen,
                     .pixels = rows({bytes({0x01, 0x23, 0x40}), bytes({0x56, 0x78, 0x90}),
                                     bytes({0xAB, 0xCD, 0xE0})})});
    bmp("bmp-8bit", {.width = 6,
                     .height = 2,
                     .bitsPerPixel = 8,
                     .colours = grey,
                     .pixels = rows({bytes({0, 1, 2, 3, 2, 1}), bytes({3, 3, 0, 0, 1, 2})})});
    bmp("bmp-24bit", {.width = 3,
                      .height = 3,
                      .bitsPerPixel = 24,
                      .pixels = rows({bytes({0, 0, 255, 0, 255, 0, 255, 0, 0}),
                                      bytes({9, 9, 9, 99, 99, 99, 199, 199, 199}),
                                      bytes({1, 2, 3, 4, 5, 6, 7, 8, 9})})});
    bmp("bmp-32bit",
        {.width = 2,
         .height = 2,
         .bitsPerPixel = 32,
         .pixels = rows({bytes({1, 2, 3, 0, 4, 5, 6, 0}), bytes({7, 8, 9, 0, 0, 0, 0, 0})})});
    bmp("bmp-16bit-555", {.width = 2,
                          .height = 1,
                          .bitsPerPixel = 16,
                          .pixels = rows({bytes({0x1F, 0x7C, 0xE0, 0x03})})});
    bmp("bmp-16bit-565", {.width = 3,
                          .height = 2,
                          .bitsPerPixel = 16,
                          .compression = 3,
                          .masks = {0xF800, 0x07E0, 0x001F},
                          .pixels = rows({bytes({0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00}),
                                          bytes({0xFF, 0xFF, 0x00, 0x00, 0x10, 0x84})})});
    // Top down, with an alpha mask in a version 5 header.
    bmp("bmp-32bit-alpha-v5", {.width = 2,
                               .height = -2,
                               .bitsPerPixel = 32,
                               .compression = 3,
                               .infoSize = 124,
                               .masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
                               .pixels = rows({bytes({10, 20, 30, 255, 40, 50, 60, 128}),
                                               bytes({0, 0, 0, 0, 255, 255, 255, 64})})});
    // Ten bits a channel in a version 4 header.
    bmp("bmp-32bit-fields-v4", {.width = 2,
                                .height = 1,
                                .bitsPerPixel = 32,
                                .compression = 3,
                                .infoSize = 108,
                                .masks = {0x3FF00000, 0x000FFC00, 0x000003FF},
                                .pixels = rows({QByteArray(8, '\x5c')})});
    // The old core header, whose colour table has three bytes an entry and always every
    // colour the depth allows.
    bmp("bmp-core-4bit", {.width = 3,
                          .height = 2,
                          .bitsPerPixel = 4,
                          .infoSize = 12,
                          .colours = sixteen,
                          .pixels = rows({bytes({0x01, 0x20}), bytes({0xEF, 0xD0})})});
    // Run-length encoded: a run, an absolute stretch (padded to a word), end of line
    // before the line is full, a delta, end of bitmap before the last line is full. The
    // delta and the early ends leave pixels that no code writes.
    bmp("bmp-rle8", {.width = 8,
                     .height = 4,
                     .bitsPerPixel = 8,
                     .compression = 1,
                     .colours = grey,
                     .pixels = bytes({3, 1, 0, 3, 2, 0, 3, 0, 2, 2, 0, 0, 2,
                                      1, 0, 2, 3, 1, 2, 3, 0, 0, 1, 2, 0, 1})});
    bmp("bmp-rle4", {.width = 8,
                     .height = 4,
                     .bitsPerPixel = 4,
                     .compression = 2,
                     .colours = sixteen,
                     .pixels = bytes({4, 0x12, 0, 3,    0x34, 0x50, 0, 0,    0, 2,
                                      2, 1,    2, 0xAB, 0,    0,    8, 0xCD, 0, 1})});

    const QImage picture = gradient(24, 16);
    s.append({QStringLiteral("ico-32bit"),
              fuzz::pictureInput(PictureFormat::Ico, encoded(picture, "ico"))});
    // Four colours on eight bits, the mask clearing one corner.
    const Bitmap fourColours = {.width = 4,
                                .height = 4,
                                .bitsPerPixel = 8,
                                .colours = grey,
                                .pixels = rows({bytes({0, 1, 2, 3}), bytes({1, 2, 3, 0}),
                                                bytes({2, 3, 0, 1}), bytes({3, 0, 1, 2})})};
    const QByteArray eightBitIcon =
        icon(fourColours, {bytes({0}), bytes({0}), bytes({0}), bytes({0x80})});
    s.append({QStringLiteral("ico-8bit"), fuzz::pictureInput(PictureFormat::Ico, eightBitIcon)});
    const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
    const QByteArray baseline = encoded(opaque, "jpeg", [](QImageWriter& w) { w.setQuality(60); });
    const QByteArray progressive = encoded(opaque, "jpeg", [](QImageWriter& w) {
        w.setQuality(60);
        w.setProgressiveScanWrite(true);
    });
    const QByteArray grey8 = encoded(opaque.convertToFormat(QImage::Format_Grayscale8), "jpeg",
                                     [](QImageWriter& w) { w.setOptimizedWrite(true); });
    if (countScans(baseline) != 1 || countScans(progressive) < 2) {
        std::fprintf(stderr, "the JPEG writer did not write baseline and progressive files\n");
        std::exit(1);
    }
    s.append({QStringLiteral("jpg-baseline"), fuzz::pictureInput(PictureFormat::Jpg, baseline)});
    s.append(
        {QStringLiteral("jpg-progressive"), fuzz::pictureInput(PictureFormat::Jpg, progressive)});
    s.append({QStringLiteral("jpg-grey"), fuzz::pictureInput(PictureFormat::Jpg, grey8)});
    return s;
}

// A field of comma text, quoted, with its quotes doubled.
QByteArray quoted(const QByteArray& text) {
    QByteArray q = text;
    return '"' + q.replace('"', "\"\"") + '"';
}

// A tour page's line: title, the text (itself a comma text of quoted lines), then the
// remaining fields as they are.
QByteArray page(const QByteArray& title, const QList<QByteArray>& text, const QByteArray& rest) {
    QList<QByteArray> lines;
    for (const QByteArray& line : text) {
        lines.append(quoted(line));
    }
    return quoted(title) + ',' + quoted(lines.join(',')) + ',' + rest;
}

Seeds tourSeeds() {
    Seeds s;
    s.append(
        {QStringLiteral("one-page.dat"),
         "Tourdata\r\n" + page("Willkommen", {"Eine Zeile.", "", "Noch eine."}, "0,0,0") + "\r\n"});
    // Windows-1252: umlauts, sharp s, typographic quotes and dash; a picture and
    // hexadecimal action codes in both spellings; LF and CR line ends.
    s.append({QStringLiteral("umlauts-hex.dat"),
              "Tourdata\n" +
                  page("Gr\xfc\xdf"
                       "e \x84"
                       "Augen\x93 \x96 \xc4\xd6\xdc",
                       {"R\xe4umlich sehen, sch\xf6n \x85", "\x80 \xe9"}, "0,1,\"augen.bmp\",$7") +
                  "\r" + page("Zwei", {"Text"}, "0 , 0 , 0x07") + "\r"});
    s.append({QStringLiteral("question.dat"),
              "Tourdata\r\n" + page("Horopter", {"Was liegt auf dem Horopter?"}, "0,0,3") + "\r\n" +
                  page("Frage", {"W\xe4hlen Sie:"},
                       "1,\"Wie viele Augen?\",3,\"eins\",\"zwei\",\"drei\",2,"
                       "1,\"tour/bild.bmp\",+3") +
                  "\r\n" + page("Ende", {}, "0,0,$0") + "\r\n"});
    // A question whose answers explain themselves, one of them left without, after a
    // free-gaze page's two fields.
    s.append({QStringLiteral("explanations.dat"),
              "Tourdata\r\n" +
                  page("Blick", {"Wo liegt F?"},
                       "1,\"Wie weit?\",3,\"nah\",\"fern\",\"gleich\",1,0,8,400,100,E,"
                       "\"Zu nah, F steht weiter weg.\",,\"Nicht gleich weit.\"") +
                  "\r\n"});
    return s;
}

// Every seed of a target, checked through the target's own entry point, into dir.
bool writeSeeds(const QDir& dir, const Seeds& seeds,
                const std::function<void(const QByteArray&)>& read) {
    QDir().mkpath(dir.path());
    for (const auto& [name, bytes] : seeds) {
        try {
            read(bytes);
        } catch (const AppError& error) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(error.message()));
            return false;
        }
        if (!write(dir.filePath(name), bytes)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath(name)));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--render")) {
        const QDir dir(args[1]);
        for (const auto& [name, bytes] : {qMakePair(QStringLiteral("sample.wmf"), sampleWmf()),
                                          qMakePair(QStringLiteral("sample.emf"), sampleEmf())}) {
            if (!write(dir.filePath(name), bytes) ||
                !renderMetafile(bytes, name).save(dir.filePath(name + QStringLiteral(".png")))) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath(name)));
                return 1;
            }
        }
        return 0;
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: make_seeds DIR | make_seeds --render DIR\n");
        return 2;
    }
    const QDir corpus(args[0]);
    const bool written =
        writeSeeds(corpus.filePath(QStringLiteral("metafile")), metafileSeeds(),
                   [](const QByteArray& b) { fuzz::renderMetafileInput(b); }) &&
        writeSeeds(corpus.filePath(QStringLiteral("picture")), pictureSeeds(),
                   [](const QByteArray& b) {
                       if (fuzz::decodePictureInput(b).isNull()) {
                           throw AppError(QStringLiteral("no picture"));
                       }
                   }) &&
        writeSeeds(corpus.filePath(QStringLiteral("tour")), tourSeeds(), [](const QByteArray& b) {
            fuzz::TourTally tally;
            fuzz::readTourInput(b, tally);
            if (tally.load != TourLoad::Pages || tally.pagesRead != tally.pages) {
                throw AppError(QStringLiteral("not every page reads"));
            }
        });
    return written ? 0 : 1;
}
