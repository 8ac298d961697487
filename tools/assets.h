#pragma once

#include <QImage>
#include <QString>

#include <vector>

// The eye picture shown under the workspace; the program relies on its
// exact lens and fovea positions (see eye_picture.cpp).
QImage drawEyePicture();

struct ToolbarIcon {
    QString name;
    QImage (*draw)(int size); // called with 16 and 32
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
QImage drawFusionPicture(int index);

// The about window's picture: a ray-traced stereo pair for parallel free
// viewing (left half for the left eye) above a one-line credit.
constexpr int kAboutPictureWidth = 500;
constexpr int kAboutPictureHeight = 220;
QImage drawAboutPicture();

// The tour's teaching pictures, all 177 x 97, written to data/tour/ under
// `file`; the suffix picks the format (".jpg" JPEG, ".bmp" 24-bit BMP).
constexpr int kTourPictureWidth = 177;
constexpr int kTourPictureHeight = 97;
struct TourPicture {
    QString file;
    QImage (*draw)();
};
const std::vector<TourPicture>& tourPictures();
