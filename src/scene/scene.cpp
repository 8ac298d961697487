#include "scene.h"

#include <cstring>
#include <ctime>

Scene::Scene()
    : Clock([] { return static_cast<std::int64_t>(std::time(nullptr)); }), canvas_(&picture_),
      backgroundCanvas_(&Background) {
    for (std::size_t i = 0; i < ImageList1.size(); ++i) {
        ImageList1[i] = QImage(QStringLiteral(":/fusion/bowling-%1.png").arg(i))
                            .convertToFormat(QImage::Format_ARGB32);
    }
}

void Scene::resizePicture(int width, int height) {
    if (picture_.width() == width && picture_.height() == height) {
        return;
    }
    picture_ = makeWhitePicture(width, height);
    canvas_.setPicture(&picture_);
    canvas_.addDamage(picture_.rect());
}

void Scene::clearWorkspace() {
    canvas_.SetBrushColor(NamedColor::White);
    canvas_.FillRect(0, 0, W(), H());
}

void Scene::captureBackground() {
    // Reusing the buffer spares a large workspace the allocation and first-touch faults.
    if (Background.size() != picture_.size() || Background.format() != picture_.format()) {
        Background = picture_.copy();
        return;
    }
    std::memcpy(Background.bits(), picture_.constBits(),
                static_cast<std::size_t>(picture_.sizeInBytes()));
}

void Scene::restoreArea(const TRect& area) {
    if (area.isEmpty()) {
        return;
    }
    canvas_.CopyRect(area, Background, area);
}

void Scene::freeze() {
    const TRect workspace{0, 0, W(), H()};
    backgroundCanvas_.CopyRect(workspace, picture_, workspace);
    backgroundCanvas_.takeDamage();
}
