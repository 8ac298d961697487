#include "assets.h"
#include "canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

// The fusion mode's pictures: a row of bowling pins seen along its length.
// The fused percept sees the row head on, so the front pin hides the others
// apart from their heads; each half-picture sees it from one eye's side, so
// the pins behind slide out to that side, the further ones more.
//
// The scene is built in world units of one pin height and projected with a
// vertical image plane whose centre is shifted with the eye, so the front pin
// stays on the same pixels in all three pictures and only depth changes
// position. Only sqrt is used on top of plain arithmetic: the files have to
// come out identical on every machine, and sqrt is exactly rounded where the
// other maths functions may differ in the last bit between libraries.

namespace {

constexpr int kWidth = kFusionPictureWidth;
constexpr int kHeight = kFusionPictureHeight;
constexpr int kSamples = 8;

// Column 40's centre and the front pin's middle on row 63's centre: the
// program puts exactly that pixel on the object point. At 2x and 3x it is
// the centre of the block that stands for that pixel.
constexpr double kAxisX = 40.5;
constexpr double kFrontHeightPx = 56.0;
constexpr double kFrontBaseY = 63.5 + kFrontHeightPx / 2.0;

constexpr double kFrontDepth = 8.0;
constexpr double kPinSpacing = 1.0;
constexpr double kWallDepth = 13.0;
// Above the pins, so that the heads further back rise over the front one.
constexpr double kEyeHeight = 2.05;
constexpr double kFocal = kFrontHeightPx * kFrontDepth;
constexpr double kHorizonY = kFrontBaseY - kFocal * kEyeHeight / kFrontDepth;
// How far each half-picture's eye sits beside the row's line.
constexpr double kEyeOffset = 0.43;

const QColor kWall(30, 44, 100);
const QColor kSkirting(18, 27, 64);
const QColor kSkirtingTop(52, 70, 136);
const QColor kSeam(96, 56, 24);
const std::array<QColor, 3> kPlanks{QColor(184, 122, 62), QColor(170, 110, 54),
                                    QColor(194, 134, 72)};

const QColor kPinWhite(246, 244, 238);
const QColor kPinRed(214, 40, 36);
const QColor kPinBlue(44, 104, 218);
const QColor kPinGreen(44, 160, 64);

QColor scaled(const QColor& c, double k, double add = 0.0) {
    auto ch = [k, add](int v) {
        return std::clamp(static_cast<int>(std::lround(v * k + add)), 0, 255);
    };
    return QColor(ch(c.red()), ch(c.green()), ch(c.blue()));
}

struct Camera {
    double eyeX; // lateral position of the eye, negative to the left

    QPointF project(double x, double h, double depth) const {
        return {kAxisX + kFocal * (x - eyeX) / depth + kFocal * eyeX / kFrontDepth,
                kHorizonY + kFocal * (kEyeHeight - h) / depth};
    }
};

// ------------------------------------------------------------------ pin shape

// Half-width of a pin at height t (both in pin heights): narrow base, wide
// belly, thin neck, round head. The head is a circle; below it the outline
// runs through hand-placed points with hand-set slopes.
constexpr double kHeadRadius = 0.1;

double pinHalfWidth(double t) {
    struct Key {
        double t, w, slope;
    };
    static constexpr std::array<Key, 8> keys{{
        {0.00, 0.070, 0.90},
        {0.08, 0.118, 0.55},
        {0.28, 0.165, 0.00},
        {0.48, 0.126, -0.36},
        {0.60, 0.076, -0.28},
        {0.68, 0.058, 0.00},
        {0.80, 0.082, 0.30},
        {1.0 - kHeadRadius, kHeadRadius, 0.00},
    }};
    t = std::clamp(t, 0.0, 1.0);
    if (t >= keys.back().t) {
        const double dy = t - keys.back().t;
        return std::sqrt(std::max(0.0, kHeadRadius * kHeadRadius - dy * dy));
    }
    std::size_t i = 0;
    while (keys[i + 1].t < t)
        ++i;
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    const double h = b.t - a.t;
    const double s = (t - a.t) / h;
    const double s2 = s * s;
    const double s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.w + (s3 - 2 * s2 + s) * h * a.slope +
           (-2 * s3 + 3 * s2) * b.w + (s3 - s2) * h * b.slope;
}

struct Band {
    double t0, t1;
    QColor colour;
};

struct Pin {
    double depth;
    std::vector<Band> bands; // bottom to top, together covering 0..1
};

std::vector<Band> plainPin(const QColor& c) {
    return {{0.0, 1.0, c}};
}

std::vector<Band> stripedPin() {
    return {{0.0, 0.625, kPinWhite},
            {0.625, 0.665, kPinRed},
            {0.665, 0.700, kPinWhite},
            {0.700, 0.740, kPinRed},
            {0.740, 1.0, kPinWhite}};
}

// Front to back.
std::vector<Pin> pins() {
    const std::array<std::vector<Band>, 5> looks{
        stripedPin(), plainPin(kPinRed), plainPin(kPinBlue), stripedPin(), plainPin(kPinGreen)};
    std::vector<Pin> out;
    for (std::size_t i = 0; i < looks.size(); ++i)
        out.push_back({kFrontDepth + kPinSpacing * static_cast<double>(i), looks[i]});
    return out;
}

// Light comes from the upper left and a little from the front. Across the
// pin, `a` runs from -1 at the left edge to 1 at the right one; the normal
// there is taken as horizontal, which at this size nobody can tell apart.
QColor pinShade(const QColor& base, double a) {
    const double nz = std::sqrt(std::max(0.0, 1.0 - a * a));
    const double lambert = std::max(0.0, -0.45 * a + 0.66 * nz);
    const double diffuse = 0.60 + 0.50 * lambert;
    const double d = (a + 0.38) / 0.26;
    const double gloss = std::max(0.0, 1.0 - d * d);
    return scaled(base, diffuse * (1.0 - 0.45 * gloss), 255.0 * 0.45 * gloss);
}

// Bands across the pin get narrower towards the edges, where the shade
// changes fastest.
double acrossPin(double u) {
    return (3.0 * u - u * u * u) / 2.0;
}

void drawPin(Canvas& c, const Camera& cam, const Pin& pin) {
    constexpr int kAcross = 14;
    constexpr int kAlongPerUnit = 60;
    constexpr double kRim = 0.5;
    auto surface = [&](double a, double t, double side) {
        // side -1: the half facing us; +1: the back half, whose top rim
        // shows over the front half because we look down on the pin.
        const double w = pinHalfWidth(t);
        return cam.project(a * w, t, pin.depth + side * std::sqrt(std::max(0.0, 1.0 - a * a)) * w);
    };
    struct Piece {
        QPainterPath path;
        QColor colour;
        double a; // across the pin, for the shade
    };
    std::vector<Piece> pieces;
    for (double side : {1.0, -1.0}) {
        for (const Band& band : pin.bands) {
            const int along =
                std::max(2, static_cast<int>(std::ceil((band.t1 - band.t0) * kAlongPerUnit)));
            auto height = [&band, along](int j) {
                return band.t0 + (band.t1 - band.t0) * j / along;
            };
            for (int k = 0; k < kAcross; ++k) {
                const double u0 = -1.0 + 2.0 * k / kAcross;
                const double u1 = -1.0 + 2.0 * (k + 1) / kAcross;
                const double a0 = acrossPin(u0);
                const double a1 = acrossPin(u1);
                std::vector<QPointF> pts;
                for (int j = 0; j <= along; ++j)
                    pts.push_back(surface(a0, height(j), side));
                for (int j = 1; j < 4; ++j)
                    pts.push_back(surface(a0 + (a1 - a0) * j / 4, band.t1, side));
                for (int j = along; j >= 0; --j)
                    pts.push_back(surface(a1, height(j), side));
                for (int j = 3; j > 0; --j)
                    pts.push_back(surface(a0 + (a1 - a0) * j / 4, band.t0, side));
                pieces.push_back({polygonPath(pts), band.colour, acrossPin((u0 + u1) / 2.0)});
            }
        }
    }
    // A thin dark rim keeps the pins apart where a head stands in front of
    // one of the same colour: every piece is stroked first, and the pieces
    // then cover all of the strokes but their outer edge.
    for (const Piece& p : pieces)
        c.stroke(p.path, 2.0 * kRim, scaled(p.colour, 0.42));
    for (const Piece& p : pieces)
        c.fill(p.path, pinShade(p.colour, p.a));
}

// ------------------------------------------------------------------ room

constexpr double kPlankWidth = 0.22;
constexpr double kFloorNear = 6.0;
constexpr double kSkirtingHeight = 0.09;

// The planks run along the row, so their seams point at the vanishing point
// and carry the depth; board ends break them up at seeded places.
void drawFloor(Canvas& c, const Camera& cam, double light) {
    Lcg rng(0xb0b11e);
    for (int i = -12; i < 12; ++i) {
        const double x0 = (i - 0.5) * kPlankWidth;
        const double x1 = x0 + kPlankWidth;
        double d0 = kFloorNear;
        double next = kFloorNear + 0.3 + 0.1 * rng.below(30);
        int tone = rng.below(3);
        while (d0 < kWallDepth) {
            const double d1 = std::min(next, kWallDepth);
            // The floor darkens a little towards the wall.
            const double fade =
                light * (1.0 - 0.22 * (d0 - kFloorNear) / (kWallDepth - kFloorNear));
            c.fill(polygonPath({cam.project(x0, 0, d0), cam.project(x1, 0, d0),
                                cam.project(x1, 0, d1), cam.project(x0, 0, d1)}),
                   scaled(kPlanks[static_cast<std::size_t>(tone)], fade));
            if (d1 < kWallDepth)
                c.stroke(polylinePath({cam.project(x0, 0, d1), cam.project(x1, 0, d1)}), 0.35,
                         scaled(kSeam, light), Qt::FlatCap);
            d0 = d1;
            next = d0 + 2.0 + 0.1 * rng.below(20);
            tone = (tone + 1 + rng.below(2)) % 3;
        }
        c.stroke(polylinePath({cam.project(x0, 0, kFloorNear), cam.project(x0, 0, kWallDepth)}),
                 0.55, scaled(kSeam, light), Qt::FlatCap);
    }
}

void drawWall(Canvas& c, const Camera& cam) {
    const double floorLine = cam.project(0, 0, kWallDepth).y();
    const double top = cam.project(0, kSkirtingHeight, kWallDepth).y();
    c.rect(0, 0, kWidth, floorLine, kWall);
    c.rect(0, top, kWidth, floorLine - top, kSkirting);
    c.rect(0, top, kWidth, 0.6, kSkirtingTop);
}

// Where a pin's shadow falls on the floor: its outline laid down towards the
// back right, away from the light. `grow` widens it for the soft rim.
QPainterPath shadowPath(const Camera& cam, const Pin& pin, double grow) {
    constexpr double kDirX = 0.55;
    constexpr double kDirZ = 0.83;
    constexpr double kLength = 0.6;
    std::vector<QPointF> left;
    std::vector<QPointF> right;
    constexpr int kSteps = 40;
    for (int j = 0; j <= kSteps; ++j) {
        const double t = static_cast<double>(j) / kSteps;
        const double w = pinHalfWidth(t) * grow + (grow - 1.0) * 0.1;
        const double cx = t * kLength * kDirX;
        const double cz = pin.depth + t * kLength * kDirZ;
        left.push_back(cam.project(cx - w * kDirZ, 0, cz + w * kDirX));
        right.push_back(cam.project(cx + w * kDirZ, 0, cz - w * kDirX));
    }
    std::vector<QPointF> outline(left.begin(), left.end());
    outline.insert(outline.end(), right.rbegin(), right.rend());
    return polygonPath(outline);
}

QImage drawScene(double eyeX, int scale) {
    const Camera cam{eyeX};
    Canvas c(kWidth, kHeight, kSamples, kWall, scale);
    drawWall(c, cam);
    drawFloor(c, cam, 1.0);
    const std::vector<Pin> row = pins();
    // Soft shadows: the floor drawn again, darker, inside ever narrower
    // outlines.
    for (const auto& [grow, light] : {std::pair{1.5, 0.9}, {1.25, 0.8}, {1.0, 0.7}}) {
        QPainterPath all;
        all.setFillRule(Qt::WindingFill);
        for (const Pin& pin : row)
            all.addPath(shadowPath(cam, pin, grow));
        c.setClip(all);
        drawFloor(c, cam, light);
        c.clearClip();
    }
    for (auto it = row.rbegin(); it != row.rend(); ++it)
        drawPin(c, cam, *it);
    return c.toOpaque();
}

// ------------------------------------------------------------------ masks

// The half-pictures are cut out along a cloud: overlapping circles and
// ellipses in pixel coordinates, drawn for the left view; the right view
// uses the mirror image.
struct Blob {
    double x, y, rx, ry;
};
constexpr std::array<Blob, 11> kCloud{{
    {40.5, 63.0, 27.0, 42.0},
    {40.0, 28.0, 15.5, 15.5},
    {26.5, 35.0, 12.5, 12.0},
    {55.0, 33.5, 12.5, 12.5},
    {19.0, 56.5, 13.0, 14.0},
    {19.5, 82.0, 12.5, 13.0},
    {62.0, 58.0, 13.0, 13.5},
    {61.5, 84.5, 12.5, 12.5},
    {40.5, 99.0, 14.5, 14.5},
    {26.0, 97.0, 12.0, 11.5},
    {55.5, 98.0, 11.5, 11.5},
}};

bool insideCloud(double x, double y) {
    for (const Blob& b : kCloud) {
        const double dx = (x - b.x) / b.rx;
        const double dy = (y - b.y) / b.ry;
        if (dx * dx + dy * dy <= 1.0)
            return true;
    }
    return false;
}

// The fused picture is a full rectangle but for a few holes near its lower
// left corner; at 2x and 3x each hole is a block of 2 x 2 or 3 x 3 pixels.
constexpr std::array<std::array<int, 2>, 7> kHoles{
    {{0, 125}, {2, 123}, {0, 121}, {4, 125}, {3, 119}, {6, 122}, {1, 117}}};

// `keep` is asked about each pixel's centre, in the plain picture's pixels.
QImage masked(const QImage& scene, int scale, bool (*keep)(double x, double y)) {
    QImage out(scene.size(), QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(scene.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            dst[x] = keep((x + 0.5) / scale, (y + 0.5) / scale) ? (src[x] | 0xff000000u) : 0u;
    }
    return out;
}

} // namespace

QImage drawFusionPicture(int index, int scale) {
    switch (index) {
    case 0:
        return masked(drawScene(0.0, scale), scale, [](double x, double y) {
            const int column = static_cast<int>(x);
            const int row = static_cast<int>(y);
            return std::none_of(kHoles.begin(), kHoles.end(),
                                [column, row](const std::array<int, 2>& h) {
                                    return h[0] == column && h[1] == row;
                                });
        });
    case 1:
        return masked(drawScene(-kEyeOffset, scale), scale,
                      [](double x, double y) { return insideCloud(x, y); });
    case 2:
        return masked(drawScene(kEyeOffset, scale), scale,
                      [](double x, double y) { return insideCloud(kWidth - x, y); });
    default:
        throw std::out_of_range("no such fusion picture");
    }
}
