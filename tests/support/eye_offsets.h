#pragma once

#include "scene/picture_eyes/eye_layout.h"
#include "scene/scene.h"

// The standard eye picture's lens and fovea positions, as the main window sets them.
inline void setStandardEyes(Scene& scene, const QString& file) {
    UseEyePicture(scene, file);
}
