#include "assets.h"
#include "canvas.h"

#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

// The tour's small teaching pictures, 177 x 97 each: the finger experiment,
// the horopter circle, crossed and uncrossed disparity, a random-dot
// stereogram, free viewing and the autostereogram's picture plane. They are
// diagrams, not photographs: flat colours, no text, the colours the program
// itself uses for the same things (green lines of sight, black horopter
// circle, lime for nearer and aqua for farther than the horopter).
//
// Only + - * / and std::sqrt are used on top of the canvas, so the files come
// out the same on every machine; directions are unit vectors rather than
// angles, which avoids sin and cos altogether.
//
// Each picture is also drawn at 2x and 3x (`scale`): all coordinates stay in
// the pixels of the 177 x 97 picture.

namespace {

constexpr int kWidth = kTourPictureWidth;
constexpr int kHeight = kTourPictureHeight;
constexpr int kSamples = 8;

const QColor kWhite(255, 255, 255);
const QColor kHoropter(0, 0, 0);
const QColor kSight(22, 140, 44);
const QColor kFixation(22, 140, 44);
const QColor kTrace(36, 78, 214);
const QColor kNear(0, 255, 0);       // lime, as the disparity bar
const QColor kNearLine(40, 176, 40); // lime darkened so a thin line reads on white
const QColor kFar(0, 255, 255);      // aqua
const QColor kFarLine(0, 160, 176);
const QColor kMarkerRim(40, 44, 50);
const QColor kDivider(200, 204, 210);

// The eyes follow the eye picture under the workspace.
const QColor kScleraLine(74, 74, 74);
const QColor kEyeFill(241, 239, 234);
const QColor kRetina(230, 160, 162);
const QColor kMacula(200, 118, 122);
const QColor kLensFill(238, 226, 178);
const QColor kLensLine(140, 124, 78);
const QColor kNodal(70, 62, 46);

// ------------------------------------------------------------------ geometry

double dot(QPointF a, QPointF b) {
    return a.x() * b.x() + a.y() * b.y();
}
double length(QPointF v) {
    return std::sqrt(dot(v, v));
}
QPointF unit(QPointF v) {
    return v / length(v);
}
QPointF leftNormal(QPointF v) {
    return {v.y(), -v.x()};
}

// Where the line a-b crosses the horizontal y = row.
QPointF atRow(QPointF a, QPointF b, double row) {
    const double t = (row - a.y()) / (b.y() - a.y());
    return a + (b - a) * t;
}

struct Circle {
    QPointF centre;
    double radius = 0.0;
};

// The circle through three points.
Circle circumcircle(QPointF a, QPointF b, QPointF c) {
    const double d =
        2.0 * (a.x() * (b.y() - c.y()) + b.x() * (c.y() - a.y()) + c.x() * (a.y() - b.y()));
    const double a2 = dot(a, a);
    const double b2 = dot(b, b);
    const double c2 = dot(c, c);
    const QPointF centre((a2 * (b.y() - c.y()) + b2 * (c.y() - a.y()) + c2 * (a.y() - b.y())) / d,
                         (a2 * (c.x() - b.x()) + b2 * (a.x() - c.x()) + c2 * (b.x() - a.x())) / d);
    return {centre, length(a - centre)};
}

// The farther point where the ray from `from` along the unit vector `dir`
// leaves the circle; `from` must lie inside it.
QPointF exitPoint(QPointF from, QPointF dir, QPointF centre, double radius) {
    const QPointF oc = from - centre;
    const double b = dot(oc, dir);
    const double c = dot(oc, oc) - radius * radius;
    return from + dir * (-b + std::sqrt(b * b - c));
}

// ------------------------------------------------------------------ drawing helpers

void line(Canvas& c, QPointF a, QPointF b, double width, const QColor& colour) {
    c.stroke(polylinePath({a, b}), width, colour);
}

void dashedLine(Canvas& c, QPointF a, QPointF b, double dash, double gap, double width,
                const QColor& colour) {
    const double total = length(b - a);
    const QPointF dir = (b - a) / total;
    for (double s = 0.0; s < total; s += dash + gap)
        line(c, a + dir * s, a + dir * std::min(s + dash, total), width, colour);
}

// A coloured dot with a dark rim, so that light colours still read on white.
void marker(Canvas& c, QPointF at, double radius, const QColor& colour) {
    c.fill(circlePath(at, radius + 0.9), kMarkerRim);
    c.fill(circlePath(at, radius), colour);
}

void ring(Canvas& c, QPointF at, double radius, double width, const QColor& colour) {
    c.stroke(circlePath(at, radius), width, colour);
}

// One eye seen from above, looking along `forward`: eyeball with a pink
// retina at the back and a darker fovea, cornea, lens and the lens point
// (nodal point) that all lines of sight pass through.
class TopEye {
public:
    TopEye(QPointF centre, double radius, QPointF target)
        : centre_(centre), radius_(radius), forward_(unit(target - centre)),
          side_(leftNormal(forward_)) {}

    QPointF lens() const { return centre_ + forward_ * (radius_ * 0.7); }
    QPointF fovea() const { return centre_ - forward_ * (radius_ - 1.0); }

    // Where the image of `point` falls on the retina.
    QPointF image(QPointF point) const {
        return exitPoint(lens(), unit(lens() - point), centre_, radius_ - 1.0);
    }

    void draw(Canvas& c) const {
        const QPointF cornea = centre_ + forward_ * (radius_ * 0.55);
        const double corneaRadius = radius_ * 0.55;
        c.fill(circlePath(cornea, corneaRadius + 0.8), kScleraLine);
        c.fill(circlePath(centre_, radius_ + 0.8), kScleraLine);
        c.fill(circlePath(cornea, corneaRadius), kEyeFill);
        c.fill(circlePath(centre_, radius_), kRetina);
        c.fill(circlePath(centre_ + forward_ * 1.3, radius_ - 1.1), kEyeFill);
        c.fill(circlePath(fovea() - forward_ * 0.3, 1.3), kMacula);
        // Lens: an ellipse across the axis.
        const QTransform toEye(side_.x(), side_.y(), forward_.x(), forward_.y(), lens().x(),
                               lens().y());
        const double half = radius_ * 0.42;
        const double thick = radius_ * 0.2;
        c.fill(toEye.map(ellipsePath(QPointF(0.0, 0.0), half + 0.6, thick + 0.6)), kLensLine);
        c.fill(toEye.map(ellipsePath(QPointF(0.0, 0.0), half, thick)), kLensFill);
    }

    void drawNodalPoint(Canvas& c) const { c.fill(circlePath(lens(), 0.9), kNodal); }

    // Line of sight from the fovea through the lens point to `target`.
    void sightLine(Canvas& c, QPointF target, double width, const QColor& colour) const {
        c.stroke(polylinePath({fovea(), lens(), target}), width, colour);
    }

    // Ray from `point` through the lens point to the retina, with the image
    // marked there.
    void ray(Canvas& c, QPointF point, double width, const QColor& colour) const {
        const QPointF hit = image(point);
        c.stroke(polylinePath({point, lens(), hit}), width, colour);
        c.fill(circlePath(hit, 1.2), colour);
    }

private:
    QPointF centre_;
    double radius_;
    QPointF forward_;
    QPointF side_;
};

// Averages two pictures of the same size channel by channel: both eyes'
// views at once, so that what only one eye sees comes out see-through, as a
// double image looks.
QImage average(const QImage& a, const QImage& b) {
    QImage out(a.size(), QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        auto* lo = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < a.width(); ++x)
            lo[x] =
                qRgb((qRed(la[x]) + qRed(lb[x]) + 1) / 2, (qGreen(la[x]) + qGreen(lb[x]) + 1) / 2,
                     (qBlue(la[x]) + qBlue(lb[x]) + 1) / 2);
    }
    return out;
}

// `left` in the target's own pixels.
void blit(QImage& target, const QImage& source, int left) {
    for (int y = 0; y < source.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(target.scanLine(y));
        std::copy(from, from + source.width(), to + left);
    }
}

// ------------------------------------------------------------------ finger experiment

// Two panels side by side, both as the observer sees them: a finger held up
// close and a tree far behind it. Left, the eyes fixate the finger and the
// tree falls apart into two see-through copies; right, they fixate the tree
// and the finger is doubled. A small green ring marks what is fixated.
constexpr int kPanelWidth = 87;
constexpr int kPanelGap = kWidth - 2 * kPanelWidth;
constexpr double kHorizon = 58.0;
const QColor kSky(212, 230, 246);
const QColor kMeadow(190, 218, 160);
const QColor kMeadowFar(172, 204, 146);
const QColor kTrunk(122, 84, 52);
const QColor kCrown(64, 140, 62);
const QColor kCrownLight(96, 170, 86);
const QColor kSkin(236, 196, 168);
const QColor kSkinShade(214, 168, 138);
const QColor kSkinLine(160, 116, 92);
const QColor kNail(248, 224, 214);

QImage fingerScene(double fingerShift, double treeShift, bool fixateFinger, int scale) {
    Canvas c(kPanelWidth, kHeight, kSamples, kSky, scale);
    c.rect(0, kHorizon, kPanelWidth, kHeight - kHorizon, kMeadow);
    c.rect(0, kHorizon, kPanelWidth, 3, kMeadowFar);

    const double mid = kPanelWidth / 2.0;
    const double tx = mid + treeShift;
    c.fill(polygonPath({{tx - 1.5, kHorizon + 2.0},
                        {tx - 0.9, 30.0},
                        {tx + 0.9, 30.0},
                        {tx + 1.5, kHorizon + 2.0}}),
           kTrunk);
    QPainterPath crown = circlePath({tx, 22.0}, 8.0);
    crown.addPath(circlePath({tx - 5.5, 27.0}, 5.5));
    crown.addPath(circlePath({tx + 5.5, 27.0}, 5.5));
    c.fill(crown, kCrown);
    c.fill(circlePath({tx - 3.0, 19.5}, 3.0), kCrownLight);

    // The finger rises from the bottom edge, nail towards the viewer.
    const double fx = mid + fingerShift;
    const double fw = 7.0; // half width
    QPainterPath finger;
    constexpr double kTip = 42.0;
    finger.addRoundedRect(QRectF(fx - fw, kTip, 2.0 * fw, 90.0), fw, fw);
    c.fill(finger, kSkinLine);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(fx - fw + 0.9, kTip + 0.9, 2.0 * fw - 1.8, 90.0), fw - 0.9,
                         fw - 0.9);
    c.fill(inner, kSkin);
    c.rect(fx + 2.6, kTip + 6.0, fw - 3.5, 70.0, kSkinShade);
    QPainterPath nail;
    nail.addRoundedRect(QRectF(fx - 4.0, kTip + 3.5, 8.0, 10.5), 3.6, 3.6);
    c.fill(nail, kSkinLine);
    QPainterPath nailInner;
    nailInner.addRoundedRect(QRectF(fx - 3.2, kTip + 4.3, 6.4, 8.9), 3.0, 3.0);
    c.fill(nailInner, kNail);
    line(c, {fx - 4.0, kTip + 30.0}, {fx + 3.0, kTip + 30.0}, 0.8, kSkinLine);
    line(c, {fx - 3.0, kTip + 32.5}, {fx + 2.0, kTip + 32.5}, 0.8, kSkinLine);

    const QPointF fixation = fixateFinger ? QPointF(fx, kTip + 20.0) : QPointF(tx, 22.0);
    ring(c, fixation, 2.6, 1.2, kFixation);
    return c.toOpaque();
}

QImage drawFingerExperiment(int scale) {
    constexpr double kApart = 11.0; // each copy's offset from the middle
    QImage image(kWidth * scale, kHeight * scale, QImage::Format_RGB32);
    image.fill(kDivider);
    blit(image,
         average(fingerScene(0.0, -kApart, true, scale), fingerScene(0.0, kApart, true, scale)), 0);
    blit(image,
         average(fingerScene(-kApart, 0.0, false, scale), fingerScene(kApart, 0.0, false, scale)),
         (kPanelWidth + kPanelGap) * scale);
    return image;
}

// ------------------------------------------------------------------ top views

// The eyes of the top views: side by side at the bottom, looking up.
constexpr double kMidline = kWidth / 2.0;
constexpr double kEyeApart = 28.0; // from the midline
constexpr double kEyeRow = 82.0;
constexpr double kEyeRadius = 12.0;

// Horopter circle through the fixation point and both lens points, with a
// second point on the circle whose rays land on corresponding retinal
// points (the same distance from each fovea, on the same side).
QImage drawHoropterCircle(int scale) {
    Canvas c(kWidth, kHeight, kSamples, kWhite, scale);
    const QPointF fix(kMidline, 8.0);
    const TopEye left({kMidline - kEyeApart, kEyeRow}, kEyeRadius, fix);
    const TopEye right({kMidline + kEyeApart, kEyeRow}, kEyeRadius, fix);
    const Circle horopter = circumcircle(left.lens(), right.lens(), fix);

    const double dx = -0.72 * horopter.radius;
    const QPointF other(horopter.centre.x() + dx,
                        horopter.centre.y() -
                            std::sqrt(horopter.radius * horopter.radius - dx * dx));

    left.draw(c);
    right.draw(c);
    ring(c, horopter.centre, horopter.radius, 1.1, kHoropter);
    left.sightLine(c, fix, 1.0, kSight);
    right.sightLine(c, fix, 1.0, kSight);
    left.ray(c, other, 0.9, kTrace);
    right.ray(c, other, 0.9, kTrace);
    left.drawNodalPoint(c);
    right.drawNodalPoint(c);
    marker(c, fix, 2.2, kFixation);
    marker(c, other, 2.0, kTrace);
    return c.toOpaque();
}

// Crossed and uncrossed disparity: a point nearer than the horopter (lime)
// and one farther away (aqua), each with its rays to both retinas.
QImage drawDisparity(int scale) {
    Canvas c(kWidth, kHeight, kSamples, kWhite, scale);
    const QPointF fix(kMidline, 30.0);
    const TopEye left({kMidline - kEyeApart, kEyeRow}, kEyeRadius, fix);
    const TopEye right({kMidline + kEyeApart, kEyeRow}, kEyeRadius, fix);
    const Circle horopter = circumcircle(left.lens(), right.lens(), fix);
    const QPointF nearer(kMidline, 50.0);
    const QPointF farther(kMidline, 6.0);

    left.draw(c);
    right.draw(c);
    ring(c, horopter.centre, horopter.radius, 1.0, kHoropter);
    left.sightLine(c, fix, 0.9, kSight);
    right.sightLine(c, fix, 0.9, kSight);
    for (const TopEye* eye : {&left, &right}) {
        eye->ray(c, nearer, 1.0, kNearLine);
        eye->ray(c, farther, 1.0, kFarLine);
    }
    // The images again on top of all lines: the nearer point's lie on the
    // outer (temporal) side of each fovea, the farther point's on the inner.
    for (const TopEye* eye : {&left, &right}) {
        c.fill(circlePath(eye->fovea(), 1.5), kSight);
        c.fill(circlePath(eye->image(nearer), 1.5), kNearLine);
        c.fill(circlePath(eye->image(farther), 1.5), kFarLine);
    }
    left.drawNodalPoint(c);
    right.drawNodalPoint(c);
    marker(c, fix, 2.0, kFixation);
    marker(c, nearer, 2.6, kNear);
    marker(c, farther, 2.6, kFar);
    return c.toOpaque();
}

// ------------------------------------------------------------------ random-dot stereogram

// Two squares of random black and white cells, identical except that a
// square patch in the middle of the left one sits two cells further right;
// the strip it uncovers gets fresh random cells. Viewed in parallel (left
// square for the left eye), the patch floats in front. Thin red outlines
// show where the patch lies in each square.
//
// The cells are whole pixels by nature, so at 2x and 3x every pixel simply
// becomes a block: finer cells would be a different stereogram.
QImage drawRandomDots(int scale) {
    constexpr int kCell = 2;
    constexpr int kCells = 40;
    constexpr int kPatch = 16;
    constexpr int kShift = 2;
    constexpr int kPatchFrom = (kCells - kPatch) / 2;
    constexpr int kSide = kCell * kCells;
    constexpr int kTop = (kHeight - kSide) / 2;
    constexpr int kLeftSquare = 6;
    constexpr int kRightSquare = kWidth - kLeftSquare - kSide;
    static_assert(kRightSquare - kLeftSquare - kSide >= 4);

    Lcg random(0x5eed2d0751ULL);
    std::array<std::array<bool, kCells>, kCells> right{};
    for (auto& row : right)
        for (bool& cell : row)
            cell = random.below(2) == 0;
    auto left = right;
    for (int y = kPatchFrom; y < kPatchFrom + kPatch; ++y) {
        for (int x = kPatchFrom; x < kPatchFrom + kPatch; ++x)
            left[y][x + kShift] = right[y][x];
        for (int x = kPatchFrom; x < kPatchFrom + kShift; ++x)
            left[y][x] = random.below(2) == 0;
    }

    QImage image(kWidth * scale, kHeight * scale, QImage::Format_RGB32);
    image.fill(QColor(236, 238, 242));
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    // Pixel (x, y) of the plain picture.
    auto set = [&image, scale](int x, int y, QRgb colour) {
        for (int dy = 0; dy < scale; ++dy) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y * scale + dy)) +
                        static_cast<std::ptrdiff_t>(x) * scale;
            std::fill(row, row + scale, colour);
        }
    };
    auto paint = [&](const std::array<std::array<bool, kCells>, kCells>& cells, int left0) {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                set(left0 + x, kTop + y, cells[y / kCell][x / kCell] ? black : white);
    };
    paint(left, kLeftSquare);
    paint(right, kRightSquare);

    const QRgb red = qRgb(226, 36, 36);
    auto outline = [&](int x0, int y0, int size) {
        for (int i = 0; i < size; ++i) {
            set(x0 + i, y0, red);
            set(x0 + i, y0 + size - 1, red);
            set(x0, y0 + i, red);
            set(x0 + size - 1, y0 + i, red);
        }
    };
    const int patchTop = kTop + kPatchFrom * kCell - 1;
    const int patchSize = kPatch * kCell + 2;
    outline(kLeftSquare + (kPatchFrom + kShift) * kCell - 1, patchTop, patchSize);
    outline(kRightSquare + kPatchFrom * kCell - 1, patchTop, patchSize);
    return image;
}

// ------------------------------------------------------------------ free viewing

// Two panels seen from above: a stereo pair on a sheet in front of the eyes.
// Left, parallel viewing: each eye looks at its own half, the lines of sight
// meet behind the sheet, and the fused picture appears there. Right, crossed
// viewing: each eye looks at the other half, the lines cross in front of the
// sheet, and the fused picture appears there.
const QColor kSheet(150, 154, 162);
const QColor kHalfPicture(120, 150, 214);
const QColor kPictureDot(220, 60, 40);
const QColor kFused(220, 60, 40);

void freeViewingPanel(Canvas& c, double left0, bool crossed) {
    const double mid = left0 + kPanelWidth / 2.0;
    constexpr double kSheetRow = 48.0;
    constexpr double kApart = 18.0;
    constexpr double kRow = 85.0;
    constexpr double kRadius = 7.0;
    // Where the fused picture appears; the half-pictures' dots are placed
    // where the lines of sight to it cross the sheet.
    const QPointF fused(mid, crossed ? 66.0 : 10.0);
    const TopEye left({mid - kApart, kRow}, kRadius, fused);
    const TopEye right({mid + kApart, kRow}, kRadius, fused);
    const QPointF seenByLeft = atRow(left.lens(), fused, kSheetRow);
    const QPointF seenByRight = atRow(right.lens(), fused, kSheetRow);

    // The sheet, edge on, with the two half-pictures on it.
    c.rect(left0 + 6.0, kSheetRow - 1.0, kPanelWidth - 12.0, 2.0, kSheet);
    for (const QPointF& dot : {seenByLeft, seenByRight})
        c.rect(dot.x() - 7.0, kSheetRow - 2.0, 14.0, 4.0, kHalfPicture);

    left.draw(c);
    right.draw(c);
    for (const auto& [eye, dot] : {std::pair{&left, seenByLeft}, std::pair{&right, seenByRight}}) {
        eye->sightLine(c, dot, 1.0, kSight);
        // Behind the sheet the lines only exist in the viewer's mind.
        if (!crossed)
            dashedLine(c, dot, fused, 2.2, 1.6, 0.9, kSight);
        eye->drawNodalPoint(c);
        c.fill(circlePath(dot, 1.6), kPictureDot);
    }
    ring(c, fused, 3.2, 1.2, kFused);
    c.fill(circlePath(fused, 1.4), kFused);
}

QImage drawFreeViewing(int scale) {
    Canvas c(kWidth, kHeight, kSamples, kWhite, scale);
    c.rect(kPanelWidth, 0, kPanelGap, kHeight, kDivider);
    freeViewingPanel(c, 0.0, false);
    freeViewingPanel(c, kPanelWidth + kPanelGap, true);
    return c.toOpaque();
}

// ------------------------------------------------------------------ autostereogram

// The picture plane seen from above with two points behind it. The lines of
// sight to each point cross the plane at two places (dots of the point's
// colour); the farther point's dots lie further apart, approaching the
// distance between the eyes.
QImage drawAutostereogram(int scale) {
    Canvas c(kWidth, kHeight, kSamples, kWhite, scale);
    constexpr double kPlaneRow = 54.0;
    const QPointF nearPoint(kMidline, 43.0);
    const QPointF farPoint(kMidline, 6.0);
    const QColor nearColour(230, 120, 20);
    const QColor farColour(140, 70, 200);
    const QPointF look = farPoint;
    const TopEye left({kMidline - kEyeApart, kEyeRow}, kEyeRadius, look);
    const TopEye right({kMidline + kEyeApart, kEyeRow}, kEyeRadius, look);

    // The plane, edge on, with a faint repeating pattern.
    c.rect(8.0, kPlaneRow - 1.5, kWidth - 16.0, 3.0, QColor(196, 200, 208));
    for (double x = 8.0; x + 4.0 <= kWidth - 8.0; x += 7.0)
        c.rect(x, kPlaneRow - 1.5, 3.0, 3.0, QColor(164, 170, 182));

    left.draw(c);
    right.draw(c);
    for (const auto& [point, colour] :
         {std::pair{farPoint, farColour}, std::pair{nearPoint, nearColour}}) {
        for (const TopEye* eye : {&left, &right}) {
            const QPointF onPlane = atRow(eye->lens(), point, kPlaneRow);
            line(c, eye->lens(), onPlane, 1.0, colour);
            dashedLine(c, onPlane, point, 2.2, 1.6, 0.9, colour);
        }
    }
    for (const auto& [point, colour] :
         {std::pair{farPoint, farColour}, std::pair{nearPoint, nearColour}}) {
        for (const TopEye* eye : {&left, &right})
            marker(c, atRow(eye->lens(), point, kPlaneRow), 1.9, colour);
        marker(c, point, 2.4, colour);
    }
    left.drawNodalPoint(c);
    right.drawNodalPoint(c);
    return c.toOpaque();
}

} // namespace

const std::vector<TourPicture>& tourPictures() {
    static const std::vector<TourPicture> pictures{
        {QStringLiteral("finger.jpg"), drawFingerExperiment},
        {QStringLiteral("horopter.bmp"), drawHoropterCircle},
        {QStringLiteral("disparation.jpg"), drawDisparity},
        {QStringLiteral("zufallspunkte.bmp"), drawRandomDots},
        {QStringLiteral("freisicht.jpg"), drawFreeViewing},
        {QStringLiteral("autostereogramm.bmp"), drawAutostereogram},
    };
    return pictures;
}
