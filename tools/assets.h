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

// Application icon; sizes 16, 32, 48 and 256 are written.
QImage drawAppIcon(int size);
