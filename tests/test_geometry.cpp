/*
 * Checks integer-pixel geometry for points that carry a radius: rounding, distances, angles,
 * circumscribed circles, bounding boxes and drawing. Qt Test runs each private slot as a test, and
 * a slot with a partner ending in _data runs once per row that partner adds, fetching its values
 * by column name. Degenerate input is expected to give a sentinel, not a failure. Drawing is
 * checked in two ways: a recording stub captures the call arguments, and a real canvas over an
 * image lets pixels and restored colours be read back.
 */
#include "canvas/canvas.h"
#include "geometry/geometry.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <numbers>

// Lets the data tables hold these types as QVariant, which addColumn and QFETCH rely on. The macro
// specialises a Qt template, so it has to stay outside the anonymous namespace.
Q_DECLARE_METATYPE(TPointX)
Q_DECLARE_METATYPE(TRect)

namespace {

// Stands in for the canvas where only the call matters.
struct RecordingCanvas {
    // Counted because the fields below keep just the latest box, so a repeated call would
    // otherwise go unnoticed.
    int calls = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    void Ellipse(int l, int t, int r, int b) {
        ++calls;
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
};

} // namespace

class GeometryTest : public QObject {
    Q_OBJECT
private slots:
    void roundNearest_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("half up") << 2.5 << 3;
        QTest::newRow("just below half") << 2.4999 << 2;
        // Ties go up, not away from zero: -2.5 gives -2, where std::round would give -3.
        QTest::newRow("negative half towards +inf") << -2.5 << -2;
        QTest::newRow("negative past half") << -2.6 << -3;
        QTest::newRow("minus one half") << -0.5 << 0;
        QTest::newRow("integral") << 7.0 << 7;
        // Converting an out-of-range double to int is undefined in C++, so the limits are pinned
        // here instead of being left to a plain cast.
        QTest::newRow("huge saturates") << 1e300 << std::numeric_limits<int>::max();
        QTest::newRow("huge negative saturates") << -1e300 << std::numeric_limits<int>::min();
        QTest::newRow("infinity saturates")
            << std::numeric_limits<double>::infinity() << std::numeric_limits<int>::max();
        QTest::newRow("nan is zero") << std::numeric_limits<double>::quiet_NaN() << 0;
    }
    void roundNearest() {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(RoundNearest(value), expected);
    }

    void distance_data() {
        QTest::addColumn<TPointX>("a");
        QTest::addColumn<TPointX>("b");
        QTest::addColumn<double>("expected");
        QTest::newRow("3-4-5") << TPointX(0, 0) << TPointX(3, 4) << 5.0;
        QTest::newRow("radius ignored") << TPointX(0, 0, 7) << TPointX(3, 4, 100) << 5.0;
        QTest::newRow("same point") << TPointX(5, 5) << TPointX(5, 5) << 0.0;
        // A 32-bit sum of squares would wrap negative here.
        QTest::newRow("far apart") << TPointX(-40000, 0) << TPointX(40000, 0) << 80000.0;
    }
    void distance() {
        QFETCH(TPointX, a);
        QFETCH(TPointX, b);
        QFETCH(double, expected);
        // QCOMPARE on doubles allows a relative error only, so the row expecting 0.0 passes for
        // exactly zero.
        QCOMPARE(Distance(a, b), expected);
    }

    void angleAt_data() {
        QTest::addColumn<TPointX>("a");
        QTest::addColumn<TPointX>("b");
        QTest::addColumn<TPointX>("c");
        QTest::addColumn<double>("expected");
        const double pi = std::numbers::pi;
        // The first point is the vertex: from (0, 0) the rays to (10, 0) and (0, 10) stand at pi /
        // 2.
        QTest::newRow("right angle") << TPointX(0, 0) << TPointX(10, 0) << TPointX(0, 10) << pi / 2;
        QTest::newRow("same direction") << TPointX(0, 0) << TPointX(10, 0) << TPointX(20, 0) << 0.0;
        QTest::newRow("opposite") << TPointX(0, 0) << TPointX(10, 0) << TPointX(-10, 0) << pi;
        // Irrational sides: unclamped, rounding would push the cosine past -1 or +1.
        QTest::newRow("opposite, irrational sides")
            << TPointX(0, 0) << TPointX(3, 7) << TPointX(-6, -14) << pi;
        QTest::newRow("same direction, irrational sides")
            << TPointX(1, 1) << TPointX(4, 8) << TPointX(10, 22) << 0.0;
        // A side of length zero has no direction, hence the sentinel in place of an angle.
        QTest::newRow("vertex on b")
            << TPointX(4, 4) << TPointX(4, 4) << TPointX(0, 10) << kNoAngle;
        QTest::newRow("vertex on c")
            << TPointX(4, 4) << TPointX(0, 10) << TPointX(4, 4) << kNoAngle;
    }
    void angleAt() {
        QFETCH(TPointX, a);
        QFETCH(TPointX, b);
        QFETCH(TPointX, c);
        QFETCH(double, expected);
        const double angle = AngleAt(a, b, c);
        // Near 0 and pi an arccosine magnifies rounding: an error of 1e-16 in the cosine moves the
        // angle by about 1e-8, well within this tolerance. A NaN result fails, since its
        // comparison is false.
        QVERIFY2(std::abs(angle - expected) < 1e-6, qPrintable(QString::number(angle, 'g', 17)));
    }

    void circumradius_data() {
        QTest::addColumn<TPointX>("a");
        QTest::addColumn<TPointX>("b");
        QTest::addColumn<TPointX>("c");
        QTest::addColumn<int>("expected");
        QTest::newRow("right angle at c") << TPointX(6, 0) << TPointX(0, 8) << TPointX(0, 0) << 5;
        // The centre (0, -3) lies outside the triangle, 5 from each corner.
        QTest::newRow("obtuse at c") << TPointX(-4, 0) << TPointX(4, 0) << TPointX(0, 2) << 5;
        QTest::newRow("collinear, c outside")
            << TPointX(0, 0) << TPointX(10, 0) << TPointX(20, 0) << kNoCircumradius;
        QTest::newRow("collinear, c between")
            << TPointX(0, 0) << TPointX(10, 10) << TPointX(5, 5) << kNoCircumradius;
        QTest::newRow("a on b") << TPointX(3, 3) << TPointX(3, 3) << TPointX(0, 9)
                                << kNoCircumradius;
        QTest::newRow("c on a") << TPointX(3, 3) << TPointX(9, 0) << TPointX(3, 3)
                                << kNoCircumradius;
        QTest::newRow("all on one")
            << TPointX(1, 1) << TPointX(1, 1) << TPointX(1, 1) << kNoCircumradius;
        // A real circle, but its radius (about 1e12) fits no pixel coordinate.
        QTest::newRow("nearly collinear, beyond range")
            << TPointX(0, 0) << TPointX(2000000, 1) << TPointX(1000000, 0) << kNoCircumradius;
    }
    void circumradius() {
        QFETCH(TPointX, a);
        QFETCH(TPointX, b);
        QFETCH(TPointX, c);
        QFETCH(int, expected);
        QCOMPARE(Circumradius(a, b, c), expected);
    }

    void bounds_data() {
        QTest::addColumn<TRect>("start");
        QTest::addColumn<TPointX>("point");
        QTest::addColumn<TRect>("expected");
        const TRect box{5, 5, 35, 45};
        QTest::newRow("inside leaves it") << box << TPointX(20, 20, 5) << box;
        // The circle's box counts, not just its centre: (50, 0) with radius 5 reaches right to 55
        // and up to -5.
        QTest::newRow("grows up and right") << box << TPointX(50, 0, 5) << TRect{5, -5, 55, 45};
        // An all-zero rectangle counts as the origin, not as empty: left and top stay 0 although
        // the circle starts at 8.
        QTest::newRow("zero rect grows from origin")
            << TRect{} << TPointX(10, 10, 2) << TRect{0, 0, 12, 12};
    }
    void bounds() {
        // Independent of the row, this checks that the order of the points doesn't matter. The
        // parentheses around the expected TRect keep the macro from splitting it at its commas.
        QCOMPARE(BoundsOf(TPointX(10, 10, 5), TPointX(30, 40, 5)), (TRect{5, 5, 35, 45}));
        QCOMPARE(BoundsOf(TPointX(30, 40, 5), TPointX(10, 10, 5)), (TRect{5, 5, 35, 45}));
        QFETCH(TRect, start);
        QFETCH(TPointX, point);
        QFETCH(TRect, expected);
        QCOMPARE(IncludePoint(start, point), expected);
    }

    void movePointKeepsRadius() {
        TPointX p(1, 2, 5);
        // The argument is changed in place as well as returned, so both are checked.
        const TPointX copy = MovePoint(p, 30, 40);
        QCOMPARE(p, TPointX(30, 40, 5));
        QCOMPARE(copy, p);
    }

    void drawPassesTheCircleBox() {
        RecordingCanvas canvas;
        TPointX(100, 100, 5).Draw(canvas);
        QCOMPARE(canvas.calls, 1);
        QCOMPARE(canvas.left, 95);
        QCOMPARE(canvas.top, 95);
        QCOMPARE(canvas.right, 105);
        QCOMPARE(canvas.bottom, 105);
    }

    void fillSquarePaintsItsSquareAndRestoresColours() {
        QImage picture = makeWhitePicture(30, 30);
        Canvas canvas(&picture);
        // Pen and brush differ from each other and from the fill colour, so swapped or unrestored
        // colours show up at the end.
        canvas.SetPenColor(NamedColor::Green);
        canvas.SetBrushColor(NamedColor::Silver);
        FillSquare(canvas, 4, NamedColor::Red, 10, 20);
        // The scan covers a margin of two pixels around the 4-pixel square, x 10 to 13 and y 20 to
        // 23, so painting one pixel too far fails too.
        for (int y = 18; y < 26; ++y) {
            for (int x = 8; x < 16; ++x) {
                const bool inside = x >= 10 && x <= 13 && y >= 20 && y <= 23;
                QCOMPARE(picture.pixel(x, y), inside ? NamedColor::Red : NamedColor::White);
            }
        }
        QCOMPARE(canvas.penColor(), NamedColor::Green);
        QCOMPARE(canvas.brushColor(), NamedColor::Silver);
    }
};

QTEST_GUILESS_MAIN(GeometryTest)
#include "test_geometry.moc"
