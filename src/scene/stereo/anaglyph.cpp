#include "scene/stereo/anaglyph.h"

#include "scene/scene.h"

#include <algorithm>

namespace {

// The pair's logical layout (see stereogram.cpp): half-images 200 wide, their centres
// `spacing` apart about c, from the top of the workspace down to their bottom row 249.
constexpr int kHalfWidth = 200;
constexpr int kPairBottom = 250;

// Composes the anaglyph into `out`, whose pixel (0, 0) is device pixel `origin`, for the
// rows and columns of `part`, which lies inside the layout's area.
void composeInto(const QImage& picture, const AnaglyphLayout& layout, const QRect& part,
                 QPoint origin, QImage& out) {
    const QRect block = part.intersected(layout.block);
    // A workspace narrower than the pair cuts the half-images off: block columns whose
    // half-image pixel lies outside the picture stay white.
    const int first = std::max({block.left(), -layout.leftShift, -layout.rightShift});
    const int last = std::min({block.right(), picture.width() - 1 - layout.leftShift,
                               picture.width() - 1 - layout.rightShift});
    for (int y = part.top(); y <= part.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y - origin.y())) - origin.x();
        std::fill(row + part.left(), row + part.right() + 1, NamedColor::White);
        if (block.isEmpty() || y < block.top() || y > block.bottom()) {
            continue;
        }
        const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        const QRgb* left = source + layout.leftShift;
        const QRgb* right = source + layout.rightShift;
        for (int x = first; x <= last; ++x) {
            row[x] = AnaglyphColour(left[x], right[x]);
        }
    }
}

} // namespace

AnaglyphLayout StereoAnaglyphLayout(int logicalWidth, double scale, int spacing) {
    const auto device = [scale](int logical) {
        return static_cast<int>(std::lround(logical * scale));
    };
    const int c = logicalWidth / 2;
    const int left = c - spacing / 2 - kHalfWidth / 2;
    const int right = left + spacing;
    const int bottom = device(kPairBottom);
    AnaglyphLayout layout;
    layout.area =
        QRect(QPoint(device(left), 0), QPoint(device(right + kHalfWidth) - 1, bottom - 1));
    layout.block = QRect(QPoint(device(c - kHalfWidth / 2), 0),
                         QPoint(device(c + kHalfWidth / 2) - 1, bottom - 1));
    layout.leftShift = device(left) - layout.block.left();
    layout.rightShift = device(right) - layout.block.left();
    // At a scale that does not map 200 logical pixels to a whole number of device pixels
    // the block may be a column wider than a half-image; it never reads past the pair.
    layout.block.setRight(
        std::min(layout.block.right(), device(left + kHalfWidth) - 1 - layout.leftShift));
    return layout;
}

bool AnaglyphShown(const Scene& scene) {
    return scene.stereoAids.anaglyph &&
           (scene.state == State::StereoReady || scene.state == State::StereoDragging);
}

QRect AnaglyphArea(const Scene& scene) {
    if (!AnaglyphShown(scene)) {
        return {};
    }
    return StereoAnaglyphLayout(scene.width(), scene.scale(), StereoPairSpacing(scene))
        .area.intersected(scene.picture().rect());
}

QImage ShownPixels(const Scene& scene, const QRect& deviceArea) {
    const QImage& picture = scene.picture();
    const QRect area = deviceArea.intersected(picture.rect());
    if (area.isEmpty()) {
        return {};
    }
    if (!AnaglyphShown(scene)) {
        return picture.copy(area);
    }
    const AnaglyphLayout layout =
        StereoAnaglyphLayout(scene.width(), scene.scale(), StereoPairSpacing(scene));
    const QRect part = area.intersected(layout.area);
    // What the anaglyph covers is written whole; only the rest comes from the picture.
    QImage out = part == area ? QImage(area.size(), picture.format()) : picture.copy(area);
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
    const AnaglyphLayout layout =
        StereoAnaglyphLayout(scene.width(), scene.scale(), StereoPairSpacing(scene));
    QRect shown = deviceDamage;
    for (const int shift : {layout.leftShift, layout.rightShift}) {
        const QRect inBlock = deviceDamage.translated(-shift, 0).intersected(layout.block);
        shown = shown.united(inBlock);
    }
    return shown;
}
