#include "scene/eye_model.h"

#include "scene/turning_eyes/free_gaze.h"

const EyeModel& EyeModelOf(const Scene& scene) {
    return FreeGazeShown(scene) ? TurningEyes() : PictureEyes();
}
