#include "scene/picture_eyes/eye_layout.h"

#include "canvas/picture_file.h"
#include "files/data_files.h"
#include "scene/scene.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

EyePictureLoader eyePictureLoader = loadBitmapFile;

// One eye picture file read and brought to one scale.
struct ScaledEyePicture {
    QString path;
    QDateTime modified;
    qint64 size = 0;
    double scale = 1.0;
    QImage picture;
};

// The last few pictures made, the latest first: the window's own scale and the fit's probe
// layouts at 1x are all in use at once.
std::vector<ScaledEyePicture>& recentEyePictures() {
    static std::vector<ScaledEyePicture> pictures;
    return pictures;
}
constexpr std::size_t kRecentEyePictures = 4;

QImage eyePictureForScale(const QString& path, double scale) {
    const QFileInfo file(path);
    std::vector<ScaledEyePicture>& recent = recentEyePictures();
    if (!file.isFile()) {
        // Missing or not a file: the reader says why.
        return loadPictureForScale(path, scale, eyePictureLoader);
    }
    const QDateTime modified = file.lastModified();
    for (auto it = recent.begin(); it != recent.end(); ++it) {
        if (it->path == path && it->scale == scale && it->modified == modified &&
            it->size == file.size()) {
            std::rotate(recent.begin(), it, it + 1);
            return recent.front().picture;
        }
    }
    ScaledEyePicture made{path, modified, file.size(), scale,
                          loadPictureForScale(path, scale, eyePictureLoader)};
    recent.insert(recent.begin(), std::move(made));
    if (recent.size() > kRecentEyePictures) {
        recent.pop_back();
    }
    return recent.front().picture;
}

} // namespace

void setEyePictureLoader(EyePictureLoader loader) {
    eyePictureLoader = loader;
    recentEyePictures().clear();
}

void UseEyePicture(Scene& scene, const QString& file, const EyePictureOffsets& offsets) {
    scene.EyePictureFile = file;
    scene.LeftLensOffset = offsets.leftLens;
    scene.LeftFoveaOffset = offsets.leftFovea;
    scene.RightLensOffset = offsets.rightLens;
    scene.RightFoveaOffset = offsets.rightFovea;
}

void LayoutEyes(Scene& scene) {
    scene.DirtyRect = TRect{};

    const QImage eyes = eyePictureForScale(findDataFile(scene.EyePictureFile), scene.scale());
    // The layout is that of the 1x picture, whatever resolution it is drawn at.
    const int w = static_cast<int>(std::lround(eyes.width() / eyes.devicePixelRatio()));
    const int h = static_cast<int>(std::lround(eyes.height() / eyes.devicePixelRatio()));
    const int W = scene.width();
    const int H = scene.height();

    // Both halves are rounded toward zero, so an odd-width picture is drawn one pixel
    // narrower and both lenses stay symmetric to the workspace's centre column.
    EyeRect& rect = scene.EyePictureRect;
    rect.left = W / 2 - w / 2;
    rect.right = w / 2 + W / 2;
    rect.top = H - 50 - h;
    rect.bottom = H - 50;
    scene.canvas().CopyRect(TRect{rect.left, rect.top, rect.right, rect.bottom}, eyes,
                            TRect{0, 0, w, h});

    MovePoint(scene.LeftLens, rect.left + scene.LeftLensOffset.x(),
              rect.top + scene.LeftLensOffset.y());
    MovePoint(scene.LeftFovea, rect.left + scene.LeftFoveaOffset.x(),
              rect.top + scene.LeftFoveaOffset.y());
    MovePoint(scene.LeftProjectionLine, W / 2, H - 40);
    MovePoint(scene.RightLens, rect.left + scene.RightLensOffset.x(),
              rect.top + scene.RightLensOffset.y());
    MovePoint(scene.RightFovea, rect.left + scene.RightFoveaOffset.x(),
              rect.top + scene.RightFoveaOffset.y());
    MovePoint(scene.RightProjectionLine, W / 2, H - 20);

    scene.LeftEyeLength = Distance(scene.LeftLens, scene.LeftFovea);
    scene.RightEyeLength = Distance(scene.RightLens, scene.RightFovea);
}
