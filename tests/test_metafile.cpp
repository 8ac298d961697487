/*
 * Builds WMF and EMF files byte by byte in memory, hands them to renderMetafile and checks the
 * picture or the refusal that comes back. The test tables hold finished byte arrays, and the test
 * function of the same name renders one row at a time. Pictures are judged by a few pixels with
 * known colours or by where the dark pixels lie, and refusals by the text that errorOf takes from
 * the AppError. The helpers select a pen and a brush before the record under test, so a row that
 * creates further objects has to number them after those.
 */
#include "errors/app_error.h"
#include "metafile/metafile.h"
#include "support/time_limits.h"
#include "test_metafile_writer.h"

#include <QPainter>
#include <QtTest>

#include <climits>
#include <functional>

using namespace mfwrite;

namespace {

using Probes = QList<QPair<QPoint, QColor>>;

// The same red twice: as the number written into a file's brush record and, below, as the colour
// expected in the picture.
const quint32 kRed = rgb(255, 0, 0);
const QColor red(255, 0, 0);
const QColor white(255, 255, 255);
const QColor black(0, 0, 0);
const QColor blue(0, 0, 255);

// A 100 x 100 WMF with a null pen and a red brush selected (objects 0 and 1).
QByteArray wmfFilled(const std::function<void(WmfWriter&)>& draw) {
    // The second argument is units per inch. At 96 one unit becomes one pixel, so the coordinates
    // in the rows can be read as pixels. WMF objects take the first free slot, so an object
    // created by the callback gets number 2.
    WmfWriter w(QRect(0, 0, 100, 100), 96);
    // The null pen keeps outlines away from the edges, so pixels just inside a shape show the fill
    // alone.
    w.pen(5, 0, 0).select(0).brush(0, kRed).select(1);
    draw(w);
    return w.finish();
}

// A 100 x 100 WMF with a black pen of the given width and a null brush.
QByteArray wmfStroked(int width, const std::function<void(WmfWriter&)>& draw) {
    WmfWriter w(QRect(0, 0, 100, 100), 96);
    // With a null brush the inside of closed shapes stays white and only the stroke can turn a
    // probe black.
    w.pen(0, width, rgb(0, 0, 0)).select(0).brush(1, 0).select(1);
    draw(w);
    return w.finish();
}

// The same for a 100 x 100 pixel EMF (objects 1 and 2).
QByteArray emfFilled(const std::function<void(EmfWriter&)>& draw) {
    EmfWriter e = EmfWriter::pixels(100, 100);
    // A number with the top bit set names a built-in object, which needs no creation and fills no
    // slot. The brush gets index 1 because EMF records name their own index and 0 is not allowed.
    e.select(0x80000008).brush(1, 0, kRed).select(1);
    draw(e);
    return e.finish();
}

QByteArray emfStroked(int width, const std::function<void(EmfWriter&)>& draw) {
    EmfWriter e = EmfWriter::pixels(100, 100);
    // The pen is the only object in the table, so a callback may create its own from index 2 on.
    e.pen(1, 0, width, rgb(0, 0, 0)).select(1).select(0x80000005);
    draw(e);
    return e.finish();
}

// Four different colours, so that a picture turned over, mirrored or with swapped colour channels
// gives a wrong colour at one of the probes.
QImage quadrants() {
    QImage q(2, 2, QImage::Format_RGB32);
    q.setPixel(0, 0, qRgb(255, 0, 0));
    q.setPixel(1, 0, qRgb(0, 255, 0));
    q.setPixel(0, 1, qRgb(0, 0, 255));
    q.setPixel(1, 1, qRgb(255, 255, 0));
    return q;
}

// Two colours, for one bit per pixel.
QImage checker() {
    // The two colours lie on the diagonals, so turning the picture over or mirroring it swaps them
    // at each probe.
    QImage q(2, 2, QImage::Format_RGB32);
    q.fill(qRgb(255, 0, 0));
    q.setPixel(1, 0, qRgb(0, 0, 255));
    q.setPixel(0, 1, qRgb(0, 0, 255));
    return q;
}

// The 2 x 2 picture stretched onto (20, 20)-(80, 80).
Probes quadrantProbes(bool twoColours) {
    // Each source pixel covers 30 x 30 pixels. The probes sit 12 pixels inside the outer edge and
    // 18 from the middle line, away from colours blended by smooth scaling; the last two lie
    // outside the picture.
    const QColor second = twoColours ? blue : QColor(0, 255, 0);
    return {{{32, 32}, red},   {{68, 32}, second},
            {{32, 68}, blue},  {{68, 68}, twoColours ? red : QColor(255, 255, 0)},
            {{10, 10}, white}, {{90, 90}, white}};
}

// Compares each channel on its own and allows for smoothing and rounding. A red of 231 still
// passes for 255, while 127 does not.
bool near(const QColor& a, const QColor& b) {
    constexpr int tolerance = 24;
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Only AppError is turned into text; any other exception passes through and fails the test. The
// text for success does not begin like a refusal, so a bad file that loads fails the tests that
// expect one.
QString errorOf(const std::function<void()>& load) {
    try {
        load();
    } catch (const AppError& error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

bool isDark(QRgb p) {
    return qGray(p) < 128;
}

// Dark pixels inside `box`, and how many lie outside it.
QPair<int, int> darkInAndOut(const QImage& picture, const QRect& box) {
    int in = 0;
    int out = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (isDark(picture.pixel(x, y))) {
                (box.contains(x, y) ? in : out) += 1;
            }
        }
    }
    return {in, out};
}

// Puts one record of any declared size behind a valid header. Nothing compares the size with the
// parameters, which is the point: the rows use it to make the two disagree. The header counts as
// record 1, so this one is called record 2 in messages.
QByteArray emfWithRecord(quint32 type, quint32 size, const QByteArray& params) {
    EmfWriter e = EmfWriter::pixels(10, 10);
    QByteArray bytes = e.finish(false);
    bytes.append(Bytes().u32(type).u32(size).raw(params).data);
    // Bytes 48 to 51 of the header give the length of the file. They are set after the record is
    // appended, so that the declared length covers it and the reader gets as far as the record
    // under test.
    bytes.replace(48, 4, Bytes().u32(static_cast<quint32>(bytes.size())).data);
    return bytes;
}

// The size is in 16-bit words and includes the record's own head of 3 words. The header is not
// counted as a record here, so the appended one is record 1.
QByteArray wmfWithRecord(quint32 words, quint16 function, const QByteArray& params) {
    QByteArray bytes = WmfWriter(QRect(0, 0, 10, 10)).finish(false);
    bytes.append(Bytes().u32(words).u16(function).raw(params).data);
    return bytes;
}

} // namespace

class MetafileTest : public QObject {
    Q_OBJECT

private slots:
    // Each picture is 100 x 100 pixels. Rows for the two formats share their probes wherever they
    // draw the same shape, so both readers are held to the same result.
    void drawsEachRecord_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Probes>("probes");

        // The probes lie one or two pixels inside the corners and a few outside them, so an edge
        // off by more than that is caught. (78, 74) is inside the width but below the bottom edge
        // at 70.
        const Probes rectangle{{{21, 31}, red},   {{78, 68}, red},   {{50, 50}, red},
                               {{18, 28}, white}, {{82, 72}, white}, {{78, 74}, white}};
        QTest::newRow("wmf rectangle")
            << wmfFilled([](WmfWriter& w) { w.rectangle(20, 30, 80, 70); }) << rectangle;
        QTest::newRow("emf rectangle")
            << emfFilled([](EmfWriter& e) { e.rectangle(20, 30, 80, 70); }) << rectangle;

        // The half axes are 40 and 30 around (50, 50). (14, 24) lies inside the bounding box but
        // outside the curve, since (36/40)^2 + (26/30)^2 is about 1.56, so a filled box would
        // fail.
        const Probes ellipse{{{12, 50}, red}, {{88, 50}, red},   {{50, 22}, red},  {{50, 78}, red},
                             {{50, 50}, red}, {{14, 24}, white}, {{86, 76}, white}};
        QTest::newRow("wmf ellipse")
            << wmfFilled([](WmfWriter& w) { w.ellipse(10, 20, 90, 80); }) << ellipse;
        QTest::newRow("emf ellipse")
            << emfFilled([](EmfWriter& e) { e.ellipse(10, 20, 90, 80); }) << ellipse;

        // The line back from (90, 90) to (10, 10) would pass through (50, 50). White there shows
        // that the path is left open. (50, 16) is 6 pixels from a line that is 5 wide, so the
        // width is bounded too.
        const Probes corner{{{10, 10}, black}, {{50, 10}, black}, {{90, 10}, black},
                            {{90, 50}, black}, {{90, 90}, black}, {{50, 50}, white},
                            {{50, 16}, white}};
        const QList<QPoint> path{{10, 10}, {90, 10}, {90, 90}};
        QTest::newRow("wmf polyline")
            << wmfStroked(5, [&](WmfWriter& w) { w.polyline(path); }) << corner;
        // points16 stores coordinates as 16-bit numbers and points32 as 32-bit ones; the first
        // argument is the record type. The same path has to come out the same either way.
        QTest::newRow("emf polyline16")
            << emfStroked(5, [&](EmfWriter& e) { e.points16(87, path); }) << corner;
        QTest::newRow("emf polyline")
            << emfStroked(5, [&](EmfWriter& e) { e.points32(4, path); }) << corner;
        QTest::newRow("wmf moveto lineto")
            << wmfStroked(5, [](WmfWriter& w) { w.moveTo(10, 10).lineTo(90, 10).lineTo(90, 90); })
            << corner;
        // This record starts from the current position, so the first corner comes from moveTo and
        // only the other two are listed.
        QTest::newRow("emf moveto polylineto16") << emfStroked(5, [](EmfWriter& e) {
            e.moveTo(10, 10).points16(89, {{90, 10}, {90, 90}});
        }) << corner;

        // At y = 20 the triangle is only 10 pixels wide, from 45 to 55, so (50, 20) is red and the
        // points at 15 and 85 are white. The polygon closes itself; the first corner is not
        // repeated.
        const Probes triangle{
            {{50, 70}, red}, {{50, 20}, red}, {{15, 20}, white}, {{85, 20}, white}};
        const QList<QPoint> tri{{10, 90}, {50, 10}, {90, 90}};
        QTest::newRow("wmf polygon")
            << wmfFilled([&](WmfWriter& w) { w.polygon(tri); }) << triangle;
        QTest::newRow("emf polygon16")
            << emfFilled([&](EmfWriter& e) { e.points16(86, tri); }) << triangle;
        QTest::newRow("emf polygon")
            << emfFilled([&](EmfWriter& e) { e.points32(3, tri); }) << triangle;

        // Both squares run round in the same direction. Only the alternating fill rule leaves the
        // middle empty; counting windings would fill it.
        const QList<QList<QPoint>> ring{{{10, 10}, {90, 10}, {90, 90}, {10, 90}},
                                        {{30, 30}, {70, 30}, {70, 70}, {30, 70}}};
        const Probes hole{{{20, 20}, red}, {{80, 50}, red}, {{50, 50}, white}, {{95, 95}, white}};
        QTest::newRow("wmf polypolygon")
            << wmfFilled([&](WmfWriter& w) { w.polyPolygon(ring); }) << hole;
        QTest::newRow("emf polypolygon16")
            << emfFilled([&](EmfWriter& e) { e.polyPolygon16(ring); }) << hole;

        // The corner ellipse is 40 across, so each corner has a radius of 20 around a centre such
        // as (30, 30). (13, 13) is about 24 away from it and stays white, while the middles of the
        // sides are red.
        QTest::newRow("wmf roundrect")
            << wmfFilled([](WmfWriter& w) { w.roundRect(10, 10, 90, 90, 40, 40); })
            << Probes{{{50, 50}, red}, {{50, 12}, red}, {{12, 50}, red}, {{13, 13}, white}};

        // A quarter from the ray towards 3 o'clock counter-clockwise to 12 o'clock.
        const QRect box(10, 10, 80, 80);
        // The two points only give the directions of the rays from the centre. One probe in each
        // quarter shows that just the upper right one is filled, which also fixes the direction of
        // travel.
        QTest::newRow("wmf pie") << wmfFilled([&](WmfWriter& w) {
            w.arc(0x081A, box, {90, 50}, {50, 10});
        }) << Probes{{{70, 30}, red}, {{30, 30}, white}, {{30, 70}, white}, {{70, 70}, white}};
        // The chord runs straight from (90, 50) to (50, 10). (62, 32) lies between it and the
        // centre: red in a pie, white here.
        QTest::newRow("wmf chord") << wmfFilled([&](WmfWriter& w) {
            w.arc(0x0830, box, {90, 50}, {50, 10});
        }) << Probes{{{74, 26}, red}, {{62, 32}, white}, {{30, 70}, white}};
        // (78, 22) is about 39.6 pixels from the centre and so on the arc of radius 40. (22, 78)
        // is on the same circle but outside the quarter, and the white centre shows that no rays
        // are drawn.
        QTest::newRow("wmf arc") << wmfStroked(3, [&](WmfWriter& w) {
            w.arc(0x0817, box, {90, 50}, {50, 10});
        }) << Probes{{{78, 22}, black}, {{22, 78}, white}, {{50, 50}, white}};

        // From (10, 50) with handles at the top corners to (90, 50): its middle is at y = 20.
        const QList<QPoint> curve{{10, 50}, {10, 10}, {90, 10}, {90, 50}};
        // (50, 50) lies on the straight line between the ends and (50, 12) close to the line
        // between the handles. White at both rules out a curve drawn as its chord or through its
        // handles.
        const Probes bezier{{{50, 20}, black}, {{50, 50}, white}, {{50, 12}, white}};
        QTest::newRow("emf polybezier16")
            << emfStroked(5, [&](EmfWriter& e) { e.points16(85, curve); }) << bezier;
        // The first point is left out of the list and comes from the current position instead.
        QTest::newRow("emf polybezierto16")
            << emfStroked(5, [&](EmfWriter& e) { e.moveTo(10, 50).points16(88, curve.mid(1)); })
            << bezier;

        // The pen gets index 2 because the helper's own pen holds 1. Nine pixels wide around y =
        // 50, it covers about 45.5 to 54.5, which includes 47 and 53 but not 40.
        QTest::newRow("emf geometric extcreatepen") << emfStroked(1, [](EmfWriter& e) {
            e.extPen(2, 0x10000, 9, rgb(0, 0, 255)).select(2).points16(87, {{10, 50}, {90, 50}});
        }) << Probes{{{50, 47}, blue}, {{50, 53}, blue}, {{50, 40}, white}};
        // The built-in brush is selected after the helper's red one and has to replace it, without
        // having been created in the file.
        QTest::newRow("emf stock black brush")
            << emfFilled([](EmfWriter& e) { e.select(0x80000004).rectangle(20, 20, 80, 80); })
            << Probes{{{50, 50}, black}, {{10, 10}, white}};

        // The square from 10 to 30 is doubled to 20 to 60, and the probes lie about two pixels
        // either side of those edges.
        QTest::newRow("emf world transform scales by 2") << emfFilled([](EmfWriter& e) {
            e.worldTransform(2, 0, 0, 2, 0, 0).rectangle(10, 10, 30, 30);
        }) << Probes{{{22, 22}, red}, {{58, 58}, red}, {{62, 62}, white}, {{17, 17}, white}};
        // The new scaling has to act before the shift set earlier: 0 to 10 becomes 0 to 20 and
        // then 50 to 70. In the other order the square would start at x = 100, outside the
        // picture, and without the shift (10, 10) would be red.
        QTest::newRow("emf modify world transform") << emfFilled([](EmfWriter& e) {
            e.modifyWorldTransform(1, 0, 0, 1, 50, 0, 4).modifyWorldTransform(2, 0, 0, 2, 0, 0, 2);
            e.rectangle(0, 0, 10, 10);
        }) << Probes{{{60, 10}, red}, {{10, 10}, white}, {{75, 10}, white}};
        // One unit is 100 / 10 = 10 pixels across and 100 / 20 = 5 down, counted from the window
        // origin (2, 2). The rectangle from (4, 4) to (6, 12) therefore covers x 20 to 40 and y 10
        // to 50.
        QTest::newRow("emf anisotropic window and viewport") << emfFilled([](EmfWriter& e) {
            e.mapMode(8).windowExt(10, 20).viewportExt(100, 100).windowOrg(2, 2).rectangle(4, 4, 6,
                                                                                           12);
        })
                                                             << Probes{{{30, 30}, red},
                                                                       {{30, 48}, red},
                                                                       {{15, 30}, white},
                                                                       {{45, 30}, white},
                                                                       {{30, 52}, white}};
        // Hundredths of a millimetre, y up from the viewport origin at the bottom left.
        QTest::newRow("emf himetric counts y upwards") << emfFilled([](EmfWriter& e) {
            // 1323 hundredths of a millimetre are 13.23 / 25.4 x 96 = 50 pixels. The square starts
            // at the bottom left and fills the lower left quarter; with y downwards it would lie
            // below the picture.
            e.mapMode(3).viewportOrg(0, 100).rectangle(0, 0, 1323, 1323);
        }) << Probes{{{25, 75}, red}, {{25, 25}, white}, {{75, 75}, white}};
        // The clip ends at x = 50, in the middle of the rectangle, so the probes at 47 and 53 see
        // different colours.
        QTest::newRow("emf intersect clip") << emfFilled([](EmfWriter& e) {
            e.intersectClip(0, 0, 50, 100).rectangle(10, 10, 90, 90);
        }) << Probes{{{30, 50}, red}, {{47, 50}, red}, {{53, 50}, white}};
        // The left-out square runs from 40 to 60. (37, 50) stands close beside it and must still
        // be filled.
        QTest::newRow("emf exclude clip") << emfFilled([](EmfWriter& e) {
            e.excludeClip(40, 40, 60, 60).rectangle(10, 10, 90, 90);
        }) << Probes{{{20, 20}, red}, {{50, 50}, white}, {{37, 50}, red}};
        // The clip set after the save would keep (50, 50) white. It turns red only if going back
        // to the latest saved state drops the clip too.
        QTest::newRow("emf restoredc ends a clip") << emfFilled([](EmfWriter& e) {
            e.saveDc().intersectClip(0, 0, 10, 10).restoreDc(-1).rectangle(10, 10, 90, 90);
        }) << Probes{{{50, 50}, red}};
        // Between beginPath and endPath shapes are collected, not drawn; fillPath then fills what
        // was gathered. The white corner shows that the ellipse itself was kept and not its box.
        QTest::newRow("emf fill path") << emfFilled([](EmfWriter& e) {
            e.beginPath().ellipse(10, 10, 90, 90).endPath().fillPath();
        }) << Probes{{{50, 50}, red}, {{13, 13}, white}};
        // The probes are those of the plain polyline, so lines collected in a path have to be
        // stroked with the same pen in the same way.
        QTest::newRow("emf stroke path") << emfStroked(5, [](EmfWriter& e) {
            e.beginPath().moveTo(10, 10).lineTo(90, 10).lineTo(90, 90).endPath().strokePath();
        }) << corner;

        // The blue brush takes slot 2 and is selected after the save. Restoring has to bring back
        // the selection of the red one, not only the clip and the mapping.
        QTest::newRow("wmf savedc restores the brush") << wmfFilled([](WmfWriter& w) {
            w.saveDc().brush(0, rgb(0, 0, 255)).select(2).restoreDc(-1).rectangle(20, 20, 80, 80);
        }) << Probes{{{50, 50}, red}};
        // Pen 0, palette 1, brush 2: the palette takes its slot though nothing draws with it.
        QTest::newRow("wmf unsupported object keeps its slot") << [] {
            WmfWriter w(QRect(0, 0, 100, 100));
            // If the palette took no slot, the brush would be number 1 and select(2) would name an
            // object that does not exist.
            w.pen(5, 0, 0).select(0).palette().brush(0, kRed).select(2).rectangle(20, 20, 80, 80);
            return w.finish();
        }() << Probes{{{50, 50}, red}};
        QTest::newRow("wmf deleted slot is reused first") << [] {
            WmfWriter w(QRect(0, 0, 100, 100));
            // The slots are pen 0, blue 1 and green 2. After 1 is deleted, the red brush must go
            // there and not to the end, because select(1) is what the drawing relies on.
            w.pen(5, 0, 0).select(0).brush(0, rgb(0, 0, 255)).brush(0, rgb(0, 255, 0));
            w.deleteObject(1).brush(0, kRed).select(1).rectangle(20, 20, 80, 80);
            return w.finish();
        }() << Probes{{{50, 50}, red}};

        // 200 units span 100 pixels, so each unit is half a pixel. The rectangle from 1100 to 1200
        // lands on 50 to 100, and the probes at 52 and 48 test that edge.
        QTest::newRow("wmf window origin and extent") << wmfFilled([](WmfWriter& w) {
            w.windowOrg(1000, 1000).windowExt(200, 200).rectangle(1100, 1100, 1200, 1200);
        }) << Probes{{{75, 75}, red}, {{52, 52}, red}, {{25, 25}, white}, {{48, 75}, white}};
        // With a negative height y = 1200 is the top row and 1100 is 50 pixels below it. The
        // rectangle fills the upper left quarter; read the other way up, it would not show there.
        QTest::newRow("wmf window with y up") << wmfFilled([](WmfWriter& w) {
            w.windowOrg(1000, 1200).windowExt(200, -200).rectangle(1000, 1100, 1100, 1200);
        }) << Probes{{{25, 25}, red}, {{25, 75}, white}, {{75, 25}, white}};

        // One bit can name only two colours, so that depth uses the two-coloured picture and the
        // others the four-coloured one. Each depth goes through all three bitmap records.
        for (const int bits : {1, 4, 8, 24, 32}) {
            const QImage picture = bits == 1 ? checker() : quadrants();
            QTest::addRow("wmf stretchdib %d bits", bits) << wmfFilled([&](WmfWriter& w) {
                w.stretchDib(QRect(20, 20, 60, 60), picture, bits);
            }) << quadrantProbes(bits == 1);
            QTest::addRow("wmf dibstretchblt %d bits", bits) << wmfFilled([&](WmfWriter& w) {
                w.dibStretchBlt(QRect(20, 20, 60, 60), picture, bits);
            }) << quadrantProbes(bits == 1);
            QTest::addRow("emf stretchdibits %d bits", bits) << emfFilled([&](EmfWriter& e) {
                e.stretchDibits(QRect(20, 20, 60, 60), picture, bits);
            }) << quadrantProbes(bits == 1);
        }
        // A red mask of each width over two pixels: the whole field, then only its top bit.
        // Beyond 24 bits a field times 255 no longer fits in 32 bits.
        for (const int width : {8, 24, 25, 31, 32}) {
            // The mask is filled from the top bit down: width 8 gives 0xFF000000 and width 32 all
            // ones. The shift stays between 0 and 24, since a shift by the full 32 bits would be
            // undefined.
            const quint32 mask = 0xFFFFFFFFU << (32 - width);
            const quint32 topBit = 0x80000000U;
            // The first pixel has the whole field set and comes out as full red. The second has
            // only the top bit, about half the field's range: 128 of 255 at 8 bits. That is why
            // near 127 is expected. Green and blue have no mask and stay 0.
            QTest::addRow("wmf stretchdib bitfields, %d-bit red mask", width)
                << wmfFilled([&](WmfWriter& w) {
                       w.stretchDib(QRect(20, 20, 60, 60), QSize(2, 1),
                                    bitfieldsDib({mask, topBit}, mask, 0, 0));
                   })
                << Probes{{{30, 50}, red}, {{70, 50}, QColor(127, 0, 0)}, {{10, 10}, white}};
        }
        QImage blocks(60, 60, QImage::Format_RGB32);
        blocks.fill(qRgb(255, 0, 0));
        // The painter is a temporary and ends with this statement, so it has let go of the image
        // before the writer reads it below. Only the upper right quarter turns green, so a picture
        // turned over would show green at (78, 78).
        QPainter(&blocks).fillRect(30, 0, 30, 30, QColor(0, 255, 0));
        QTest::newRow("emf bitblt 24 bits") << emfFilled([&](EmfWriter& e) {
            e.bitBlt({20, 20}, blocks);
        })
                                            << Probes{{{21, 21}, red},
                                                      {{78, 21}, QColor(0, 255, 0)},
                                                      {{78, 78}, red},
                                                      {{18, 50}, white}};

        // The header's byte count is only an upper bound.
        QByteArray overstated = emfFilled([](EmfWriter& e) { e.rectangle(20, 20, 80, 80); });
        // The declared length is far beyond the bytes that are there. The reader has to go by the
        // real end and still draw the rectangle.
        overstated.replace(48, 4, Bytes().u32(0x7FFFFFF0).data);
        QTest::newRow("emf header overstating its size") << overstated << Probes{{{50, 50}, red}};
    }
    void drawsEachRecord() {
        QFETCH(QByteArray, bytes);
        QFETCH(Probes, probes);
        // The second argument is only a name for the file; the bytes come from memory.
        const QImage picture = renderMetafile(bytes, QStringLiteral("t"));
        // Checked before the probes are read, since they are fixed places in a picture of this
        // size.
        QCOMPARE(picture.size(), QSize(100, 100));
        for (const auto& [at, colour] : probes) {
            const QColor seen(picture.pixel(at));
            QVERIFY2(near(seen, colour), qPrintable(QStringLiteral("(%1, %2) is %3, not %4")
                                                        .arg(at.x())
                                                        .arg(at.y())
                                                        .arg(seen.name(), colour.name())));
        }
    }

    // Exact glyph shapes depend on the font renderer, so the rows give a box with a margin of
    // about 2 pixels that all dark pixels must fall into.
    void textLandsInItsBox_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QRect>("box");
        const auto wmf = [](int align, QPoint at, bool withDx, int escapement = 0) {
            WmfWriter w(QRect(0, 0, 120, 80));
            // The escapement is in tenths of a degree, so 900 below is a quarter turn. The font is
            // the first object and so takes slot 0.
            w.font(-20, "Liberation Sans", escapement).select(0).bkMode(1).textAlign(align);
            // The advances give each letter a width of 15, so its own width in the font no longer
            // counts. The box for that row can be 4 pixels narrower.
            if (withDx) {
                w.extTextOut(at.x(), at.y(), "HH", {15, 15});
            } else {
                w.textOut(at.x(), at.y(), "HH");
            }
            return w.finish();
        };
        // Same text as above, but the font carries its own index 1 and the strings are passed as
        // QString.
        const auto emf = [](int align, QPoint at) {
            EmfWriter e = EmfWriter::pixels(120, 80);
            e.font(1, -20, QStringLiteral("Liberation Sans")).select(1).bkMode(1).textAlign(align);
            e.textOut(at.x(), at.y(), QStringLiteral("HH"));
            return e.finish();
        };
        // "HH" 20 pixels high is about 30 wide, 15 above the baseline.
        QTest::newRow("wmf textout, top left") << wmf(0, {20, 30}, false) << QRect(18, 28, 38, 24);
        QTest::newRow("wmf exttextout with advances")
            << wmf(0, {20, 30}, true) << QRect(18, 28, 34, 24);
        QTest::newRow("emf exttextoutw, top left") << emf(0, {20, 30}) << QRect(18, 28, 38, 24);
        // The reference point (100, 60) is the lower right corner of the text, so the box reaches
        // from 64 to 102 and from 38 to 62.
        QTest::newRow("emf right, bottom") << emf(2 | 8, {100, 60}) << QRect(64, 38, 38, 24);
        // The letters stand on y = 50 and are spread evenly about x = 60. They do not reach below
        // the baseline, so the box ends just under it.
        QTest::newRow("emf centred on the baseline")
            << emf(6 | 24, {60, 50}) << QRect(40, 30, 40, 22);
        // Turned a quarter, the text runs upwards from (30, 70), and what was its height now lies
        // to the right of x = 30.
        QTest::newRow("wmf turned a quarter by escapement")
            << wmf(0, {30, 70}, false, 900) << QRect(28, 32, 24, 40);
    }
    void textLandsInItsBox() {
        QFETCH(QByteArray, bytes);
        QFETCH(QRect, box);
        const auto [in, out] = darkInAndOut(renderMetafile(bytes, QStringLiteral("t")), box);
        // An empty picture would have no stray pixels either, so a minimum of ink has to be found
        // before the zero below means anything.
        QVERIFY2(in > 40, qPrintable(QStringLiteral("%1 dark pixels in the box").arg(in)));
        QCOMPARE(out, 0);
    }

    void mapsToPictureSize_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        // Each draws red over the right half of its picture.
        const auto placeable = [](QRect box, int inch) {
            WmfWriter w(box, inch);
            w.pen(5, 0, 0).select(0).brush(0, kRed).select(1);
            // QRect's right() and bottom() name the last pixel inside, one less than the edge,
            // hence the added 1.
            w.rectangle(box.center().x(), box.top(), box.right() + 1, box.bottom() + 1);
            return w.finish();
        };
        QTest::newRow("placeable at 96 units per inch")
            << placeable(QRect(0, 0, 100, 50), 96) << QSize(100, 50);
        // 2880 units at 1440 to the inch are 2 inches, which makes 192 pixels at 96 to the inch.
        QTest::newRow("placeable in twips")
            << placeable(QRect(0, 0, 2880, 1440), 1440) << QSize(192, 96);
        // The box starts at negative coordinates. Its corner has to become the picture's corner,
        // or the red half would be shifted.
        QTest::newRow("placeable box off the origin")
            << placeable(QRect(-500, -500, 1000, 500), 1000) << QSize(96, 48);
        // The longer side is brought down to 4096 and the other by the same factor, which keeps
        // the shape at two to one.
        QTest::newRow("placeable beyond 4096 is scaled down")
            << placeable(QRect(0, 0, 10000, 5000), 96) << QSize(4096, 2048);
        // Without a placeable header the size comes from the window extent. A negative height only
        // turns the axis round, so the picture's height is its absolute value.
        const auto extent = [](int x, int y) {
            WmfWriter w;
            w.windowExt(x, y).pen(5, 0, 0).select(0).brush(0, kRed).select(1);
            w.rectangle(x / 2, 0, x, y);
            return w.finish();
        };
        QTest::newRow("window extent") << extent(300, 200) << QSize(300, 200);
        QTest::newRow("window extent with y up") << extent(300, -200) << QSize(300, 200);
        // The drawing runs from (10, 20) to (110, 70). Its left half is white and invisible on the
        // white ground, but it must count towards the bounds, or the picture would be 50 pixels
        // wide.
        QTest::newRow("no extent: the bounds of the drawing") << [] {
            WmfWriter w;
            w.pen(5, 0, 0)
                .select(0)
                .brush(0, rgb(255, 255, 255))
                .select(1)
                .rectangle(10, 20, 60, 70);
            w.brush(0, kRed).select(2).rectangle(60, 20, 110, 70);
            return w.finish();
        }() << QSize(100, 50);
        const auto frame = [](QRect frame, QRect bounds) {
            EmfWriter e(frame, bounds);
            // The null pen adds no outline, which would otherwise widen the drawing beyond the
            // given frame or bounds.
            e.select(0x80000008).brush(1, 0, kRed).select(1);
            // The reference device is 96 dpi: 0.01 mm is 96 / 2540 pixels.
            const QRectF f =
                frame.isEmpty() ? QRectF(bounds.adjusted(0, 0, 1, 1))
                                : QRectF(frame.x() * 96 / 2540.0, frame.y() * 96 / 2540.0,
                                         frame.width() * 96 / 2540.0, frame.height() * 96 / 2540.0);
            // The frame is in hundredths of a millimetre and the drawing in device pixels, so the
            // right half is taken from the converted rectangle. With no frame the bounds serve
            // directly, widened by 1 because they include their last pixel.
            e.rectangle(qRound(f.center().x()), qRound(f.top()), qRound(f.right()),
                        qRound(f.bottom()));
            return e.finish();
        };
        // 5080 x 96 / 2540 = 192 pixels across, and half of that down.
        QTest::newRow("emf frame at 96 dpi")
            << frame(QRect(0, 0, 5080, 2540), QRect()) << QSize(192, 96);
        QTest::newRow("emf frame off the origin")
            << frame(QRect(2540, 2540, 2540, 1270), QRect()) << QSize(96, 48);
        // Both corners are included, so the width runs from 0 to 149 and is 150.
        QTest::newRow("emf bounds without a frame")
            << frame(QRect(), QRect(QPoint(0, 0), QPoint(149, 99))) << QSize(150, 100);
        // The frame would give 9600 x 4800 pixels, which is then reduced to the largest size
        // allowed.
        QTest::newRow("emf beyond 4096 is scaled down")
            << frame(QRect(0, 0, 254000, 127000), QRect()) << QSize(4096, 2048);
    }
    void mapsToPictureSize() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        const QImage picture = renderMetafile(bytes, QStringLiteral("t"));
        QCOMPARE(picture.size(), size);
        // Probes at a quarter, three quarters and 2 pixels before the right edge, all on the
        // middle row. At a width of 192 these are 48, 144 and 190. The last one shows that the
        // drawing really fills the width and is not merely placed in it.
        const int y = size.height() / 2;
        QVERIFY(near(QColor(picture.pixel(size.width() / 4, y)), white));
        QVERIFY(near(QColor(picture.pixel(size.width() * 3 / 4, y)), red));
        QVERIFY(near(QColor(picture.pixel(size.width() - 2, y)), red));
    }

    // Each row breaks one rule and gives a piece of the message for it. If an earlier check caught
    // the file first, the text would differ, so the rows also fix which check speaks.
    void refusesBadFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // finish(false) leaves out the end-of-file record. The result is a valid start that broken
        // records can be added to.
        const QByteArray wmfHead = WmfWriter(QRect(0, 0, 10, 10)).finish(false);
        const QByteArray emfHead = EmfWriter::pixels(10, 10).finish(false);

        QTest::newRow("empty file") << QByteArray() << "the file is empty";
        QTest::newRow("not a metafile")
            << QByteArray("this is plain text, not a picture") << "neither";
        QTest::newRow("wmf header only") << wmfHead << "without an end-of-file record";
        QTest::newRow("emf header only") << emfHead << "without an end-of-file record";
        QTest::newRow("wmf cut inside the header") << wmfHead.left(30) << "ends inside its header";
        QTest::newRow("emf cut inside the header") << emfHead.left(60) << "ends inside its header";
        // A reader that moved on by the declared size would stay on this record for ever, so a
        // size of 0 must be refused.
        QTest::newRow("wmf record of size zero")
            << wmfWithRecord(0, 0x001E, {}) << "record 1 has a size of 0 words";
        QTest::newRow("wmf record under 3 words")
            << wmfWithRecord(2, 0x001E, {}) << "has a size of 2 words";
        // Doubled to bytes in 32 bits this size would wrap round to 0xFFFFFFFE, so the comparison
        // with the file's end needs care with the width of the numbers.
        QTest::newRow("wmf record of size 0xFFFFFFFF")
            << wmfWithRecord(0xFFFFFFFF, 0x001E, {}) << "record 1 runs past the end of the file";
        // The record declares 5 words but has only 4: the head of 3 and one parameter. This is the
        // smallest possible overrun.
        QTest::newRow("wmf record one word past the end")
            << wmfWithRecord(5, 0x0102, Bytes().u16(1).data)
            << "record 1 runs past the end of the file";
        // Four bytes are left where a record head needs six.
        QTest::newRow("wmf record cut inside its head")
            << wmfHead + QByteArray(4, '\0') << "cut short";
        QTest::newRow("emf record of size zero")
            << emfWithRecord(33, 0, {}) << "record 2 has a size of 0 bytes";
        QTest::newRow("emf record under 8 bytes")
            << emfWithRecord(33, 4, {}) << "has a size of 4 bytes";
        // This size is odd, so the rule about multiples of 4 speaks before the one about the
        // file's end.
        QTest::newRow("emf record of size 0xFFFFFFFF")
            << emfWithRecord(33, 0xFFFFFFFF, {}) << "not a multiple of 4";
        QTest::newRow("emf record size not a multiple of 4")
            << emfWithRecord(18, 10, Bytes().u32(1).data) << "not a multiple of 4";
        // 16 bytes are declared, but the head of 8 and one parameter of 4 make only 12.
        QTest::newRow("emf record one past the end") << emfWithRecord(18, 16, Bytes().u32(1).data)
                                                     << "record 2 runs past the end of the file";
        // A multiple of 4, unlike 0xFFFFFFFF above, so it passes that rule and has to be stopped
        // by the comparison with the file's length.
        QTest::newRow("emf record of huge declared size")
            << emfWithRecord(18, 0x7FFFFFF0, Bytes().u32(1).data)
            << "runs past the end of the file";
        QByteArray smallHeader = EmfWriter::pixels(10, 10).finish();
        // Byte 4 holds the size of the header record itself. The file is otherwise complete, so
        // this number alone is the reason for the refusal.
        smallHeader.replace(4, 4, Bytes().u32(40).data);
        QTest::newRow("emf header record too small")
            << smallHeader << "header record has a size of 40";
        QByteArray shortDeclared = EmfWriter::pixels(10, 10).finish();
        // Byte 48 holds the length of the whole file, here set to less than the header alone
        // takes.
        shortDeclared.replace(48, 4, Bytes().u32(60).data);
        QTest::newRow("emf declaring fewer bytes than its header")
            << shortDeclared << "smaller than the header";

        QTest::newRow("wmf zero units per inch")
            << WmfWriter(QRect(0, 0, 10, 10), 0).finish() << "zero units per inch";
        QTest::newRow("wmf empty placeable box")
            << WmfWriter(QRect(5, 5, 0, 10)).finish() << "bounding box is empty";

        QTest::newRow("wmf object index out of range")
            << WmfWriter(QRect(0, 0, 10, 10)).pen(0, 1, 0).select(7).finish()
            << "selects object 7, which does not exist";
        // The index is outside the table, while the next row's index 9 is inside it but empty. The
        // two have different messages.
        QTest::newRow("emf object index out of range")
            << EmfWriter::pixels(10, 10).pen(20, 0, 1, 0).finish()
            << "uses object index 20 in a table of 16";
        QTest::newRow("emf selecting a never-created object")
            << EmfWriter::pixels(10, 10).select(9).finish()
            << "selects object 9, which does not exist";
        QTest::newRow("emf creating object 0")
            << EmfWriter::pixels(10, 10).pen(0, 0, 1, 0).finish() << "object 0";
        QTest::newRow("wmf deleting a never-created object")
            << WmfWriter(QRect(0, 0, 10, 10)).pen(0, 1, 0).deleteObject(3).finish()
            << "deletes object 3, which was never created";
        QTest::newRow("emf deleting a never-created object")
            << EmfWriter::pixels(10, 10).deleteObject(3).finish()
            << "deletes object 3, which was never created";
        // The first deletion is right and empties the slot, so the second one finds nothing there.
        QTest::newRow("wmf deleting an object twice")
            << WmfWriter(QRect(0, 0, 10, 10)).pen(0, 1, 0).deleteObject(0).deleteObject(0).finish()
            << "deletes object 0";

        // A DIB header of 60000 x 60000 pixels over a few bytes of rows.
        const QByteArray hugeDib = Bytes()
                                       .u32(40)
                                       .i32(60000)
                                       .i32(60000)
                                       .u16(1)
                                       .u16(24)
                                       .u32(0)
                                       .u32(0)
                                       .i32(0)
                                       .i32(0)
                                       .u32(0)
                                       .u32(0)
                                       .u32(0)
                                       .data;
        // 60000 pixels of 3 bytes make 180,000 bytes a row and 10.8 thousand million in all, more
        // than 32 bits hold. A size computed in 32 bits would come out too small.
        QTest::newRow("wmf bitmap of 60000 x 60000 pixels")
            << WmfWriter(QRect(0, 0, 10, 10))
                   .record(0x0F43, Bytes()
                                       .u32(0xCC0020)
                                       .u16(0)
                                       .i16(10)
                                       .i16(10)
                                       .i16(0)
                                       .i16(0)
                                       .i16(10)
                                       .i16(10)
                                       .i16(0)
                                       .i16(0)
                                       .raw(hugeDib))
                   .finish()
            << "60000 x 60000 pixels that runs past the record";
        // 2^31 - 1 pixels of 32 bits a row, as many rows: their bytes do not fit 64 bits.
        const QByteArray overflowingDib = Bytes()
                                              .u32(40)
                                              .i32(INT_MAX)
                                              .i32(INT_MAX)
                                              .u16(1)
                                              .u16(32)
                                              .u32(0)
                                              .u32(0)
                                              .i32(0)
                                              .i32(0)
                                              .u32(0)
                                              .u32(0)
                                              .u32(0)
                                              .data;
        // The record's head and fields take 80 bytes, so the header is said to start at 80 and the
        // pixels at 120, both inside the record. The offsets are thus in order, and only the size
        // worked out from the bitmap's own dimensions can be refused.
        QTest::newRow("emf bitmap whose size overflows")
            << EmfWriter::pixels(10, 10)
                   .record(81, Bytes()
                                   .raw(EmfWriter::noBounds().data)
                                   .i32(0)
                                   .i32(0)
                                   .i32(0)
                                   .i32(0)
                                   .i32(2)
                                   .i32(2)
                                   .u32(80)
                                   .u32(40)
                                   .u32(120)
                                   .u32(16)
                                   .u32(0)
                                   .u32(0xCC0020)
                                   .i32(2)
                                   .i32(2)
                                   .raw(overflowingDib)
                                   .u32(0)
                                   .u32(0)
                                   .u32(0)
                                   .u32(0))
                   .finish()
            << "runs past the record";
        // The pixels are said to start at byte 4000 of a record that is far shorter. The offsets
        // have to be refused before the bitmap's dimensions are considered.
        QTest::newRow("emf bitmap outside its record")
            << EmfWriter::pixels(10, 10)
                   .record(81, Bytes()
                                   .raw(EmfWriter::noBounds().data)
                                   .i32(0)
                                   .i32(0)
                                   .i32(0)
                                   .i32(0)
                                   .i32(2)
                                   .i32(2)
                                   .u32(80)
                                   .u32(40)
                                   .u32(4000)
                                   .u32(16)
                                   .u32(0)
                                   .u32(0xCC0020)
                                   .i32(2)
                                   .i32(2)
                                   .raw(hugeDib))
                   .finish()
            << "points outside itself";
        // Nothing runs past the record here, since 0 pixels need 0 bytes. The empty width has to
        // be refused by a check of its own.
        QTest::newRow("emf bitmap of no pixels")
            << EmfWriter::pixels(10, 10)
                   .record(81, Bytes()
                                   .raw(EmfWriter::noBounds().data)
                                   .i32(0)
                                   .i32(0)
                                   .i32(0)
                                   .i32(0)
                                   .i32(2)
                                   .i32(2)
                                   .u32(80)
                                   .u32(40)
                                   .u32(120)
                                   .u32(0)
                                   .u32(0)
                                   .u32(0xCC0020)
                                   .i32(2)
                                   .i32(2)
                                   .u32(40)
                                   .i32(0)
                                   .i32(5)
                                   .u16(1)
                                   .u16(24)
                                   .u32(0)
                                   .u32(0)
                                   .i32(0)
                                   .i32(0)
                                   .u32(0)
                                   .u32(0))
                   .finish()
            << "bitmap of 0 x 5 pixels";

        // The saves are never undone, so the stack of saved states would grow with each 8-byte EMF
        // record if it had no limit.
        WmfWriter deepWmf(QRect(0, 0, 10, 10));
        EmfWriter deepEmf = EmfWriter::pixels(10, 10);
        for (int i = 0; i < 10000; ++i) {
            deepWmf.saveDc();
            deepEmf.saveDc();
        }
        QTest::newRow("wmf 10,000 nested savedc")
            << deepWmf.finish() << "more than 1024 levels deep";
        QTest::newRow("emf 10,000 nested savedc")
            << deepEmf.finish() << "more than 1024 levels deep";

        // 100 points are declared but two pairs of coordinates follow. The record's own size is
        // right, so the count has to be compared with the room inside it.
        QTest::newRow("wmf polygon claiming more points than it holds")
            << WmfWriter(QRect(0, 0, 10, 10))
                   .record(0x0324, Bytes().u16(100).i16(1).i16(1).i16(5).i16(5))
                   .finish()
            << "claims 100 points but holds room for 2";
        // 0x40000000 points of 4 bytes each are exactly 2^32 bytes, which is 0 in 32 bits. The
        // limit on the count stops the file before such a product is relied on.
        QTest::newRow("emf polyline16 claiming more points than it holds")
            << EmfWriter::pixels(10, 10)
                   .record(87, Bytes()
                                   .raw(EmfWriter::noBounds().data)
                                   .u32(0x40000000)
                                   .i16(1)
                                   .i16(1)
                                   .i16(5)
                                   .i16(5))
                   .finish()
            << "more than 65535";
        // The total says 3 points, but the two polygons declare 2 each. Trusting either number
        // alone would miscount the points of the second one.
        QTest::newRow("emf polypolygon sizes not adding up")
            << EmfWriter::pixels(10, 10)
                   .record(91, Bytes()
                                   .raw(EmfWriter::noBounds().data)
                                   .u32(2)
                                   .u32(3)
                                   .u32(2)
                                   .u32(2)
                                   .i16(1)
                                   .i16(1)
                                   .i16(5)
                                   .i16(5)
                                   .i16(5)
                                   .i16(1))
                   .finish()
            << "add up to 4, not 3";
        // Unlike the row with the false count, all 70,000 points are present here, so the limit
        // itself is the only reason to refuse.
        QList<QPoint> many(70000, QPoint(1, 1));
        QTest::newRow("emf polyline of 70000 points")
            << EmfWriter::pixels(10, 10).points32(4, many).finish()
            << "holds 70000 points, more than 65535";
        QTest::newRow("wmf zero scale denominator")
            << WmfWriter(QRect(0, 0, 10, 10))
                   .record(0x0410, Bytes().i16(0).i16(1).i16(1).i16(1))
                   .finish()
            << "zero denominator";
        // The zero stands in the second of four places here, and in the first of the WMF row
        // above, because the two formats order numerator and denominator differently.
        QTest::newRow("emf zero scale denominator")
            << EmfWriter::pixels(10, 10).record(31, Bytes().i32(1).i32(0).i32(1).i32(1)).finish()
            << "zero denominator";
        // A negative height is normally turned positive, but INT_MIN has no positive counterpart
        // in an int, so negating it would overflow.
        QTest::newRow("emf font height INT_MIN")
            << EmfWriter::pixels(10, 10).font(1, INT_MIN, QStringLiteral("x")).finish()
            << "font height out of range";
        QTest::newRow("emf infinite world transform")
            << EmfWriter::pixels(10, 10)
                   .worldTransform(std::numeric_limits<float>::infinity(), 0, 0, 1, 0, 0)
                   .finish()
            << "world transform out of range";
        // Four characters are said to start at byte 1000 of a record that is much shorter.
        QTest::newRow("emf text outside its record")
            << EmfWriter::pixels(10, 10)
                   .record(84, Bytes()
                                   .raw(EmfWriter::noBounds().data)
                                   .u32(2)
                                   .f32(1)
                                   .f32(1)
                                   .i32(0)
                                   .i32(0)
                                   .u32(4)
                                   .u32(1000)
                                   .u32(0)
                                   .i32(0)
                                   .i32(0)
                                   .i32(0)
                                   .i32(0)
                                   .u32(0))
                   .finish()
            << "points outside itself";

        // Each fill covers 16.8 million pixels, so 500 of them ask for more than 8 thousand
        // million from a file of a few kilobytes. The cost has to be limited by area, not by the
        // number of bytes or records.
        WmfWriter busy(QRect(0, 0, 4096, 4096), 96);
        busy.pen(5, 0, 0).select(0).brush(0, kRed).select(1);
        for (int i = 0; i < 500; ++i) {
            busy.rectangle(0, 0, 4096, 4096);
        }
        QTest::newRow("500 fills of a 4096 x 4096 picture") << busy.finish() << "more drawing than";
        // Two thousand edges crossing every row: Qt would take minutes to fill it.
        QList<QPoint> comb;
        // Each tooth adds one edge down and one back up, so 1000 teeth make the two thousand
        // edges. The teeth are 4 pixels apart and stay within the width of 4096.
        for (int i = 0; i < 1000; ++i) {
            comb << QPoint(i * 4, 0) << QPoint(i * 4 + 2, 4095);
        }
        WmfWriter intricate(QRect(0, 0, 4096, 4096), 96);
        intricate.pen(5, 0, 0).select(0).brush(0, kRed).select(1).polygon(comb);
        QTest::newRow("a polygon crossing itself on every row")
            << intricate.finish() << "more drawing than";

        QByteArray manyRecords = wmfHead;
        // One small record of 4 words, repeated once more often than is allowed.
        manyRecords.append(Bytes().u32(4).u16(0x0102).u16(1).data.repeated(1000001));
        // An end-of-file record written by hand, 3 words long and with function 0. The file is
        // complete apart from its length, so the refusal cannot come from a missing end.
        manyRecords.append(QByteArray("\x03\x00\x00\x00\x00\x00", 6));
        QTest::newRow("more than 1,000,000 records") << manyRecords << "more than 1000000 records";
    }
    void refusesBadFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        // The returned picture is dropped; only the text of the exception matters. The common
        // beginning and the particular reason are then checked separately.
        const QString error = errorOf([&] { renderMetafile(bytes, QStringLiteral("bad")); });
        QVERIFY2(error.startsWith(QStringLiteral("Metafile is not valid: ")), qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    // Files that ask for far more drawing than they take bytes: each loads or is refused
    // within the time a user waits for a picture (in an optimised build), whether its
    // header gives the picture's size or the drawing has to be measured first.
    void costlyFilesFinishInTime_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The writer is taken by value, so a row can prepare it with a header or a window first.
        // The count depends on the side: 500 fills in pictures of 30000 units, and 350 where the
        // size is 4096, which is the case meant to stay just within the limit.
        const auto fills = [](WmfWriter w, int side) {
            w.pen(5, 0, 0).select(0).brush(0, kRed).select(1);
            for (int i = 0; i < (side > 4096 ? 500 : 350); ++i) {
                w.rectangle(0, 0, side, side);
            }
            return w.finish();
        };
        // The file states no size, so the drawing has to be measured before there is a picture.
        // That first pass has to be bounded as well.
        QTest::newRow("wmf without a size, 500 fills") << fills(WmfWriter(), 30000);
        QTest::newRow("wmf sized by its window, 500 fills")
            << fills(WmfWriter().windowExt(30000, 30000), 30000);
        QList<QPoint> comb;
        // The same comb as in the refusals, stretched to 30 units a tooth, so that it spans nearly
        // 30000 units in both directions.
        for (int i = 0; i < 1000; ++i) {
            comb << QPoint(i * 30, 0) << QPoint(i * 30 + 15, 30000);
        }
        WmfWriter intricate;
        intricate.pen(5, 0, 0).select(0).brush(0, kRed).select(1);
        for (int i = 0; i < 20; ++i) {
            intricate.polygon(comb);
        }
        QTest::newRow("wmf without a size, polygons crossing every row") << intricate.finish();
        // Braces make this an object with an empty frame and empty bounds; with round brackets the
        // line could be read as a function declaration.
        EmfWriter unsized{QRect(), QRect()};
        unsized.select(0x80000008).brush(1, 0, kRed).select(1);
        for (int i = 0; i < 500; ++i) {
            unsized.rectangle(0, 0, 30000, 30000);
        }
        QTest::newRow("emf without a size, 500 fills") << unsized.finish();
        // With advances of 0 all 2000 letters are drawn on the same spot. None of them moves out
        // of the picture, so each costs its full area although the text has no width.
        const QByteArray letters(2000, 'W');
        QTest::newRow("text with zero advances")
            << WmfWriter(QRect(0, 0, 4096, 4096), 96)
                   .font(-8000, "DejaVu Sans")
                   .select(0)
                   .extTextOut(0, 0, letters, QList<int>(letters.size(), 0))
                   .finish();
        // The rectangle gives the drawing a known extent to measure. Pen and brush hold slots 0
        // and 1, so the font is object 2.
        QTest::newRow("text with zero advances, no size")
            << WmfWriter()
                   .pen(5, 0, 0)
                   .select(0)
                   .brush(0, kRed)
                   .select(1)
                   .rectangle(0, 0, 4096, 4096)
                   .font(-8000, "DejaVu Sans")
                   .select(2)
                   .extTextOut(0, 0, letters, QList<int>(letters.size(), 0))
                   .finish();
        // Just within what a file may ask for, each kind of drawing at its most costly.
        QTest::newRow("350 fills of a 4096 x 4096 picture")
            << fills(WmfWriter(QRect(0, 0, 4096, 4096), 96), 4096);
        WmfWriter hatched(QRect(0, 0, 4096, 4096), 96);
        hatched.pen(5, 0, 0).select(0).brush(2, kRed, 5).select(1);
        WmfWriter slanted(QRect(0, 0, 4096, 4096), 96);
        slanted.pen(5, 0, 0).select(0).brush(0, kRed).select(1);
        WmfWriter stretched(QRect(0, 0, 4096, 4096), 96);
        QImage dot(2, 2, QImage::Format_RGB32);
        dot.fill(Qt::blue);
        // Hatched and slanted fills are repeated 25 times, but the stretched bitmap only 3 times,
        // as the counts are chosen per kind of drawing.
        for (int i = 0; i < 25; ++i) {
            hatched.rectangle(0, 0, 4096, 4096);
            // Two long slanted edges cut every row at a different place, so the rows cannot be
            // filled as one block.
            slanted.polygon({{0, 0}, {2000, 4095}, {4095, 0}});
            if (i < 3) {
                stretched.stretchDib(QRect(0, 0, 4096, 4096), dot, 24);
            }
        }
        QTest::newRow("hatched fills") << hatched.finish();
        QTest::newRow("slanted edges over every row") << slanted.finish();
        QTest::newRow("a bitmap stretched over the picture") << stretched.finish();
        // No advances are given, so the letters follow one another at their natural width and soon
        // leave the picture on the right.
        QTest::newRow("text of huge letters") << WmfWriter(QRect(0, 0, 4096, 4096), 96)
                                                     .font(-8000, "DejaVu Sans")
                                                     .select(0)
                                                     .extTextOut(0, 0, letters)
                                                     .finish();
    }
    void costlyFilesFinishInTime() {
        QFETCH(QByteArray, bytes);
        WorkTimer timer;
        // The clock starts after the row has been fetched, so building the bytes is not counted,
        // only the rendering.
        timer.start();
        const QString error = errorOf([&] { renderMetafile(bytes, QStringLiteral("costly")); });
        const qint64 elapsed = timer.elapsed();
        // Printed for passing rows as well, so that a slow drift towards the limit can be seen in
        // the log.
        qInfo() << QTest::currentDataTag() << elapsed << "ms" << error;
        // Both outcomes are allowed, since the row is about time. A refusal must still be the
        // ordinary one and not some other failure.
        QVERIFY2(error == QStringLiteral("(no error)") ||
                     error.startsWith(QStringLiteral("Metafile is not valid: ")),
                 qPrintable(error));
        QVERIFY2(elapsed < kUserWaitMs, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
    }

    // Whatever length a file is cut to, the load fails as a whole.
    void everyTruncationFails_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("wmf") << sampleWmf();
        QTest::newRow("emf") << sampleEmf();
    }
    void everyTruncationFails() {
        QFETCH(QByteArray, bytes);
        // The whole file has to load first; if it were broken itself, the failure of its shortened
        // forms would prove nothing.
        QVERIFY(!renderMetafile(bytes, QStringLiteral("whole")).isNull());
        // Runs from the empty file to the one that lacks a single byte. The full length is left
        // out because it must succeed.
        for (qsizetype length = 0; length < bytes.size(); ++length) {
            const QString error =
                errorOf([&] { renderMetafile(bytes.left(length), QStringLiteral("cut")); });
            QVERIFY2(error.startsWith(QStringLiteral("Metafile is not valid: ")),
                     qPrintable(QStringLiteral("cut to %1 bytes: %2").arg(length).arg(error)));
        }
    }

    void samplesShowShapesTextAndBitmap_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("wmf") << sampleWmf();
        QTest::newRow("emf") << sampleEmf();
    }
    // One file of each kind that mixes shapes, text and a bitmap, so that an object selected for
    // one part and left over in the next would show in the colours.
    void samplesShowShapesTextAndBitmap() {
        QFETCH(QByteArray, bytes);
        const QImage picture = renderMetafile(bytes, QStringLiteral("sample"));
        QCOMPARE(picture.size(), QSize(240, 160));
        QVERIFY(near(QColor(picture.pixel(60, 50)), QColor(220, 40, 40))); // the ellipse
        QVERIFY(near(QColor(picture.pixel(20, 50)), QColor(0, 0, 160)));   // its outline
        QVERIFY(near(QColor(picture.pixel(5, 5)), QColor(255, 255, 224))); // the background
        // The photo is 16 x 12 pixels stretched 4 times: pixel (10, 5) lands at (202, 122).
        const QImage photo = samplePhoto();
        // The photo's corner is at (160, 100). Pixel (10, 5) covers 4 x 4 pixels from (200, 120),
        // and adding 2 gives the middle of that block, away from blending with its neighbours. The
        // next line does the same for pixel (0, 0).
        QVERIFY(near(QColor(picture.pixel(202, 122)), QColor(photo.pixel(10, 5))));
        QVERIFY(near(QColor(picture.pixel(162, 102)), QColor(photo.pixel(0, 0))));
        // The strip is cut off at x = 160, which keeps the photo out of the count. The box is
        // relative to the strip, so its top edge of 4 is y = 116 in the picture.
        const auto [in, out] = darkInAndOut(picture.copy(0, 112, 160, 48), QRect(16, 4, 110, 28));
        // Only the ink inside the box is checked, which shows that the text was drawn; its exact
        // place is tested elsewhere in this class.
        QVERIFY2(in > 200, qPrintable(QString::number(in)));
        Q_UNUSED(out);
    }
};

// The macro creates the application object before the tests run. Qt needs it for fonts, so the
// rows with text depend on it.
QTEST_MAIN(MetafileTest)
#include "test_metafile.moc"
