/*
 * Draws the toolbar pictures, one function per picture, and offers them as a table that pairs each
 * name with its drawing function. A caller takes an entry and calls its function with a pixel
 * size; that makes a new canvas, paints from back to front and returns the finished image. At 16
 * pixels the shapes are placed by hand or simplified, while most larger pictures go through a
 * shared 32 unit grid that scales positions and chooses the outline width. The dot patterns use
 * fixed seeds, so repeated calls draw the same cells.
 */
#include "assets.h"
#include "canvas.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace {

constexpr int kSamples = 8;

namespace pal {
// The nested namespace lets a colour be called tan beside the C library's function of that name.
const QColor ink(44, 48, 52);
const QColor inkSoft(88, 94, 100);
const QColor white(255, 255, 255);
const QColor grey1(222, 225, 222);
const QColor grey2(186, 190, 186);
const QColor grey3(140, 145, 142);
const QColor screen(118, 124, 128);
const QColor blue(58, 108, 172);
const QColor blueLight(132, 176, 226);
const QColor blueDark(34, 70, 120);
const QColor sky(150, 200, 240);
const QColor yellow(248, 210, 84);
const QColor yellowLight(252, 230, 146);
const QColor yellowDark(206, 150, 40);
const QColor folderDark(196, 140, 34);
const QColor folderBack(232, 182, 70);
const QColor folderFront(248, 214, 110);
const QColor orange(238, 140, 44);
const QColor red(220, 50, 40);
const QColor redDark(150, 26, 20);
const QColor redLight(246, 130, 116);
const QColor green(108, 186, 60);
const QColor greenDark(62, 128, 34);
const QColor wood(176, 118, 52);
const QColor woodDark(112, 70, 26);
const QColor pink(240, 150, 160);
const QColor graphite(60, 60, 66);
const QColor tan(236, 200, 150);
const QColor note(255, 238, 140);
const QColor noteFold(230, 200, 90);
} // namespace pal

// The canvas starts fully transparent, so areas a picture leaves unpainted get no background
// colour.
Canvas iconCanvas(int size, int samples = kSamples) {
    return Canvas(size, size, samples, QColor(Qt::transparent));
}

// Shrinks a convex polygon by moving every edge inwards by `d`; used to leave
// an outline of exactly that width around slanted shapes.
std::vector<QPointF> inset(const std::vector<QPointF>& pts, double d) {
    // Each edge is moved inwards as an endless line, then neighbouring lines are crossed to find
    // the new corners. Consecutive points must differ, because each edge is divided by its length,
    // and neighbouring edges must not be parallel, because the crossing divides by their cross
    // product. `d` must stay small enough that opposite edges do not pass each other.
    const std::size_t n = pts.size();
    // Twice the signed area; only the sign is used, so it is never halved. The square (0,0),
    // (10,0), (10,10), (0,10), clockwise on screen, gives 200.
    double area = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF& a = pts[i];
        const QPointF& b = pts[(i + 1) % n];
        area += a.x() * b.y() - b.x() * a.y();
    }
    // Lets callers list the points in either direction. The top edge of that square runs along
    // (1,0) and its normal (0,1) points down into the shape; listing the points backwards flips
    // both the edge and the sign, so the normal stays the same.
    const double sign = area > 0 ? 1.0 : -1.0;
    struct Line {
        QPointF p, dir;
    };
    std::vector<Line> lines;
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF a = pts[i];
        const QPointF b = pts[(i + 1) % n];
        QPointF dir = b - a;
        dir /= std::hypot(dir.x(), dir.y());
        // Inward normal for the polygon's orientation (y points down).
        const QPointF normal = QPointF(-dir.y(), dir.x()) * sign;
        lines.push_back({a + normal * d, dir});
    }
    std::vector<QPointF> out;
    for (std::size_t i = 0; i < n; ++i) {
        // Corner i lies where the moved edge that ends at point i meets the one that starts there,
        // so the result keeps the order and number of the input points. Adding n first keeps the
        // unsigned index from wrapping round at i = 0.
        const Line& l0 = lines[(i + n - 1) % n];
        const Line& l1 = lines[i];
        const double den = l0.dir.x() * l1.dir.y() - l0.dir.y() * l1.dir.x();
        const QPointF w = l1.p - l0.p;
        // Distance along l0 to the crossing. For the square with d = 1, corner 0 has l0 going up
        // from (1,10) and l1 going right from (0,1); t is 9 and the new corner is (1,1).
        const double t = (w.x() * l1.dir.y() - w.y() * l1.dir.x()) / den;
        out.push_back(l0.p + l0.dir * t);
    }
    return out;
}

// Convex polygon with an outline of width `w` inside its bounds.
void outlined(Canvas& c, const std::vector<QPointF>& pts, const QColor& fill, const QColor& line,
              double w = 1.0) {
    // The line colour fills the whole shape and the smaller copy then covers all but the rim, so a
    // wider outline grows inwards and the bounds stay as given.
    c.fill(polygonPath(pts), line);
    c.fill(polygonPath(inset(pts, w)), fill);
}

void disc(Canvas& c, QPointF centre, double r, const QColor& fill, const QColor& line,
          double w = 1.0) {
    // `r` is the outer radius with the outline included, so it has to be larger than `w`.
    c.fill(circlePath(centre, r), line);
    c.fill(circlePath(centre, r - w), fill);
}

// Filled rectangle with an outline of width `w` inside its bounds.
void box(Canvas& c, double x, double y, double w, double h, const QColor& fill,
         const QColor& outline, double lineWidth) {
    c.rect(x, y, w, h, outline);
    c.rect(x + lineWidth, y + lineWidth, w - 2 * lineWidth, h - 2 * lineWidth, fill);
}

// The 32 and 48 pixel icons share one design, laid out on a 32 pixel grid
// and drawn `k` = 1 or 1.5 times that size. Rectangles put their edges on
// whole pixels at either size, so they stay crisp; outlines are one pixel
// wide at 32 and two at 48 (1.5 would blur them). Slanted and round shapes
// simply scale.
struct Grid {
    // The 16 pixel pictures that need a grid pass 32 here, which gives k = 1 and one pixel lines,
    // so their coordinates are plain pixels.
    explicit Grid(int size) : k(size / 32.0), line(size < 48 ? 1.0 : 2.0) {}

    // Halves round away from zero: at 48, at(1) is 2 and at(3) is 5.
    double at(double v) const { return std::round(v * k); }
    // Not rounded, unlike at(). A point that has to meet a rectangle's edge needs at() instead.
    QPointF p(double x, double y) const { return {x * k, y * k}; }
    std::vector<QPointF> polygon(std::initializer_list<QPointF> points) const {
        std::vector<QPointF> out;
        for (const QPointF& q : points)
            out.push_back(q * k);
        return out;
    }
    QPainterPath rectPath(double x, double y, double w, double h) const {
        return ::rectPath(at(x), at(y), at(x + w) - at(x), at(y + h) - at(y));
    }
    // The size is the difference of two rounded edges, not a rounded size, so shapes that share a
    // grid coordinate also share a pixel edge. Equal sizes can therefore differ by a pixel: at 48
    // a height of 1 covers 33 to 35 at y = 22 but 38 to 39 at y = 25.
    void rect(Canvas& c, double x, double y, double w, double h, const QColor& colour) const {
        c.rect(at(x), at(y), at(x + w) - at(x), at(y + h) - at(y), colour);
    }
    void box(Canvas& c, double x, double y, double w, double h, const QColor& fill,
             const QColor& outline) const {
        ::box(c, at(x), at(y), at(x + w) - at(x), at(y + h) - at(y), fill, outline, line);
    }

    double k;
    // In real pixels, not grid units, so it must not be multiplied by k.
    double line;
};

// ---------------------------------------------------------------- fullscreen

QImage fullscreen(int s) {
    Canvas c = iconCanvas(s);
    // The 16 pixel picture shares the corner brackets, placed 1:1.
    const Grid g(s == 16 ? 32 : s);
    // x1 and y1 are the far edges, so the bars there are placed back from them. With (5, 12, 27,
    // 25, 6, 2) on the grid, the lower right bracket is a bar from 21 to 27 across and 23 to 25
    // down, and an upright from 25 to 27 across and 19 to 25 down.
    auto corners = [&c, &g](double x0, double y0, double x1, double y1, double len, double t) {
        // Four corner brackets pointing outwards: "fill the screen".
        g.rect(c, x0, y0, len, t, pal::white);
        g.rect(c, x0, y0, t, len, pal::white);
        g.rect(c, x1 - len, y0, len, t, pal::white);
        g.rect(c, x1 - t, y0, t, len, pal::white);
        g.rect(c, x0, y1 - t, len, t, pal::white);
        g.rect(c, x0, y1 - len, t, len, pal::white);
        g.rect(c, x1 - len, y1 - t, len, t, pal::white);
        g.rect(c, x1 - t, y1 - len, t, len, pal::white);
    };
    if (s == 16) {
        c.box(0, 1, 16, 14, pal::grey1, pal::ink);
        c.rect(1, 2, 14, 2, pal::blue);
        c.rect(1, 4, 14, 1, pal::ink);
        c.rect(1, 5, 14, 9, pal::screen);
        corners(3, 7, 13, 12, 3, 1);
    } else {
        g.box(c, 1, 3, 30, 26, pal::grey1, pal::ink);
        // Title bar and screen fill the frame inside its outline.
        const double inner = g.at(1) + g.line;
        // The edges are rounded before the line width is taken off. At 48 the frame runs from 2 to
        // 47, so its inside runs from 4 to 45 and is 41 wide.
        const double innerWidth = g.at(31) - g.line - inner;
        const double barBottom = g.at(8);
        // Bar, dividing line and screen share the inside without gaps: at 48 they cover 7 to 12,
        // 12 to 14 and 14 to 42, where the frame's lower outline begins.
        c.rect(inner, g.at(3) + g.line, innerWidth, barBottom - g.at(3) - g.line, pal::blue);
        c.rect(inner, barBottom, innerWidth, g.line, pal::ink);
        g.rect(c, 24, 5, 2, 2, pal::blueLight);
        g.rect(c, 27, 5, 2, 2, pal::blueLight);
        c.rect(inner, barBottom + g.line, innerWidth, g.at(29) - g.line - barBottom - g.line,
               pal::screen);
        corners(5, 12, 27, 25, 6, 2);
    }
    return c.toTransparent();
}

// ---------------------------------------------------------------- horopter

QImage horopter(int s) {
    Canvas c = iconCanvas(s);
    if (s == 16) {
        // Mirrored about column 7: the eyes stand at 3 and 11, and the sight lines end at 6 and 8
        // under the fixation point's block.
        c.pixelRing(7, 6, 5, pal::blue);
        c.pixelLine(3, 10, 6, 2, pal::inkSoft);
        c.pixelLine(11, 10, 8, 2, pal::inkSoft);
        for (int x : {3, 11}) {
            c.pixelDisc(x, 13, 2, pal::ink);
            c.rect(x - 1, 12, 3, 3, pal::white);
        }
        c.rect(6, 0, 3, 3, pal::redDark);
        c.pixel(7, 1, pal::red);
        return c.toTransparent();
    }
    // The circle runs through the fixation point and both eyes' lenses: every
    // point on it is seen with corresponding retinal points.
    const Grid g(s);
    const QPointF centre = g.p(16.0, 13.5);
    const double r = 11.0 * g.k;
    const QPointF fix(centre.x(), centre.y() - r);
    const double eyeR = 4.0 * g.k;
    const double half = 8.0 * g.k;
    c.stroke(circlePath(centre, r), 1.4 * g.k, pal::blue);
    for (double side : {-1.0, 1.0}) {
        // Pythagoras puts the lens on the circle: with r = 11 and half = 8 it lies sqrt(121 - 64),
        // about 7.55 units, below the centre. `half` must not exceed `r`, or the root has no real
        // value.
        const QPointF lens(centre.x() + side * half, centre.y() + std::sqrt(r * r - half * half));
        QPointF axis = fix - lens;
        axis /= std::hypot(axis.x(), axis.y());
        // The eyeball's centre lies one eye radius behind the lens on the line of sight, which
        // turns each eye towards the fixation point. The disc is half a unit larger, so the lens
        // sits just inside its rim.
        const QPointF eye = lens - axis * eyeR;
        disc(c, eye, eyeR + 0.5 * g.k, pal::white, pal::ink, g.line);
        c.stroke(polylinePath({lens, fix}), g.line, pal::ink, Qt::RoundCap);
        c.fill(circlePath(lens - axis * g.k, 1.6 * g.k), pal::ink);
    }
    // Painted last, so that it hides the ends of both sight lines.
    disc(c, fix, 2.6 * g.k, pal::red, pal::redDark, g.line);
    return c.toTransparent();
}

// ---------------------------------------------------------------- fusion

QImage fusion(int s) {
    Canvas c = iconCanvas(s);
    if (s == 16) {
        c.box(6, 0, 4, 16, pal::white, pal::ink);
        // Columns 2 and 13 mirror each other in a 16 pixel picture. The red block leaves the dark
        // disc showing as a rim.
        for (int x : {2, 13}) {
            c.pixelDisc(x, 7, 2, pal::redDark);
            c.rect(x - 1, 6, 3, 3, pal::red);
            c.pixel(x - 1, 6, pal::redLight);
        }
    } else {
        const Grid g(s);
        g.box(c, 13, 1, 6, 30, pal::white, pal::ink);
        // The discs span 2 to 11 and 21 to 30, which leaves two units free on either side of the
        // bar at 13 to 19.
        disc(c, g.p(6.5, 16.0), 4.5 * g.k, pal::red, pal::redDark, g.line);
        disc(c, g.p(25.5, 16.0), 4.5 * g.k, pal::red, pal::redDark, g.line);
    }
    return c.toTransparent();
}

// ---------------------------------------------------------------- dot patterns

// A framed square of cells; `colour` picks each cell's colour. The 32 and
// 48 pixel pictures show the same 13 x 13 cells, two and three pixels wide.
template <typename Pick> QImage cellPattern(int s, Pick colour) {
    Canvas c = iconCanvas(s);
    const int cells = s == 16 ? 6 : 13;
    const int cell = s == 16 ? 2 : s / 16;
    const int line = s < 48 ? 1 : 2;
    // The framed square is 14, 28 or 43 pixels wide for sizes 16, 32 and 48. At 48 the integer
    // halving leaves 2 pixels on the left and top and 3 on the right and bottom.
    const int span = cells * cell + 2 * line;
    const int frame = (s - span) / 2;
    box(c, frame, frame, span, span, pal::white, pal::ink, line);
    // `colour` receives cell indices, not pixels. Both pickers only read tables filled beforehand,
    // so the order of these calls does not affect the picture.
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x)
            c.rect(frame + line + x * cell, frame + line + y * cell, cell, cell,
                   colour(x, y, cells));
    return c.toTransparent();
}

QImage autostereo(int s) {
    static const QColor colours[] = {pal::red,  pal::orange, pal::yellow,    pal::green,
                                     pal::blue, pal::pink,   pal::blueLight, pal::greenDark};
    // Autostereograms repeat their pattern across the picture; a shifted block
    // in the middle stands for the hidden shape.
    const int period = s == 16 ? 3 : 5;
    // The table holds one period of colours for each row. The range of the draws has to match the
    // eight entries of `colours`, and a change to the seed, the period or the fill order gives a
    // different picture.
    Lcg rng(s == 16 ? 0x5eed16u : 0x5eed32u);
    std::vector<int> base(static_cast<std::size_t>(period) * 16);
    for (int& v : base)
        v = rng.below(8);
    return cellPattern(s, [&](int x, int y, int cells) {
        // Shifts rows 4 to 8 of 13, or rows 2 and 3 of 6, from the second period to the right
        // edge. The first period stays unshifted.
        const bool inside = y >= cells / 3 && y < cells - cells / 3 && x >= period;
        const int shift = inside ? 1 : 0;
        // With a period of 5, x = 4 reads column 4, and x = 5 in a shifted row then reads column 1
        // instead of 0. Adding the period and reducing again would keep the index valid for a
        // negative shift too.
        const int col = ((x + shift) % period + period) % period;
        return colours[base[static_cast<std::size_t>(y % 16) * period + col]];
    });
}

QImage stereo(int s) {
    Lcg rng(s == 16 ? 0xd07516u : 0xd07532u);
    // Filled row by row with 32 bits to a row, and the lookup below has to use the same row
    // length. A picture reads at most the first 13 bits of the first 13 rows.
    std::vector<int> bits(32 * 32);
    for (int& b : bits)
        b = static_cast<int>(rng.next() >> 7) & 1;
    return cellPattern(s, [&](int x, int y, int) {
        return bits[static_cast<std::size_t>(y) * 32 + x] ? pal::ink : pal::white;
    });
}

// ---------------------------------------------------------------- pencil

QImage pencil(int s) {
    Canvas c = iconCanvas(s);
    // Pixels per unit of a 16 wide layout: 1, 2 or 3. `g.k` counts units of the 32 wide grid
    // instead, so the two scales must not be mixed up.
    const double k = s / 16.0;
    const bool small = s == 16;
    const Grid g(small ? 32 : s); // k = 1 and one pixel lines for the 16 pixel picture
    const QPointF u = QPointF(1.0, -1.0) / std::sqrt(2.0); // along the pencil, tip to end
    const QPointF v = QPointF(1.0, 1.0) / std::sqrt(2.0);  // across
    const QPointF tip = small ? QPointF(1.0, 15.0) : g.p(2.0, 30.0);
    const double w = (small ? 5.0 : 9.4 * g.k) / 2.0;
    // Measured along the diagonal: 18 pixels go about 12.7 across and 12.7 up, so the end's middle
    // lies near (13.7, 2.3) and its corners still fit into 16 pixels.
    const double len = small ? 18.0 : 36.0 * g.k;
    const double cone = 5.2 * k;
    const double lead = 2.0 * k;
    // Both ends of the metal band are counted back from the pencil's end: at 32 the band runs from
    // 26.8 to 30.8 and the rubber from there to 36.
    const double ferrule0 = len - 4.6 * k;
    const double ferrule1 = len - 2.6 * k;
    // `a` runs along the pencil from the tip; negative `b` is its upper left side, positive `b`
    // its lower right.
    auto P = [&](double a, double b) { return tip + u * a + v * b; };

    // Outline first, then the parts inside it.
    const std::vector<QPointF> whole = {P(0, 0), P(cone, -w), P(len, -w), P(len, w), P(cone, w)};
    c.fill(polygonPath(whole), pal::ink);
    // The outline is deeper at the tip than along the sides, because a sharp corner moves further
    // than the edges do: at 16 pixels a line of 1 moves the tip in by about 2.3.
    const auto in = inset(whole, g.line);
    c.setClip(polygonPath(in));
    // The parts are plain full-width strips. The clip trims them to the taper of the cone and
    // keeps them off the ink outline.
    c.fill(polygonPath({P(0, -w), P(cone, -w), P(cone, w), P(0, w)}), pal::tan);
    c.fill(polygonPath({P(cone, -w), P(ferrule0, -w), P(ferrule0, w), P(cone, w)}), pal::yellow);
    // A lighter facet along the body gives the hexagonal pencil some shape.
    c.fill(polygonPath({P(cone, -w), P(ferrule0, -w), P(ferrule0, -w / 3), P(cone, -w / 3)}),
           pal::yellowLight);
    c.fill(polygonPath({P(cone, w / 3), P(ferrule0, w / 3), P(ferrule0, w), P(cone, w)}),
           pal::yellowDark);
    c.fill(polygonPath({P(ferrule0, -w), P(ferrule1, -w), P(ferrule1, w), P(ferrule0, w)}),
           pal::grey2);
    c.fill(polygonPath({P(ferrule1, -w), P(len, -w), P(len, w), P(ferrule1, w)}), pal::pink);
    // The graphite has to reach the very tip, over the outline, so the clip goes first. Its extra
    // 0.4 makes it slightly wider than the cone: at 16 pixels it is 1.36 to each side at 2.4 from
    // the tip, where the cone has 1.15.
    c.clearClip();
    // Graphite point.
    c.fill(polygonPath({P(0, 0), P(lead + 0.4 * k, -w * lead / cone - 0.4 * k),
                        P(lead + 0.4 * k, w * lead / cone + 0.4 * k)}),
           pal::graphite);
    // The flat caps end these lines at the pencil's sides.
    if (!small) {
        c.stroke(polylinePath({P(ferrule0, -w), P(ferrule0, w)}), g.line, pal::inkSoft,
                 Qt::FlatCap);
        c.stroke(polylinePath({P(ferrule1, -w), P(ferrule1, w)}), g.line, pal::inkSoft,
                 Qt::FlatCap);
    }
    return c.toTransparent();
}

// ---------------------------------------------------------------- folder

QImage folder(int s) {
    Canvas c = iconCanvas(s);
    if (s == 16) {
        // The order gives the depth: the back covers the foot of the tab, the sheet lies on the
        // back, and the front hides the lower part of the sheet.
        c.box(1, 2, 6, 3, pal::folderDark, pal::ink);
        c.box(1, 3, 14, 11, pal::folderBack, pal::ink);
        c.box(3, 5, 10, 5, pal::white, pal::grey3);
        outlined(c, {{3.5, 7.0}, {16.0, 7.0}, {14.5, 14.0}, {0.5, 14.0}}, pal::folderFront,
                 pal::ink);
    } else {
        const Grid g(s);
        g.box(c, 2, 4, 12, 5, pal::folderDark, pal::ink);
        g.box(c, 2, 6, 27, 22, pal::folderBack, pal::ink);
        g.box(c, 5, 9, 21, 10, pal::white, pal::grey3);
        g.rect(c, 8, 12, 14, 1, pal::grey2);
        g.rect(c, 8, 15, 11, 1, pal::grey2);
        // The front's lower edge lies on the back's, whole pixels at either size.
        const double bottom = g.at(28);
        outlined(c, {g.p(7.0, 14.0), g.p(31.5, 14.0), {26.5 * g.k, bottom}, {1.5 * g.k, bottom}},
                 pal::folderFront, pal::ink, g.line);
    }
    return c.toTransparent();
}

// ---------------------------------------------------------------- floppy

QImage floppy(int s) {
    Canvas c = iconCanvas(s);
    if (s == 16) {
        outlined(c, {{1, 1}, {13, 1}, {15, 3}, {15, 15}, {1, 15}}, pal::blue, pal::ink);
        c.box(4, 1, 8, 6, pal::grey1, pal::ink);
        c.rect(8, 2, 2, 4, pal::blueDark);
        c.box(3, 9, 10, 6, pal::white, pal::ink);
        c.rect(5, 11, 6, 1, pal::grey2);
    } else {
        const Grid g(s);
        // Corners on whole pixels, so that the straight sides stay crisp.
        outlined(c,
                 {{g.at(2), g.at(2)},
                  {g.at(26), g.at(2)},
                  {g.at(30), g.at(6)},
                  {g.at(30), g.at(30)},
                  {g.at(2), g.at(30)}},
                 pal::blue, pal::ink, g.line);
        // Its top edge is the body's at 2, and the white label's lower edge is the body's at 30,
        // so the outlines fall on the same pixels there instead of doubling.
        g.box(c, 8, 2, 16, 11, pal::grey1, pal::ink);
        g.rect(c, 17, 4, 4, 7, pal::blueDark);
        g.box(c, 6, 16, 20, 14, pal::white, pal::ink);
        // The label's red band runs right under its top outline.
        c.rect(g.at(6), g.at(16) + g.line, g.at(26) - g.at(6), g.at(19) - g.at(16) - g.line,
               pal::red);
        g.rect(c, 9, 22, 14, 1, pal::grey2);
        g.rect(c, 9, 25, 14, 1, pal::grey2);
    }
    return c.toTransparent();
}

// ---------------------------------------------------------------- tour

QImage tour(int s) {
    Canvas c = iconCanvas(s);
    const QColor body = pal::blueDark;
    if (s == 16) {
        // Sixteen rows of sixteen characters, one for each pixel; only 'X' is given a colour.
        c.pixelArt(
            {
                "................",
                ".........XX.....",
                "........XXXX....",
                "........XXXX....",
                ".........XX.....",
                "........XXX.....",
                ".......XXXXX....",
                "......XXXXX.X...",
                ".....XX.XXX..X..",
                ".....X..XXX.....",
                "........XXXX....",
                ".......XX..XX...",
                "......XX....XX..",
                ".....XX......X..",
                "....XX.......XX.",
                "................",
            },
            {{'X', body}});
        return c.toTransparent();
    }
    // Laid out on the 16 pixel picture's grid.
    const Grid g(s);
    // Positions are in units of the 16 pixel picture, but radii and line widths below are in 32
    // grid units: the head's 3.4 is 1.7 on the scale of its centre.
    auto P = [&g](double x, double y) { return g.p(x * 2.0, y * 2.0); };
    const double limb = 3.2 * g.k;
    c.fill(circlePath(P(9.6, 2.4), 3.4 * g.k), body);
    // The limbs hang together by shared points: both arms start at (9.0, 5.8), and both legs start
    // at (8.0, 9.6), where the trunk ends. Everything has one colour, so overlaps do not show.
    c.stroke(polylinePath({P(9.2, 5.0), P(8.0, 9.6)}), 4.8 * g.k, body);
    c.stroke(polylinePath({P(9.0, 5.8), P(11.0, 8.0), P(12.8, 8.8)}), limb, body);
    c.stroke(polylinePath({P(9.0, 5.8), P(6.6, 7.4), P(5.4, 9.6)}), limb, body);
    c.stroke(polylinePath({P(8.0, 9.6), P(10.4, 12.0), P(11.2, 14.9)}), limb, body);
    c.stroke(polylinePath({P(8.0, 9.6), P(6.6, 12.6), P(3.8, 14.2)}), limb, body);
    return c.toTransparent();
}

// ---------------------------------------------------------------- freeze

QImage freeze(int s) {
    Canvas c = iconCanvas(s);
    if (s == 16) {
        outlined(c, {{2, 1}, {14, 1}, {14, 11}, {10, 15}, {2, 15}}, pal::note, pal::ink);
        outlined(c, {{9.5, 10.5}, {14, 10.5}, {9.5, 15}}, pal::noteFold, pal::ink);
        // Row 9 stays free between the bar, rows 3 to 8, and the dot, rows 10 and 11.
        c.rect(6, 3, 3, 6, pal::red);
        c.rect(6, 10, 3, 2, pal::red);
    } else {
        const Grid g(s);
        outlined(c,
                 {{g.at(4), g.at(2)},
                  {g.at(28), g.at(2)},
                  {g.at(28), g.at(22)},
                  {g.at(20), g.at(30)},
                  {g.at(4), g.at(30)}},
                 pal::note, pal::ink, g.line);
        // The fold's edges lie half an outline inside the note's.
        const double fold = g.line / 2.0;
        // Painted after the note, so the fold covers the note's outline along the cut corner.
        outlined(c,
                 {{g.at(20) - fold, g.at(22) - fold},
                  {g.at(28), g.at(22) - fold},
                  {g.at(20) - fold, g.at(30)}},
                 pal::noteFold, pal::ink, g.line);
        // The bar narrows from 6 units to 3 around x = 15.5, which is also the dot's centre.
        outlined(c, g.polygon({{12.5, 6}, {18.5, 6}, {17, 18}, {14, 18}}), pal::red, pal::redDark,
                 g.line);
        disc(c, g.p(15.5, 22.5), 2.6 * g.k, pal::red, pal::redDark, g.line);
    }
    return c.toTransparent();
}

// ---------------------------------------------------------------- picture

QImage picture(int s) {
    Canvas c = iconCanvas(s);
    const bool small = s == 16;
    const Grid g(small ? 32 : s);
    QPainterPath inner;
    if (small) {
        c.box(0, 2, 16, 13, pal::wood, pal::ink);
        c.box(1, 3, 14, 11, pal::sky, pal::woodDark);
        inner = rectPath(2, 4, 12, 9);
    } else {
        g.box(c, 1, 4, 30, 25, pal::wood, pal::ink);
        g.box(c, 3, 6, 26, 21, pal::sky, pal::woodDark);
        // Inside the inner frame's outline.
        const double left = g.at(3) + g.line;
        const double top = g.at(6) + g.line;
        inner = rectPath(left, top, g.at(29) - g.line - left, g.at(27) - g.line - top);
    }
    // The landscape runs past the frame at the sides and bottom, so it relies on this clip, which
    // must be lifted only after the last hill.
    c.setClip(inner);
    const double k = s / 16.0;
    auto P = [k](double x, double y) { return QPointF(x * k, y * k); };
    c.fill(circlePath(P(10.8, 6.4), small ? 1.7 : 2.9 * g.k), pal::yellow);
    if (!small) {
        // Eight rays, 45 degrees apart. They start at 4.0 units while the sun ends at 2.9, so a
        // gap remains even with the half unit that the round cap adds.
        for (int i = 0; i < 8; ++i) {
            const double a = i * std::numbers::pi / 4.0;
            const QPointF dir(std::cos(a), std::sin(a));
            c.stroke(
                polylinePath({P(10.8, 6.4) + dir * (4.0 * g.k), P(10.8, 6.4) + dir * (5.4 * g.k)}),
                g.k, pal::orange, Qt::RoundCap);
        }
    }
    c.fill(polygonPath({P(1, 13), P(6.0, 6.0), P(9.5, 10.5), P(11.5, 9.0), P(16, 13)}), pal::grey3);
    // The snow's outer corners lie close to the slopes at height 8: the left slope passes x = 4.57
    // there and the right one 7.56. The points between them make the ragged lower edge.
    c.fill(
        polygonPath({P(4.6, 8.0), P(6.0, 6.0), P(7.4, 8.0), P(6.4, 7.6), P(6.0, 8.2), P(5.5, 7.6)}),
        pal::white);
    QPainterPath hills = ellipsePath(P(4.0, 14.5), 7.0 * k, 4.0 * k);
    c.fill(hills, pal::green);
    c.fill(ellipsePath(P(13.0, 15.0), 6.0 * k, 3.6 * k), pal::greenDark);
    c.clearClip();
    return c.toTransparent();
}

} // namespace

// The table is built on the first call and lives until the program ends, so the reference may be
// kept. It holds functions, not images: nothing is drawn until an entry is called with a size, and
// the layouts are made for 16, 32 and 48.
const std::vector<ToolbarIcon>& toolbarIcons() {
    static const std::vector<ToolbarIcon> icons = {
        {QStringLiteral("fullscreen"), fullscreen},
        {QStringLiteral("horopter"), horopter},
        {QStringLiteral("fusion"), fusion},
        {QStringLiteral("autostereo"), autostereo},
        {QStringLiteral("stereo"), stereo},
        {QStringLiteral("pencil"), pencil},
        {QStringLiteral("folder"), folder},
        {QStringLiteral("floppy"), floppy},
        {QStringLiteral("tour"), tour},
        {QStringLiteral("freeze"), freeze},
        {QStringLiteral("picture"), picture},
    };
    return icons;
}
