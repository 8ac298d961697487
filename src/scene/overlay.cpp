#include "overlay.h"

#include "retinal_projection.h"
#include "scene.h"

#include <algorithm>

std::optional<TPointX> FindFixationPoint(Scene& scene) {
    TPointX f;
    MovePoint(f, scene.W() / 2, 0);
    scene.LeftProjectionMark.x = 0;
    scene.RightProjectionMark.x = 0;
    do {
        ++f.y;
        ProjectToRetinas(scene, f);
    } while (scene.LeftProjectionMark.x != scene.RightProjectionMark.x && f.y < scene.H());
    if (f.y < scene.H()) {
        return f;
    }
    return std::nullopt;
}

Overlay::Overlay(const Scene& scene) : Overlay(scene, 0, scene.picture().height()) {}

Overlay::Overlay(const Scene& scene, int firstRow, int rows)
    : picture_(makeWhitePicture(scene.picture().width(), rows)), firstRow_(firstRow) {
    canvas_.setScale(scene.scale());
    canvas_.setMinimumPenWidth(scene.minimumPenWidth());
    canvas_.SetPenWidth(1);
    canvas_.setBand(&picture_, firstRow, scene.picture().size());
}

namespace {

// ANDs the overlay's rows into Background.
void andIntoBackground(Scene& scene, const Overlay& overlay) {
    QImage& background = scene.Background;
    const QImage& band = overlay.picture();
    const int width = std::min(background.width(), band.width());
    for (int j = 0; j < band.height(); ++j) {
        const int y = overlay.firstRow() + j;
        if (y < 0 || y >= background.height()) {
            continue;
        }
        const auto* src = reinterpret_cast<const QRgb*>(band.constScanLine(j));
        auto* dst = reinterpret_cast<QRgb*>(background.scanLine(y));
        for (int i = 0; i < width; ++i) {
            dst[i] = (dst[i] & src[i]) | 0xff000000U;
        }
    }
}

void showBackground(Scene& scene) {
    const TRect workspace{0, 0, scene.W(), scene.H()};
    scene.canvas().CopyRect(workspace, scene.Background, workspace);
}

// Rows per band: a few megabytes of overlay at a time.
constexpr qsizetype kBandBytes = qsizetype{4} << 20;

} // namespace

void CompositeOverlay(Scene& scene, const Overlay& overlay) {
    // ANDing the overlay with Background and then Background with that is the same as
    // ANDing Background with the overlay once.
    andIntoBackground(scene, overlay);
    showBackground(scene);
}

void CompositeFigure(Scene& scene, const std::function<void(Canvas&)>& figure) {
    const int height = scene.picture().height();
    const qsizetype rowBytes = std::max<qsizetype>(1, qsizetype{scene.picture().width()} * 4);
    const int rows = static_cast<int>(std::clamp<qsizetype>(kBandBytes / rowBytes, 1, height));
    for (int top = 0; top < height; top += rows) {
        Overlay band(scene, top, std::min(rows, height - top));
        figure(band.canvas());
        andIntoBackground(scene, band);
    }
    showBackground(scene);
}
