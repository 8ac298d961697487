#include "anaglyph.h"

#include "scene.h"

#include <algorithm>

namespace {

// The pair's logical layout (see stereogram.cpp): half-images 200 wide at c - 250 and
// c + 50, from the top of the workspace down to their bottom row 249.
constexpr int kHalfWidth = 200;
constexpr int kPairBottom = 250;

// Composes the anaglyph into `out`, whose pixel (0, 0) is device pixel `origin`, for the
// rows and columns of `part`, which lies inside the layout's area.
void composeInto(const QImage& picture, const AnaglyphLayout& layout, const QRect& part,
                 QPoint origin, QImage& out) {
    const QRect block = part.intersected(layout.block);
    for (int y = part.top(); y <= part.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y - origin.y()));
        const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        const bool inBlockRows = !block.isEmpty() && y >= block.top() && y <= block.bottom();
        // A workspace narrower than the pair cuts the half-images off; what lies outside
        // the picture counts as white.
        const auto at = [&](int x) {
            return x >= 0 && x < picture.width() ? source[x] : NamedColor::White;
        };
        for (int x = part.left(); x <= part.right(); ++x) {
            QRgb shown = NamedColor::White;
            if (inBlockRows && x >= block.left() && x <= block.right()) {
                shown = AnaglyphColour(at(x + layout.leftShift), at(x + layout.rightShift));
            }
            row[x - origin.x()] = shown;
        }
    }
}

} // namespace

AnaglyphLayout StereoAnaglyphLayout(int logicalWidth, double scale) {
    const auto device = [scale](int logical) {
        return static_cast<int>(std::lround(logical * scale));
    };
    const int c = logicalWidth / 2;
    const int bottom = device(kPairBottom);
    AnaglyphLayout layout;
    layout.area = QRect(QPoint(device(c - 250), 0), QPoint(device(c + 250) - 1, bottom - 1));
    layout.block = QRect(QPoint(device(c - kHalfWidth / 2), 0),
                         QPoint(device(c + kHalfWidth / 2) - 1, bottom - 1));
    layout.leftShift = device(c - 250) - layout.block.left();
    layout.rightShift = device(c + 50) - layout.block.left();
    // At a scale that does not map 200 logical pixels to a whole number of device pixels
    // the block may be a column wider than a half-image; it never reads past the pair.
    layout.block.setRight(std::min(layout.block.right(), device(c - 50) - 1 - layout.leftShift));
    return layout;
}

bool AnaglyphShown(const Scene& scene) {
    return scene.Aids.anaglyph &&
           (scene.State == State::StereoReady || scene.State == State::StereoDragging);
}

QImage ShownPixels(const Scene& scene, const QRect& deviceArea) {
    const QImage& picture = scene.picture();
    const QRect area = deviceArea.intersected(picture.rect());
    if (area.isEmpty()) {
        return {};
    }
    QImage out = picture.copy(area);
    if (!AnaglyphShown(scene)) {
        return out;
    }
    const AnaglyphLayout layout = StereoAnaglyphLayout(scene.W(), scene.scale());
    const QRect part = area.intersected(layout.area).intersected(picture.rect());
    if (!part.isEmpty()) {
        composeInto(picture, layout, part, area.topLeft(), out);
    }
    return out;
}

QImage ShownPicture(const Scene& scene) {
    if (!AnaglyphShown(scene)) {
        return scene.picture();
    }
    QImage shown = ShownPixels(scene, scene.picture().rect());
    shown.setDevicePixelRatio(scene.picture().devicePixelRatio());
    return shown;
}

QRect ShownDamage(const Scene& scene, const QRect& deviceDamage) {
    if (deviceDamage.isEmpty() || !AnaglyphShown(scene)) {
        return deviceDamage;
    }
    const AnaglyphLayout layout = StereoAnaglyphLayout(scene.W(), scene.scale());
    QRect shown = deviceDamage;
    for (const int shift : {layout.leftShift, layout.rightShift}) {
        const QRect inBlock = deviceDamage.translated(-shift, 0).intersected(layout.block);
        shown = shown.united(inBlock);
    }
    return shown;
}
