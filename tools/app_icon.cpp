#include "assets.h"
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace {

const QColor kTileEdge(22, 44, 70);
const QColor kTile(46, 86, 128);
const QColor kCircle(92, 136, 182);
const QColor kEyeWhite(246, 246, 240);
const QColor kEyeLine(14, 26, 40);
const QColor kIris(128, 88, 48);
const QColor kPupil(16, 28, 42);
const QColor kSight(255, 214, 80);
const QColor kTarget(255, 110, 70);
const QColor kTargetRing(16, 28, 42);

// At 16 pixels every pixel is placed by hand.
QImage appIcon16() {
    Canvas c(16, 16, 1, QColor(Qt::transparent));
    c.pixelArt(
        {
            ".EEEEEEEEEEEEEE.",
            "EFFFFFFFFFFFFFFE",
            "EFFFFFFooFFFFFFE",
            "EFFFFForroFFFFFE",
            "EFFFFForroFFFFFE",
            "EFFFFFyooyFFFFFE",
            "EFFFFFyFFyFFFFFE",
            "EFFFFFyFFyFFFFFE",
            "EFFFFyFFFFyFFFFE",
            "EFFwwyFFFFywwFFE",
            "EFwwkkwFFwkkwwFE",
            "EFwwkkwFFwkkwwFE",
            "EFwwwwwFFwwwwwFE",
            "EFFwwwFFFFwwwFFE",
            "EFFFFFFFFFFFFFFE",
            ".EEEEEEEEEEEEEE.",
        },
        {{'E', kTileEdge},
         {'F', kTile},
         {'o', kTargetRing},
         {'r', kTarget},
         {'y', kSight},
         {'w', kEyeWhite},
         {'k', kPupil}});
    return c.toTransparent();
}

} // namespace

// Two eyes fixating one point, their lines of sight meeting there; on a tile
// of its own so it stands out on light and dark panels alike.
QImage drawAppIcon(int s) {
    if (s <= 16)
        return appIcon16();

    Canvas c(s, s, s >= 128 ? 4 : 8, QColor(Qt::transparent));
    const double u = s / 16.0;
    auto P = [u](double x, double y) { return QPointF(x * u, y * u); };
    const double px = s <= 48 ? 1.0 : s / 32.0;

    const double radius = 3.0 * u;
    QPainterPath tile;
    tile.addRoundedRect(0, 0, s, s, radius, radius);
    c.fill(tile, kTileEdge);
    QPainterPath face;
    face.addRoundedRect(px, px, s - 2 * px, s - 2 * px, radius - px, radius - px);
    c.fill(face, kTile);

    // Below 32 pixels the fixated point would shrink to a smudge between the
    // lines of sight; there it is drawn larger and centred on a pixel corner,
    // so that its core covers whole pixels.
    const bool fewPixels = s < 32;
    const QPointF target = fewPixels ? QPointF(s / 2.0, std::round(3.0 * u)) : P(8.0, 3.0);
    const double targetR = fewPixels ? 2.5 : 1.45 * u;
    const double eyeR = 2.75 * u;
    const QPointF eyes[2] = {P(4.45, 11.3), P(11.55, 11.3)};
    QPointF pupils[2];
    for (int i = 0; i < 2; ++i) {
        QPointF dir = target - eyes[i];
        dir /= std::hypot(dir.x(), dir.y());
        pupils[i] = eyes[i] + dir * (eyeR * 0.52);
    }

    if (s >= 48) {
        // The circle through the fixated point and both eyes: points on it
        // fall on corresponding places of the two retinas.
        const QPointF l = pupils[0];
        const double cy =
            (l.x() - target.x()) * (l.x() - target.x()) / (2.0 * (l.y() - target.y())) +
            (l.y() + target.y()) / 2.0;
        c.stroke(circlePath(QPointF(target.x(), cy), cy - target.y()), std::max(1.0, px * 0.75),
                 kCircle);
    }

    for (const QPointF& e : eyes) {
        c.fill(circlePath(e, eyeR + px), kEyeLine);
        c.fill(circlePath(e, eyeR), kEyeWhite);
    }
    const double sight = s <= 32 ? 1.3 : std::max(1.6, s / 40.0);
    for (const QPointF& p : pupils)
        c.stroke(polylinePath({p, target}), sight, kSight, Qt::RoundCap);
    for (const QPointF& p : pupils) {
        c.fill(circlePath(p, eyeR * 0.42), kIris);
        c.fill(circlePath(p, eyeR * 0.22), kPupil);
        if (s >= 48)
            c.fill(circlePath(p + P(-0.22, -0.22), eyeR * 0.08), kEyeWhite);
    }
    c.fill(circlePath(target, targetR), kTargetRing);
    c.fill(circlePath(target, targetR - std::max(1.0, px * 1.2)), kTarget);
    return c.toTransparent();
}
