#include "scene.h"

Scene::Scene() : canvas_(&picture_), backgroundCanvas_(&Background) {}

void Scene::resizePicture(int width, int height) {
    if (picture_.width() == width && picture_.height() == height) {
        return;
    }
    picture_ = makeWhitePicture(width, height);
    canvas_.setPicture(&picture_);
    canvas_.addDamage(picture_.rect());
}

void Scene::clearWorkspace() {
    canvas_.SetBrushColor(NamedColor::White);
    canvas_.FillRect(0, 0, W(), H());
}

void Scene::captureBackground() {
    Background = picture_.copy();
}

void Scene::restoreArea(const TRect& area) {
    if (area.isEmpty()) {
        return;
    }
    canvas_.CopyRect(area, Background, area);
}
