#pragma once

// Where the picture eyes fixate: the point on the workspace's centre column where both
// projection marks agree, found by a scan of projections that changes nothing.

#include "geometry/geometry.h"

#include <optional>

class Scene;

// Rows 1, 2, ... of the centre column, top first, until both projection marks agree; no
// point when the scan reaches the bottom edge. Zoomed in, the scan starts above the top
// edge, where it starts at 100 % (Scene::rowsAboveTop). The scene is left as it is; with
// F come the images on both retinas that the scan's last projection has.
struct FixationOnScreen {
    TPointX point;
    TPointX leftImage;
    TPointX rightImage;
};
[[nodiscard]] std::optional<FixationOnScreen> ScanForFixationPoint(const Scene& scene);
[[nodiscard]] std::optional<TPointX> FindFixationPoint(const Scene& scene);
