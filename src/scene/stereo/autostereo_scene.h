#pragma once

#include "geometry/geometry.h"
#include "scene/picture_eyes/retinal_projection.h"

class Scene;

// One pointer position of the autostereogram mode: erases the previous drawing, draws the
// object point, the retinal images and the lines of sight, and when the point lies beyond
// the guide line (above it on the screen) a dot where each line of sight crosses it.
// `images` are the point's (ImagesOf).
void DrawAutostereoScene(Scene& scene, TPointX objectPoint, const ObjectImages& images);

// The column where the line of sight from the lens to p crosses the row lineY, for p
// beyond that row; the lens's own column when p is straight above it.
int PicturePlaneCrossing(TPointX lens, TPointX p, int lineY);
