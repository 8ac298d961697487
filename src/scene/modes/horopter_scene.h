#pragma once

#include "geometry/geometry.h"
#include "scene/picture_eyes/retinal_projection.h"

class Canvas;
class Scene;

// One pointer position of the horopter mode: erases the previous drawing from Background,
// then draws the object point, both retinal images and the lines of sight, and as the
// options ask the projection marks (red where they agree), the disparity bar and a blue
// trace dot into Background. `images` are the point's (ImagesOf).
void DrawHoropterScene(Scene& scene, TPointX objectPoint, const ObjectImages& images);

// One dot of the horopter trace, a blue disc 6 pixels across, on the given canvas (the
// workspace's or Background's).
void DrawTraceDot(const Scene& scene, Canvas& canvas, TPointX at);
