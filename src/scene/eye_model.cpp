#include "scene/eye_model.h"

#include "scene/scene.h"

const EyeModel& EyeModelFor(const Scene& scene, State mode) {
    const bool drawnFromTheModel = mode == State::HoropterReady ||
                                   mode == State::HoropterDragging || mode == State::FusionReady;
    return scene.freeGaze().enabled() && drawnFromTheModel ? TurningEyes() : PictureEyes();
}

const EyeModel& EyeModelOf(const Scene& scene) {
    return EyeModelFor(scene, scene.state);
}
