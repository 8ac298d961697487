#include "scene/scene.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

namespace {

// The smallest of the 1x, 2x and 3x fusion pictures that is at least as fine as the
// scale, or the finest; it carries its own pixel ratio.
QImage fusionSource(std::size_t index, double scale) {
    // The finer files first, the program's own 1x picture last.
    std::vector<int> factors = finerPictureFactors(scale);
    factors.push_back(1);
    for (const int factor : factors) {
        const QString name =
            factor == 1 ? QStringLiteral(":/fusion/bowling-%1.png").arg(index)
                        : QStringLiteral(":/fusion/bowling-%1@%2x.png").arg(index).arg(factor);
        if (!QFile::exists(name)) {
            continue;
        }
        QImage picture = QImage(name).convertToFormat(QImage::Format_ARGB32);
        picture.setDevicePixelRatio(factor);
        return picture;
    }
    return {};
}

} // namespace

Scene::Scene()
    : Clock([] { return static_cast<std::int64_t>(std::time(nullptr)); }), canvas_(&picture_),
      backgroundCanvas_(&Background) {
    for (std::size_t i = 0; i < FusionPictures.size(); ++i) {
        FusionPictures[i] = QImage(QStringLiteral(":/fusion/bowling-%1.png").arg(i))
                                .convertToFormat(QImage::Format_ARGB32);
    }
    scaledFusion_ = FusionPictures;
}

void Scene::setScale(double scale) {
    scale_ = scale > 0.0 ? scale : 1.0;
}

void Scene::resizePicture(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width_ == width && height_ == height && canvas_.scale() == scale_) {
        return;
    }
    const bool rescaled = canvas_.scale() != scale_;
    width_ = width;
    height_ = height;
    canvas_.setScale(scale_);
    backgroundCanvas_.setScale(scale_);
    picture_ = makeWhitePicture(canvas_.toDevice(width), canvas_.toDevice(height));
    picture_.setDevicePixelRatio(scale_);
    canvas_.setPicture(&picture_);
    canvas_.addDeviceDamage(picture_.rect());
    if (rescaled) {
        // A Background of the old resolution is of no use any more.
        Background = QImage();
        backgroundCanvas_.setPicture(&Background);
        for (std::size_t i = 0; i < FusionPictures.size(); ++i) {
            scaledFusion_[i] = scaledMaskedPicture(fusionSource(i, scale_), scale_);
        }
    }
}

void Scene::resizeLayoutOnly(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    picture_ = QImage();
    canvas_.setPicture(&picture_);
}

TRect Scene::backgroundArea() const {
    const double ratio = Background.isNull() ? 1.0 : Background.devicePixelRatio();
    return TRect{0, 0, static_cast<int>(std::lround(Background.width() / ratio)),
                 static_cast<int>(std::lround(Background.height() / ratio))};
}

void Scene::setHighContrast(bool on) {
    highContrast_ = on;
    canvas_.setMinimumPenWidth(minimumPenWidth());
    backgroundCanvas_.setMinimumPenWidth(minimumPenWidth());
    if (!on) {
        canvas_.SetPenWidth(1);
        backgroundCanvas_.SetPenWidth(1);
    }
}

void Scene::clearWorkspace() {
    canvas_.SetBrushColor(NamedColor::White);
    canvas_.FillRect(0, 0, width(), height());
}

void Scene::captureBackground() {
    if (backgroundHeldBack_) {
        return;
    }
    // Reusing the buffer spares a large workspace the allocation and first-touch faults.
    if (Background.size() != picture_.size() || Background.format() != picture_.format()) {
        Background = picture_.copy();
        return;
    }
    std::memcpy(Background.bits(), picture_.constBits(),
                static_cast<std::size_t>(picture_.sizeInBytes()));
    Background.setDevicePixelRatio(picture_.devicePixelRatio());
}

void Scene::restoreArea(const TRect& area) {
    if (area.isEmpty()) {
        return;
    }
    canvas_.CopyRect(area, Background, area);
}

void Scene::freeze() {
    const TRect workspace{0, 0, width(), height()};
    backgroundCanvas_.CopyRect(workspace, picture_, workspace);
    backgroundCanvas_.takeDamage();
}
