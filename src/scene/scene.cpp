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
      backgroundCanvas_(&background_) {
    for (std::size_t i = 0; i < fusionPictures_.size(); ++i) {
        fusionPictures_[i] = QImage(QStringLiteral(":/fusion/bowling-%1.png").arg(i))
                                 .convertToFormat(QImage::Format_ARGB32);
    }
    scaledFusion_ = fusionPictures_;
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
        background_ = QImage();
        backgroundCanvas_.setPicture(&background_);
        for (std::size_t i = 0; i < fusionPictures_.size(); ++i) {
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
    const double ratio = background_.isNull() ? 1.0 : background_.devicePixelRatio();
    return TRect{0, 0, static_cast<int>(std::lround(background_.width() / ratio)),
                 static_cast<int>(std::lround(background_.height() / ratio))};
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
    if (background_.size() != picture_.size() || background_.format() != picture_.format()) {
        background_ = picture_.copy();
        // The canvas learns the new size, or it would clip what is drawn to the old one.
        backgroundCanvas_.setPicture(&background_);
        return;
    }
    std::memcpy(background_.bits(), picture_.constBits(),
                static_cast<std::size_t>(picture_.sizeInBytes()));
    background_.setDevicePixelRatio(picture_.devicePixelRatio());
}

void Scene::restoreArea(const TRect& area) {
    if (area.isEmpty()) {
        return;
    }
    canvas_.CopyRect(area, background_, area);
}

void Scene::andIntoBackground(const QImage& band, int firstRow, const QRect& touched) {
    const QRect within = touched.intersected(
        QRect(0, firstRow, band.width(), band.height()).intersected(background_.rect()));
    if (within.isEmpty()) {
        return;
    }
    auto* dstBits = reinterpret_cast<QRgb*>(background_.bits());
    const auto* srcBits = reinterpret_cast<const QRgb*>(band.constBits());
    const qsizetype dstStride = background_.bytesPerLine() / 4;
    const qsizetype srcStride = band.bytesPerLine() / 4;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        const QRgb* src = srcBits + (y - firstRow) * srcStride;
        QRgb* dst = dstBits + y * dstStride;
        for (int i = within.left(); i <= within.right(); ++i) {
            dst[i] = (dst[i] & src[i]) | 0xff000000U;
        }
    }
}

void Scene::freeze() {
    const TRect workspace{0, 0, width(), height()};
    backgroundCanvas_.CopyRect(workspace, picture_, workspace);
    backgroundCanvas_.takeDamage();
}
