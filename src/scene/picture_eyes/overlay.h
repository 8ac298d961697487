#pragma once

// The shared frame of the draw commands: draw a figure on a white workspace-sized overlay,
// and lay the overlay into Background by bitwise AND so that it survives every later
// erase.

#include "canvas/canvas.h"
#include "geometry/geometry.h"

#include <QImage>

#include <functional>
#include <optional>

class Scene;

// A white bitmap of the workspace's size (or of a band of its device rows) with a canvas
// in the default pen (black, 1 pixel, solid) and a white brush, at the scene's scale.
class Overlay {
public:
    explicit Overlay(const Scene& scene);
    Overlay(const Scene& scene, int firstRow, int rows);
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    [[nodiscard]] Canvas& canvas() { return canvas_; }
    [[nodiscard]] const Canvas& canvas() const { return canvas_; }
    [[nodiscard]] const QImage& picture() const { return picture_; }

    [[nodiscard]] int firstRow() const { return firstRow_; }

private:
    QImage picture_;
    int firstRow_ = 0;
    Canvas canvas_;
};

// White pixels of the overlay leave the scene as it is, all others are ANDed into
// Background; the workspace then shows Background alone.
void CompositeOverlay(Scene& scene, const Overlay& overlay);

// The same for a figure drawn by `figure` on a fresh overlay's canvas; a large workspace
// is drawn band by band, so that no second workspace-sized picture is needed. `figure`
// must draw the same on every call.
void CompositeFigure(Scene& scene, const std::function<void(Canvas&)>& figure);
