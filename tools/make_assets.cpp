// Writes the pictures the program ships with: the eye picture under the
// workspace, the toolbar pictures, the application icon, the fusion mode's
// bowling pins, the about window's stereo picture and the tour's pictures.
// Everything is drawn here, deterministically, so the files can be
// regenerated and compared byte for byte. The pictures the workspace, the
// tour and the about window show also come at two and three times the
// resolution ("augen@2x.bmp", "augen@3x.bmp"), the toolbar icons at 48
// pixels besides 16 and 32, for zoom and for screens with several device
// pixels per pixel.
//
//   make_assets <output-root>

#include "assets.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

bool save(const QImage& image, const QString& path, const char* format, int quality = -1) {
    if (!image.save(path, format, quality)) {
        std::fprintf(stderr, "make_assets: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// "augen.bmp" at scale 2 is "augen@2x.bmp".
QString scaledName(const QString& file, int scale) {
    if (scale == 1)
        return file;
    const auto dot = file.lastIndexOf(QLatin1Char('.'));
    return file.left(dot) + QStringLiteral("@%1x").arg(scale) + file.mid(dot);
}

// The program draws the fusion pictures through a mask that treats every
// alpha but 0 as opaque, so a half-transparent edge would turn into a hard
// fringe of wrong colour; refuse to write such a picture.
bool fitsFusionMask(const QImage& image, int index, int scale) {
    const int width = kFusionPictureWidth * scale;
    const int height = kFusionPictureHeight * scale;
    bool ok = image.width() == width && image.height() == height &&
              image.format() == QImage::Format_ARGB32;
    for (int y = 0; ok && y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; ok && x < image.width(); ++x)
            ok = qAlpha(line[x]) == 0 || qAlpha(line[x]) == 255;
    }
    if (!ok)
        std::fprintf(stderr,
                     "make_assets: fusion picture %d at %dx is not %dx%d with a binary mask\n",
                     index, scale, width, height);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_assets <output-root>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    if (!root.mkpath(QStringLiteral("data")) || !root.mkpath(QStringLiteral("resources/icons")) ||
        !root.mkpath(QStringLiteral("resources/fusion")) ||
        !root.mkpath(QStringLiteral("resources/about")) ||
        !root.mkpath(QStringLiteral("data/tour"))) {
        std::fprintf(stderr, "make_assets: cannot create directories under %s\n", argv[1]);
        return 1;
    }

    bool ok = true;
    for (int scale : kPictureScales) {
        ok = save(drawEyePicture(scale),
                  root.filePath(scaledName(QStringLiteral("data/augen.bmp"), scale)), "BMP") &&
             ok;
    }

    const QDir icons(root.filePath(QStringLiteral("resources/icons")));
    for (const ToolbarIcon& icon : toolbarIcons()) {
        for (int size : kToolbarIconSizes) {
            ok =
                save(icon.draw(size),
                     icons.filePath(QStringLiteral("%1-%2.png").arg(icon.name).arg(size)), "PNG") &&
                ok;
        }
    }
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        ok = save(drawAppIcon(size), icons.filePath(QStringLiteral("duocula-%1.png").arg(size)),
                  "PNG") &&
             ok;
    }

    const QDir fusion(root.filePath(QStringLiteral("resources/fusion")));
    for (int index = 0; index < kFusionPictureCount; ++index) {
        for (int scale : kPictureScales) {
            const QImage picture = drawFusionPicture(index, scale);
            const QString file = scaledName(QStringLiteral("bowling-%1.png").arg(index), scale);
            ok = fitsFusionMask(picture, index, scale) &&
                 save(picture, fusion.filePath(file), "PNG") && ok;
        }
    }

    // JPEG goes through Qt's image format plugin and libjpeg; with the same
    // libjpeg the bytes depend only on the pixels and the quality.
    for (int scale : kAboutPictureScales) {
        ok = save(drawAboutPicture(scale),
                  root.filePath(scaledName(QStringLiteral("resources/about/stereo.jpg"), scale)),
                  "JPEG", 90) &&
             ok;
        // The English edition's picture differs only in its credit line.
        ok = save(drawAboutPicture(scale, true),
                  root.filePath(scaledName(QStringLiteral("resources/about/stereo-en.jpg"), scale)),
                  "JPEG", 90) &&
             ok;
    }

    const QDir tour(root.filePath(QStringLiteral("data/tour")));
    for (const TourPicture& picture : tourPictures()) {
        for (int scale : kPictureScales) {
            const QImage image = picture.draw(scale);
            const QString file = scaledName(picture.file, scale);
            if (image.width() != kTourPictureWidth * scale ||
                image.height() != kTourPictureHeight * scale) {
                std::fprintf(stderr, "make_assets: tour picture %s is not %dx%d\n",
                             qPrintable(file), kTourPictureWidth * scale,
                             kTourPictureHeight * scale);
                ok = false;
                continue;
            }
            const bool jpeg = picture.file.endsWith(QStringLiteral(".jpg"));
            ok = save(image, tour.filePath(file), jpeg ? "JPEG" : "BMP", jpeg ? 90 : -1) && ok;
        }
    }
    return ok ? 0 : 1;
}
