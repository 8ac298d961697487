#pragma once

#include <QImage>
#include <QString>

#include <initializer_list>
#include <vector>

// Every picture but the icons is drawn for displays with 1, 2 or 3 device
// pixels per pixel of the plain picture: `scale` times as wide and high, the
// same drawing with finer lines. The larger files are named with "@2x" and
// "@3x" before the suffix.
constexpr std::initializer_list<int> kPictureScales{1, 2, 3};

// The eye picture shown under the workspace; the program relies on its
// exact lens and fovea positions (see eye_picture.cpp).
QImage drawEyePicture(int scale = 1);

// Toolbar icons: 16 is hand-placed, 32 and 48 (1x, 2x and 3x) share one
// design laid out on a 32 pixel grid.
constexpr std::initializer_list<int> kToolbarIconSizes{16, 32, 48};
struct ToolbarIcon {
    QString name;
    QImage (*draw)(int size);
};
const std::vector<ToolbarIcon>& toolbarIcons();

// Application icon, drawn for each size it is written at: 16, 24, 32, 48, 64,
// 128 and 256, the sizes of the desktop's icon theme folders.
QImage drawAppIcon(int size);

// The fusion mode's bowling pins, all of one size and with a binary mask:
// 0 is the row seen head on (the object and the fused percept), 1 and 2 the
// half-pictures seen from the left and from the right.
constexpr int kFusionPictureCount = 3;
constexpr int kFusionPictureWidth = 81;
constexpr int kFusionPictureHeight = 126;
QImage drawFusionPicture(int index, int scale = 1);

// The about window's picture: a ray-traced stereo pair for parallel free
// viewing (left half for the left eye) above a one-line credit, German or
// English; it comes at 1x and 2x only.
constexpr int kAboutPictureWidth = 500;
constexpr int kAboutPictureHeight = 220;
constexpr std::initializer_list<int> kAboutPictureScales{1, 2};
QImage drawAboutPicture(int scale = 1, bool english = false);

// The tour's teaching pictures, all 177 x 97, written to data/tour/ under
// `file`; the suffix picks the format (".jpg" JPEG, ".bmp" 24-bit BMP).
constexpr int kTourPictureWidth = 177;
constexpr int kTourPictureHeight = 97;
struct TourPicture {
    QString file;
    QImage (*draw)(int scale);
};
const std::vector<TourPicture>& tourPictures();
