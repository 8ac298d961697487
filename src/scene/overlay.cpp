#include "overlay.h"

#include "retinal_projection.h"
#include "scene.h"

std::optional<TPointX> FindFixationPoint(Scene& scene) {
    TPointX f;
    MovePoint(f, scene.W() / 2, 0);
    scene.LeftProjectionMark.x = 0;
    scene.RightProjectionMark.x = 0;
    do {
        ++f.y;
        ProjectToRetinas(scene, f);
    } while (scene.LeftProjectionMark.x != scene.RightProjectionMark.x && f.y < scene.H());
    if (f.y < scene.H()) {
        return f;
    }
    return std::nullopt;
}

Overlay::Overlay(const Scene& scene)
    : picture_(makeWhitePicture(scene.W(), scene.H())), canvas_(&picture_) {}

void CompositeOverlay(Scene& scene, const Overlay& overlay) {
    // ANDing the overlay with Background and then Background with that is the same as
    // ANDing Background with the overlay once.
    const TRect background{0, 0, scene.Background.width(), scene.Background.height()};
    Canvas& backgroundCanvas = scene.backgroundCanvas();
    backgroundCanvas.CopyRect(background, overlay.picture(), background, CopyMode::And);
    backgroundCanvas.takeDamage();
    const TRect workspace{0, 0, scene.W(), scene.H()};
    scene.canvas().CopyRect(workspace, scene.Background, workspace);
}
