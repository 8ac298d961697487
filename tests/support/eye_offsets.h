#pragma once

#include "scene/scene.h"

// The eye picture's lens and fovea positions, as the main window sets them.
inline void setStandardEyes(Scene& scene, const QString& file) {
    scene.EyePictureFile = file;
    scene.LeftLensOffset = QPoint(60, 20);
    scene.LeftFoveaOffset = QPoint(41, 96);
    scene.RightLensOffset = QPoint(208, 20);
    scene.RightFoveaOffset = QPoint(226, 96);
}
