#include "assets.h"
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kWidth = 268;
constexpr int kHeight = 100;
constexpr int kSamples = 8;
constexpr double kMidline = 134.0;
constexpr double kPi = std::numbers::pi;

double deg(double d) {
    return d * kPi / 180.0;
}

const QColor kBackground(255, 255, 255);
const QColor kScleraLine(74, 74, 74);
const QColor kEyeFill(241, 239, 234);
const QColor kRetina(230, 160, 162);
const QColor kMacula(214, 138, 140);
const QColor kCorneaLine(96, 96, 96);
const QColor kIris(112, 84, 46);
const QColor kCiliary(168, 128, 92);
const QColor kZonule(150, 140, 120);
const QColor kLensFill(238, 226, 178);
const QColor kLensLine(140, 124, 78);
const QColor kLensCentre(70, 62, 46);
const QColor kNerveFill(236, 224, 194);
const QColor kNerveLine(110, 106, 100);
const QColor kSkin(241, 214, 192);
const QColor kSkinLight(247, 228, 212);
const QColor kSkinLine(166, 132, 110);

double smoothstep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// One eye in its own frame: `axial` runs along the optical axis from the lens
// centre towards the front, `lateral` across it. Angles around the eyeball
// centre are measured from the front, positive towards +lateral. The eyeball
// outline is the circle that has lens centre and fovea as a diameter: the
// program projects retinal images onto exactly that circle.
class Eye {
public:
    Eye(QPointF lens, QPointF fovea) : lens_(lens) {
        const QPointF axis = lens - fovea;
        const double len = std::hypot(axis.x(), axis.y());
        forward_ = axis / len;
        side_ = QPointF(-forward_.y(), forward_.x());
        radius_ = len / 2.0;
        centre_ = (lens + fovea) / 2.0;
        // Towards the nose, expressed as the sign of `lateral`.
        nasal_ = ((kMidline - centre_.x()) * side_.x() > 0) ? 1.0 : -1.0;

        // Cornea: a smaller sphere bulging out in front of the lens.
        corneaCentre_ = kCorneaApex - kCorneaRadius;
        const double a = (corneaCentre_ * corneaCentre_ - kCorneaRadius * kCorneaRadius) /
                         (2.0 * (radius_ + corneaCentre_));
        limbusAxial_ = a;
        limbusLateral_ =
            std::sqrt(kCorneaRadius * kCorneaRadius - (a - corneaCentre_) * (a - corneaCentre_));
        limbusAngle_ = std::atan2(limbusLateral_, a + radius_);
        discAngle_ = kPi - nasal_ * deg(kDiscOffsetDeg);
        discHalfAngle_ = std::asin((kNerveWidth / 2.0) / radius_);
    }

    void draw(Canvas& c) const {
        drawNerve(c);
        c.fill(bodyPath(), kEyeFill);
        drawRetina(c);
        drawDisc(c);
        drawLens(c);
        c.setClip(bodyPath());
        drawIris(c);
        c.clearClip();
        drawOutline(c);
    }

private:
    static constexpr double kCorneaApex = 9.0; // in front of the lens centre
    static constexpr double kCorneaRadius = 14.0;
    static constexpr double kScleraWidth = 1.6;
    static constexpr double kRetinaWidth = 3.4;
    static constexpr double kRetinaFrom = 68.0;    // degrees from the front
    static constexpr double kDiscOffsetDeg = 40.0; // optic disc, nasal of the fovea
    static constexpr double kNerveWidth = 6.6;
    static constexpr double kLensHalfThickness = 2.6;
    static constexpr double kLensHalfHeight = 7.5;
    static constexpr double kPupil = 4.0;

    QPointF at(double axial, double lateral) const {
        return lens_ + forward_ * axial + side_ * lateral;
    }
    QPointF dir(double angle) const { return forward_ * std::cos(angle) + side_ * std::sin(angle); }
    QPointF onEyeball(double angle, double r) const { return centre_ + dir(angle) * r; }

    std::vector<QPointF> arc(QPointF centre, double r, double from, double to) const {
        const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(to - from) * r / 0.25)));
        std::vector<QPointF> pts;
        pts.reserve(static_cast<std::size_t>(steps) + 1);
        for (int i = 0; i <= steps; ++i) {
            const double t = from + (to - from) * i / steps;
            pts.push_back(centre + dir(t) * r);
        }
        return pts;
    }

    QPainterPath bodyPath() const {
        QPainterPath p = polygonPath(arc(centre_, radius_, 0.0, 2.0 * kPi));
        p.addPath(polygonPath(arc(at(corneaCentre_, 0.0), kCorneaRadius, 0.0, 2.0 * kPi)));
        p.setFillRule(Qt::WindingFill);
        return p;
    }

    // Retina thickness along the wall; thins out into the foveal pit with a
    // slightly raised rim, and tapers off towards the front.
    double retinaThickness(double angle) const {
        const double s = (angle - kPi) * radius_; // arc length from the fovea
        const double pit = std::exp(-(s / 2.2) * (s / 2.2));
        const double rimArg = (std::abs(s) - 4.6) / 1.6;
        const double rim = std::exp(-rimArg * rimArg);
        double t = kRetinaWidth * (1.0 - 0.88 * pit) + 0.8 * rim;
        const double fromFront = std::min(angle, 2.0 * kPi - angle);
        t *= smoothstep(deg(kRetinaFrom), deg(kRetinaFrom + 10.0), fromFront);
        return t;
    }

    void drawRetina(Canvas& c) const {
        const double outer = radius_;
        const double inner0 = radius_ - kScleraWidth / 2.0;
        // Two pieces, broken where the nerve fibres leave (the blind spot).
        const double a0 = deg(kRetinaFrom);
        const double a1 = 2.0 * kPi - deg(kRetinaFrom);
        const double gapFrom = discAngle_ - discHalfAngle_;
        const double gapTo = discAngle_ + discHalfAngle_;
        auto piece = [&](double from, double to) {
            std::vector<QPointF> pts;
            const int steps = static_cast<int>(std::ceil((to - from) * radius_ / 0.2));
            for (int i = 0; i <= steps; ++i) {
                const double t = from + (to - from) * i / steps;
                pts.push_back(centre_ + dir(t) * outer);
            }
            for (int i = steps; i >= 0; --i) {
                const double t = from + (to - from) * i / steps;
                pts.push_back(centre_ + dir(t) * (inner0 - retinaThickness(t)));
            }
            c.fill(polygonPath(pts), kRetina);
        };
        piece(a0, gapFrom);
        piece(gapTo, a1);

        // A touch darker around the pit so the fovea reads at 1:1.
        std::vector<QPointF> mac;
        const double half = 5.5 / radius_;
        const int steps = 40;
        for (int i = 0; i <= steps; ++i) {
            const double t = kPi - half + 2.0 * half * i / steps;
            mac.push_back(centre_ + dir(t) * inner0);
        }
        for (int i = steps; i >= 0; --i) {
            const double t = kPi - half + 2.0 * half * i / steps;
            mac.push_back(centre_ + dir(t) * (inner0 - retinaThickness(t)));
        }
        c.fill(polygonPath(mac), kMacula);
    }

    std::vector<QPointF> nerveCentreline() const {
        const QPointF start = onEyeball(discAngle_, radius_);
        const QPointF out = dir(discAngle_);
        const QPointF end(start.x() + out.x() * 7.0, kHeight + 3.0);
        QPainterPath p(start);
        p.cubicTo(start + out * 4.0, QPointF(end.x(), end.y() - 6.0), end);
        std::vector<QPointF> pts;
        for (int i = 0; i <= 40; ++i)
            pts.push_back(p.pointAtPercent(i / 40.0));
        return pts;
    }

    void drawNerve(Canvas& c) const {
        const auto line = polylinePath(nerveCentreline());
        c.stroke(line, kNerveWidth + 2.4, kNerveLine, Qt::FlatCap);
        c.stroke(line, kNerveWidth, kNerveFill, Qt::FlatCap);
    }

    // The optic disc: nerve tissue showing through the gap in the retina,
    // with a shallow cup.
    void drawDisc(Canvas& c) const {
        std::vector<QPointF> pts;
        const int steps = 24;
        for (int i = 0; i <= steps; ++i) {
            const double t = discAngle_ - discHalfAngle_ + 2.0 * discHalfAngle_ * i / steps;
            pts.push_back(centre_ + dir(t) * (radius_ + 1.0));
        }
        for (int i = steps; i >= 0; --i) {
            const double t = discAngle_ - discHalfAngle_ + 2.0 * discHalfAngle_ * i / steps;
            const double u = (t - discAngle_) / discHalfAngle_;
            const double depth = 1.2 + 1.4 * (1.0 - u * u) - 1.0 * std::exp(-u * u * 6.0);
            pts.push_back(centre_ + dir(t) * (radius_ - kScleraWidth / 2.0 - depth));
        }
        c.fill(polygonPath(pts), kNerveFill);
    }

    void drawLens(Canvas& c) const {
        // Symmetric biconvex lens, centred on the lens centre.
        const double h = kLensHalfHeight;
        const double t = kLensHalfThickness;
        const double r = (h * h + t * t) / (2.0 * t);
        std::vector<QPointF> pts;
        const int steps = 48;
        for (int i = 0; i <= steps; ++i) {
            const double l = -h + 2.0 * h * i / steps;
            pts.push_back(at(std::sqrt(r * r - l * l) - (r - t), l));
        }
        for (int i = steps; i >= 0; --i) {
            const double l = -h + 2.0 * h * i / steps;
            pts.push_back(at(-(std::sqrt(r * r - l * l) - (r - t)), l));
        }
        const auto outline = polygonPath(pts);
        c.fill(outline, kLensLine);
        c.stroke(outline, 1.0, kLensLine);
        // Inner fill inset so that a clean ~1 px line stays.
        std::vector<QPointF> inner;
        const double hi = h - 0.8;
        const double ti = t - 0.7;
        const double ri = (hi * hi + ti * ti) / (2.0 * ti);
        for (int i = 0; i <= steps; ++i) {
            const double l = -hi + 2.0 * hi * i / steps;
            inner.push_back(at(std::sqrt(ri * ri - l * l) - (ri - ti), l));
        }
        for (int i = steps; i >= 0; --i) {
            const double l = -hi + 2.0 * hi * i / steps;
            inner.push_back(at(-(std::sqrt(ri * ri - l * l) - (ri - ti)), l));
        }
        c.fill(polygonPath(inner), kLensFill);
        c.fill(circlePath(lens_, 0.95), kLensCentre);
    }

    void drawIris(Canvas& c) const {
        for (double side : {-1.0, 1.0}) {
            // Ciliary body in the angle behind the iris root, holding the
            // lens by its zonule fibres.
            const QPointF tip = at(-3.0, side * 9.8);
            c.fill(polygonPath({at(0.4, side * 12.0), at(limbusAxial_, side * limbusLateral_),
                                onEyeball(side * (limbusAngle_ + deg(13.0)), radius_ - 0.6), tip}),
                   kCiliary);
            c.stroke(polylinePath({tip, at(0.0, side * (kLensHalfHeight - 0.3))}), 0.6, kZonule,
                     Qt::FlatCap);
            c.fill(polygonPath({at(0.4, side * kPupil), at(2.6, side * kPupil),
                                at(2.6, side * 20.0), at(0.4, side * 20.0)}),
                   kIris);
        }
    }

    void drawOutline(Canvas& c) const {
        // Cornea between the two limbus points.
        const double beta = std::atan2(limbusLateral_, limbusAxial_ - corneaCentre_);
        c.stroke(polylinePath(arc(at(corneaCentre_, 0.0), kCorneaRadius, -beta, beta)), 1.3,
                 kCorneaLine, Qt::RoundCap);
        // Sclera from limbus to limbus round the back, open where the nerve leaves.
        const double gapFrom = discAngle_ - discHalfAngle_;
        const double gapTo = discAngle_ + discHalfAngle_;
        c.stroke(polylinePath(arc(centre_, radius_, limbusAngle_, gapFrom)), kScleraWidth,
                 kScleraLine, Qt::FlatCap);
        c.stroke(polylinePath(arc(centre_, radius_, gapTo, 2.0 * kPi - limbusAngle_)), kScleraWidth,
                 kScleraLine, Qt::FlatCap);
    }

    QPointF lens_;
    QPointF forward_;
    QPointF side_;
    QPointF centre_;
    double radius_ = 0.0;
    double nasal_ = 1.0;
    double corneaCentre_ = 0.0;
    double limbusAxial_ = 0.0;
    double limbusLateral_ = 0.0;
    double limbusAngle_ = 0.0;
    double discAngle_ = 0.0;
    double discHalfAngle_ = 0.0;
};

// Top view of the nose between the eyes, mirrored about the midline.
void drawNose(Canvas& c) {
    auto side = [](double s) {
        QPainterPath p(QPointF(kMidline - s * 25.0, kHeight + 2.0));
        p.cubicTo(QPointF(kMidline - s * 21.0, 78.0), QPointF(kMidline - s * 9.0, 44.0),
                  QPointF(kMidline - s * 4.0, 33.5));
        return p;
    };
    QPainterPath outline = side(1.0);
    outline.cubicTo(QPointF(kMidline - 2.6, 29.2), QPointF(kMidline + 2.6, 29.2),
                    QPointF(kMidline + 4.0, 33.5));
    outline.cubicTo(QPointF(kMidline + 9.0, 44.0), QPointF(kMidline + 21.0, 78.0),
                    QPointF(kMidline + 25.0, kHeight + 2.0));
    QPainterPath body = outline;
    body.closeSubpath();
    c.fill(body, kSkin);

    // Lighter ridge along the bridge of the nose.
    QPainterPath ridge(QPointF(kMidline - 8.0, kHeight + 2.0));
    ridge.cubicTo(QPointF(kMidline - 6.0, 70.0), QPointF(kMidline - 2.5, 45.0),
                  QPointF(kMidline - 1.2, 35.0));
    ridge.cubicTo(QPointF(kMidline - 0.5, 33.0), QPointF(kMidline + 0.5, 33.0),
                  QPointF(kMidline + 1.2, 35.0));
    ridge.cubicTo(QPointF(kMidline + 2.5, 45.0), QPointF(kMidline + 6.0, 70.0),
                  QPointF(kMidline + 8.0, kHeight + 2.0));
    ridge.closeSubpath();
    c.fill(ridge, kSkinLight);

    c.stroke(outline, 1.3, kSkinLine);
}

} // namespace

// The program puts its lines of sight through the lens centres and foveae
// drawn here: lenses on the centres of pixels (60, 20) and (208, 20), foveae
// on those of (41, 96) and (226, 96). At `scale` each pixel of the plain
// picture becomes a block of scale x scale, and the points lie on the
// centres of those blocks: lens (60, 20) at 3x on the centre of pixel
// (181, 61), at 2x on the corner shared by pixels (120, 40) and (121, 41).
// In the picture's own continuous coordinates every point is exactly
// `scale` times where it is in the plain one, (60.5, 20.5) for that lens.
QImage drawEyePicture(int scale) {
    Canvas c(kWidth, kHeight, kSamples, kBackground, scale);
    // Coordinates below name pixel centres of the plain picture.
    c.setOffset(QPointF(0.5, 0.5));
    drawNose(c);
    Eye(QPointF(60, 20), QPointF(41, 96)).draw(c);
    Eye(QPointF(208, 20), QPointF(226, 96)).draw(c);
    return c.toOpaque();
}
