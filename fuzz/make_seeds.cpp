// Writes the fuzzer's seed files, one small metafile per family of records, with the
// tests' metafile writer. With --render, writes the sample pictures and how they render.
//   make_seeds DIR            seeds into DIR
//   make_seeds --render DIR   DIR/sample.wmf, DIR/sample.emf and their .png renderings

#include "errors/app_error.h"
#include "metafile/metafile.h"
#include "test_metafile_writer.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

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

QList<QPair<QString, QByteArray>> seeds() {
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
    return s;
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
    QDir().mkpath(args[0]);
    for (const auto& [name, bytes] : seeds()) {
        // A seed the player refuses would only teach the fuzzer its first error.
        try {
            renderMetafile(bytes, name);
        } catch (const AppError& error) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(error.message()));
            return 1;
        }
        if (!write(QDir(args[0]).filePath(name), bytes)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
