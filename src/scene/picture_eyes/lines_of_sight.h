#pragma once

#include "geometry/geometry.h"
#include "scene/picture_eyes/retinal_projection.h"

class Scene;

// What the pointer scenes share: every drawing starts from a solid black brush and a thin
// black pen, and the lines of sight run as one path from the left retinal image through
// the object point to the right one (passing the lenses, as each image lies on the line
// from the point through its lens).
void BeginPointerDrawing(Scene& scene);
void DrawObjectAndImages(Scene& scene, TPointX objectPoint, const ObjectImages& images);
void DrawLinesOfSight(Scene& scene, TPointX objectPoint, const ObjectImages& images);
