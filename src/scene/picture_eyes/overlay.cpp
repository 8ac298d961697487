#include "scene/picture_eyes/overlay.h"

#include "scene/picture_eyes/retinal_projection.h"
#include "scene/scene.h"

#include <algorithm>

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
    // The overlay is white, which the AND leaves alone, outside what the figure touched.
    scene.andIntoBackground(overlay.picture(), overlay.firstRow(), overlay.canvas().damage());
}

void showBackground(Scene& scene) {
    const TRect workspace{0, 0, scene.width(), scene.height()};
    scene.canvas().CopyRect(workspace, scene.background(), workspace);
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
