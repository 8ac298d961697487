/*
 * Draws on small white pictures through Canvas and reads the pixels back to pin down edges,
 * clipping, pen and brush behaviour, copying, text and damage. A test makes the picture first and
 * gives Canvas a pointer to it, so the test and the canvas work on the same pixels and either may
 * change them between steps. Results are judged by single pixels, by a colour count or by the box
 * of non-white pixels. Damage builds up inside the canvas until takeDamage hands it over and
 * empties it, so tests that check several operations in turn take it in between.
 */
#include "canvas/canvas.h"

#include <QtTest>

#include <algorithm>
#include <functional>

using namespace NamedColor;

namespace {

// Colours are compared as whole 32-bit values, so the alpha byte has to be ff to equal an opaque
// pixel.
constexpr QRgb Yellow = 0xffffff00;

// Every pixel of the picture whose colour is not white.
QRect paintedBox(const QImage& picture) {
    // A null rectangle adds nothing to a union, so the first painted pixel sets the box. An
    // untouched picture yields QRect(), which is what rows that paint nothing expect.
    QRect box;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Anything painted in white goes unnoticed here, so an operation has to use another
            // colour for its extent to be measured.
            if (picture.pixel(x, y) != White) {
                box = box.united(QRect(x, y, 1, 1));
            }
        }
    }
    return box;
}

int countColour(const QImage& picture, QRgb colour) {
    int n = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            n += picture.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

using Drawing = std::function<void(Canvas&)>;

} // namespace

// Lets test data columns and QFETCH carry a Drawing. The macro specialises a Qt template and so
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Drawing)

class CanvasTest : public QObject {
    Q_OBJECT
private slots:
    // What one drawing operation paints, as the box of all non-white pixels, and what it
    // reports as damage.
    void paintedArea_data() {
        QTest::addColumn<Drawing>("draw");
        QTest::addColumn<QRect>("painted");
        QTest::addColumn<QRect>("damage");
        // Right and bottom edges are exclusive: 10 to 14 paints columns 10 to 13, hence a width of
        // 4.
        QTest::newRow("FillRect 4x4 at (10,20)") << Drawing([](Canvas& c) {
            c.SetBrushColor(Red);
            c.FillRect(10, 20, 14, 24);
        }) << QRect(10, 20, 4, 4) << QRect(10, 20, 4, 4);
        QTest::newRow("FillRect swapped edges") << Drawing([](Canvas& c) {
            c.SetBrushColor(Red);
            c.FillRect(14, 24, 10, 20);
        }) << QRect(10, 20, 4, 4) << QRect(10, 20, 4, 4);
        // Columns -5 to 2 and rows -5 to 1 are asked for; 0 to 2 and 0 to 1 remain. The damage is
        // clipped in the same way.
        QTest::newRow("FillRect clipped at the picture's edge") << Drawing([](Canvas& c) {
            c.SetBrushColor(Red);
            c.FillRect(-5, -5, 3, 2);
        }) << QRect(0, 0, 3, 2) << QRect(0, 0, 3, 2);
        // Columns 2 to 11 are painted and 12 is left out. Line damage is the box of both end
        // points grown by one pixel on each side, here columns 1 to 13 and rows 4 to 6, so it may
        // exceed what was painted.
        QTest::newRow("LineTo leaves its end pixel, horizontal") << Drawing([](Canvas& c) {
            c.MoveTo(2, 5);
            c.LineTo(12, 5);
        }) << QRect(2, 5, 10, 1) << QRect(1, 4, 13, 3);
        QTest::newRow("LineTo leaves its end pixel, upwards") << Drawing([](Canvas& c) {
            c.MoveTo(7, 30);
            c.LineTo(7, 20);
        }) << QRect(7, 21, 1, 10) << QRect(6, 19, 3, 13);
        // The grown box would run from -1 to 9; cut at the picture's corner it is 0 to 9, ten
        // pixels each way.
        QTest::newRow("LineTo, diagonal") << Drawing([](Canvas& c) {
            c.MoveTo(0, 0);
            c.LineTo(8, 8);
        }) << QRect(0, 0, 8, 8) << QRect(0, 0, 10, 10);
        // Damage is still reported for a line without length: the single point (3,3) grown by one
        // pixel gives a 3x3 box.
        QTest::newRow("LineTo to itself paints nothing") << Drawing([](Canvas& c) {
            c.MoveTo(3, 3);
            c.LineTo(3, 3);
        }) << QRect() << QRect(2, 2, 3, 3);
        QTest::newRow("Ellipse stays in its box") << Drawing([](Canvas& c) {
            c.SetBrushColor(Yellow);
            c.Ellipse(10, 10, 20, 16);
        }) << QRect(10, 10, 10, 6) << QRect(10, 10, 10, 6);
        QTest::newRow("Ellipse swapped box") << Drawing([](Canvas& c) {
            c.SetBrushColor(Yellow);
            c.Ellipse(20, 16, 10, 10);
        }) << QRect(10, 10, 10, 6) << QRect(10, 10, 10, 6);
        QTest::newRow("Ellipse of a point's circle, r 5") << Drawing([](Canvas& c) {
            c.SetBrushColor(Black);
            c.Ellipse(95 - 80, 95 - 80, 105 - 80, 105 - 80);
        }) << QRect(15, 15, 10, 10) << QRect(15, 15, 10, 10);
        // A wider pen grows inwards from the box, so neither the painted area nor the damage gets
        // larger with the pen width.
        QTest::newRow("Ellipse with a 2-pixel pen stays in its box") << Drawing([](Canvas& c) {
            c.SetPenWidth(2);
            c.Ellipse(5, 5, 45, 35);
        }) << QRect(5, 5, 40, 30) << QRect(5, 5, 40, 30);
        // An empty box reports no damage, unlike the line without length above.
        QTest::newRow("Ellipse of radius 0 paints nothing")
            << Drawing([](Canvas& c) { c.Ellipse(9, 9, 9, 9); }) << QRect() << QRect();
        QTest::newRow("Far-off line clipped to the picture") << Drawing([](Canvas& c) {
            c.MoveTo(-1000000, 10);
            c.LineTo(1000000, 10);
        }) << QRect(0, 10, 50, 1) << QRect(0, 9, 50, 3);
    }
    void paintedArea() {
        QFETCH(Drawing, draw);
        QFETCH(QRect, painted);
        QFETCH(QRect, damage);
        // The clipping rows depend on this size: the far-off line is expected to fill exactly the
        // 50 columns.
        QImage picture = makeWhitePicture(50, 40);
        Canvas canvas(&picture);
        draw(canvas);
        QCOMPARE(paintedBox(picture), painted);
        QCOMPARE(canvas.takeDamage(), damage);
        // Taking the damage must have emptied it, otherwise the next operation would report this
        // one's area again.
        QCOMPARE(canvas.damage(), QRect());
    }

    void ellipseOutlineWithPenInsideWithBrush() {
        QImage picture = makeWhitePicture(40, 40);
        Canvas canvas(&picture);
        canvas.SetPenColor(Blue);
        canvas.SetBrushColor(Yellow);
        canvas.Ellipse(10, 10, 30, 30);
        // Rim on all four sides, brush in the middle, white just outside.
        for (const QPoint rim : {QPoint(10, 19), QPoint(29, 20), QPoint(19, 10), QPoint(20, 29)}) {
            QCOMPARE(picture.pixel(rim), Blue);
        }
        QCOMPARE(picture.pixel(20, 20), Yellow);
        // One pixel in from the rim at column 10 the brush already shows, so the outline is one
        // pixel wide with no gap behind it.
        QCOMPARE(picture.pixel(11, 20), Yellow);
        QCOMPARE(picture.pixel(9, 19), White);
        QCOMPARE(picture.pixel(30, 20), White);
        QCOMPARE(picture.pixel(10, 10), White); // corners of the box lie outside
        // Symmetric about the box's centre.
        for (int y = 10; y < 30; ++y) {
            for (int x = 10; x < 30; ++x) {
                // The box covers 10 to 29, and 10 + 29 = 39, so 39 - x is the mirror column: 10
                // pairs with 29, 19 with 20.
                QCOMPARE(picture.pixel(x, y), picture.pixel(39 - x, y));
                QCOMPARE(picture.pixel(x, y), picture.pixel(x, 39 - y));
            }
        }
    }

    void penStyleAndWidth() {
        QImage picture = makeWhitePicture(100, 20);
        Canvas canvas(&picture);
        canvas.MoveTo(0, 2);
        // The end pixel at column 100 is left out and lies outside anyway, so columns 0 to 99 give
        // exactly 100 black pixels.
        canvas.LineTo(100, 2);
        QCOMPARE(countColour(picture.copy(0, 2, 100, 1), Black), 100);

        canvas.SetPenStyle(PenStyle::DashDot);
        canvas.MoveTo(0, 6);
        canvas.LineTo(100, 6);
        const int dashed = countColour(picture.copy(0, 6, 100, 1), Black);
        // The bounds are loose on purpose of the check: a solid line would give 100, and the exact
        // pattern is sampled pixel by pixel below.
        QVERIFY2(dashed > 40 && dashed < 70, qPrintable(QString::number(dashed)));
        // A dash, then a dot standing alone between two gaps.
        QCOMPARE(picture.pixel(0, 6), Black);
        QCOMPARE(picture.pixel(10, 6), White);
        QCOMPARE(picture.pixel(16, 6), Black);
        QCOMPARE(picture.pixel(20, 6), White);

        canvas.SetPenStyle(PenStyle::Solid);
        canvas.SetPenWidth(2);
        canvas.MoveTo(10, 12);
        canvas.LineTo(50, 12);
        // Copying from row 9 down keeps the lines at rows 2 and 6 out of the box, and the
        // translation restores picture coordinates. The 2-pixel pen covers the path's own row and
        // the one above, 11 and 12, and likewise starts one column early at 9.
        QCOMPARE(paintedBox(picture.copy(0, 9, 100, 11)).translated(0, 9), QRect(9, 11, 41, 2));
    }

    void arcRunsCounterClockwiseBetweenItsRays() {
        QImage picture = makeWhitePicture(60, 60);
        Canvas canvas(&picture);
        // From the ray to the right round to the ray upwards: the upper right quarter.
        canvas.Arc(10, 10, 50, 50, 50, 30, 30, 0);
        const QRect box = paintedBox(picture);
        // The box's centre is (30,30). The ray points give directions and need not lie on the
        // curve: (30,0) is ten pixels above its top.
        QVERIFY(box.left() >= 29 && box.bottom() <= 30);
        QCOMPARE(picture.pixel(49, 29), Black);
        QCOMPARE(picture.pixel(30, 10), Black);
        QCOMPARE(picture.pixel(10, 30), White);
        QCOMPARE(canvas.takeDamage(), box);

        // The other way round gives the other three quarters.
        QImage rest = makeWhitePicture(60, 60);
        Canvas restCanvas(&rest);
        restCanvas.Arc(10, 10, 50, 50, 30, 0, 50, 30);
        QCOMPARE(rest.pixel(10, 30), Black);
        // This pixel is 10 right of and 17 above the centre, about 20 away, so it lies on the
        // circle but in the quarter that must stay empty.
        QCOMPARE(rest.pixel(40, 13), White);
        QCOMPARE(rest.pixel(30, 49), Black);
    }

    void dashDotArcShowsGaps() {
        QImage picture = makeWhitePicture(220, 220);
        Canvas canvas(&picture);
        canvas.Arc(10, 10, 210, 210, 210, 110, 10, 110); // upper half
        const int solid = countColour(picture, Black);
        // Without clearing, the solid arc would show through the gaps and both counts would agree.
        // The canvas keeps drawing into the same picture.
        picture.fill(White);
        canvas.SetPenStyle(PenStyle::DashDot);
        canvas.Arc(10, 10, 210, 210, 210, 110, 10, 110);
        const int dashed = countColour(picture, Black);
        QVERIFY2(dashed > solid / 3 && dashed < solid * 3 / 4,
                 qPrintable(QStringLiteral("%1 of %2").arg(dashed).arg(solid)));
    }

    // A path is laid out in logical pixels and drawn at the device resolution, within the
    // damage it reports; by AND it leaves dark pixels under it dark.
    void pathAtDeviceResolution_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
        QTest::newRow("3x") << 3.0;
    }
    void pathAtDeviceResolution() {
        QFETCH(double, scale);
        const int side = static_cast<int>(40 * scale);
        QImage picture = makeWhitePicture(side, side);
        Canvas canvas(&picture);
        canvas.setScale(scale);
        canvas.SetBrushColor(Black);
        QPainterPath disc;
        disc.addEllipse(QPointF(20.0, 20.0), 10.0, 10.0);
        canvas.DrawPath(disc, false);
        // Turns logical coordinates into device pixels, so the same checks serve each scale: (28,
        // 20) at 3x reads pixel (84, 60).
        const auto at = [&](double x, double y) {
            return picture.pixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
        };
        QCOMPARE(at(20.0, 20.0), Black);
        QCOMPARE(at(28.0, 20.0), Black);
        QCOMPARE(at(31.0, 20.0), White);
        QVERIFY(canvas.damage().contains(paintedBox(picture)));
        // Bounds the damage from above, as covering the paint alone would also hold for the whole
        // picture. The disc is 20 logical pixels wide; at 2x that is 40 device pixels, and up to
        // 46 are allowed.
        QVERIFY(canvas.damage().width() <= static_cast<int>(std::ceil(22 * scale)) + 2);

        QPainterPath square;
        square.addRect(QRectF(5.0, 5.0, 30.0, 30.0));
        canvas.SetBrushColor(Silver);
        canvas.DrawPath(square, false, CopyMode::And);
        QCOMPARE(at(20.0, 20.0), Black);
        // Inside the square but outside the disc, so silver falls on white here, while the centre
        // keeps the disc's black.
        QCOMPARE(at(7.0, 7.0), Silver);
        QCOMPARE(at(2.0, 2.0), White);
    }

    void copyRectPlainAndAnd() {
        QImage target = makeWhitePicture(4, 2);
        target.setPixel(1, 0, Silver);
        target.setPixel(2, 0, Green);
        target.setPixel(3, 0, Red);
        QImage source = makeWhitePicture(4, 2);
        for (int x = 0; x < 3; ++x) {
            source.setPixel(x, 0, Silver);
        }
        Canvas canvas(&target);
        canvas.CopyRect(TRect{0, 0, 4, 1}, source, TRect{0, 0, 4, 1}, CopyMode::And);
        QCOMPARE(target.pixel(0, 0), Silver); // white AND silver
        QCOMPARE(target.pixel(1, 0), Silver); // silver AND silver
        QCOMPARE(target.pixel(2, 0), Green);  // green AND silver keeps green
        QCOMPARE(target.pixel(3, 0), Red);    // white source leaves the target
        QCOMPARE(canvas.takeDamage(), QRect(0, 0, 4, 1));

        canvas.CopyRect(TRect{0, 1, 4, 2}, source, TRect{0, 0, 4, 1});
        for (int x = 0; x < 4; ++x) {
            QCOMPARE(target.pixel(x, 1), source.pixel(x, 0));
        }
    }

    void copyRectClipsAndStretches() {
        QImage source = makeWhitePicture(5, 1);
        // The five colours must differ, since the stretching check below identifies a source
        // column by its colour.
        const QRgb colours[5] = {Red, Green, Blue, Lime, Aqua};
        for (int x = 0; x < 5; ++x) {
            source.setPixel(x, 0, colours[x]);
        }
        QImage target = makeWhitePicture(6, 2);
        Canvas canvas(&target);
        // Partly left of the picture: only what lands inside is copied.
        canvas.CopyRect(TRect{-2, 0, 3, 1}, source, TRect{0, 0, 5, 1});
        // Target column x takes source column x + 2, so column 0 shows the third colour and column
        // 2 the fifth.
        QCOMPARE(target.pixel(0, 0), Blue);
        QCOMPARE(target.pixel(2, 0), Aqua);
        QCOMPARE(target.pixel(3, 0), White);
        // Five columns into four: every target pixel is one of the source's, in order.
        canvas.CopyRect(TRect{0, 1, 4, 2}, source, TRect{0, 0, 5, 1});
        QCOMPARE(target.pixel(0, 1), Red);
        QCOMPARE(target.pixel(4, 1), White);
        int last = -1;
        for (int x = 0; x < 4; ++x) {
            const int index =
                static_cast<int>(std::find(colours, colours + 5, target.pixel(x, 1)) - colours);
            // An index of 5 means the colour is not in the source, as a blend of neighbours would
            // be. Strictly rising indices rule out repeated or reordered columns; one of the five
            // is dropped.
            QVERIFY(index < 5 && index > last);
            last = index;
        }
    }

    void textStandsOnAnOpaqueBox() {
        QImage picture = makeWhitePicture(120, 40);
        Canvas canvas(&picture);
        canvas.SetBrushColor(Yellow);
        const QRect box = canvas.TextOut(5, 6, QStringLiteral("Linse"));
        QCOMPARE(box.topLeft(), QPoint(5, 6));
        // Text size depends on the font in use, so only lower bounds are checked, and later checks
        // work from the returned box.
        QVERIFY(box.width() > 10 && box.height() >= 8);
        QCOMPARE(picture.pixel(box.topLeft()), Yellow);
        QCOMPARE(picture.pixel(box.bottomRight()), Yellow);
        QCOMPARE(picture.pixel(4, 6), White);
        QCOMPARE(picture.pixel(box.right() + 1, box.bottom()), White);
        // Fewer yellow pixels than the box holds means that glyphs were drawn over the background.
        QVERIFY(countColour(picture.copy(box), Yellow) < box.width() * box.height());
        QCOMPARE(canvas.takeDamage(), box);

        picture.fill(White);
        canvas.SetBrushStyle(BrushStyle::Clear);
        canvas.TextOut(5, 6, QStringLiteral("Linse"));
        QCOMPARE(countColour(picture, Yellow), 0);
        QVERIFY(countColour(picture, White) < picture.width() * picture.height());
    }

    void maskedDrawingSkipsTransparentPixels() {
        QImage sprite(2, 2, QImage::Format_ARGB32);
        sprite.fill(Qt::transparent);
        sprite.setPixel(0, 0, Red);
        sprite.setPixel(1, 1, 0x80008000); // half transparent counts as opaque
        QImage picture = makeWhitePicture(5, 5);
        // Placed where the sprite's transparent pixel (1,0) will land, to show that the picture's
        // own colour survives there.
        picture.setPixel(3, 2, Blue);
        Canvas canvas(&picture);
        canvas.DrawMasked(2, 2, sprite);
        QCOMPARE(picture.pixel(2, 2), Red);
        QCOMPARE(picture.pixel(3, 2), Blue);
        QCOMPARE(picture.pixel(2, 3), White);
        // The half-transparent pixel arrives as full green: its alpha is dropped, not used to
        // blend with the white below.
        QCOMPARE(picture.pixel(3, 3), Green);
        // Damage covers the sprite's whole box, the transparent pixels included.
        QCOMPARE(canvas.takeDamage(), QRect(2, 2, 2, 2));
        // Hanging over the edge is clipped, not a crash.
        canvas.DrawMasked(4, 4, sprite);
        QCOMPARE(picture.pixel(4, 4), Red);
        QCOMPARE(canvas.takeDamage(), QRect(4, 4, 1, 1));
    }

    void damageIsTheUnionOfTouchedBoxes() {
        QImage picture = makeWhitePicture(100, 100);
        Canvas canvas(&picture);
        canvas.FillRect(10, 10, 20, 20);
        canvas.Ellipse(50, 60, 60, 70);
        // The fill ends at pixel (19,19) and the ellipse spans (50,60) to (59,69); the union also
        // takes in the untouched area between them.
        QCOMPARE(canvas.damage(), QRect(QPoint(10, 10), QPoint(59, 69)));
        canvas.takeDamage();
        canvas.FillRect(90, 90, 200, 200);
        QCOMPARE(canvas.takeDamage(), QRect(90, 90, 10, 10));
    }

    void keepsPenAndBrushWhenRetargeted() {
        QImage first = makeWhitePicture(10, 10);
        QImage second = makeWhitePicture(20, 20);
        Canvas canvas(&first);
        canvas.SetPenWidth(2);
        canvas.SetBrushColor(Red);
        canvas.setPicture(&second);
        QCOMPARE(canvas.penWidth(), 2);
        // These pixels lie outside the 10x10 first picture, so finding red there shows both that
        // the target changed and that the brush was kept.
        canvas.FillRect(15, 15, 17, 17);
        QCOMPARE(second.pixel(16, 16), Red);
    }
};

// Supplies main with the application object and runs the slots. The moc file has to be included
// after the class because Q_OBJECT is used inside a .cpp file.
QTEST_MAIN(CanvasTest)
#include "test_canvas.moc"
