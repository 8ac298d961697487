#pragma once

// What the panel shows of a point, measured by either eye model: the numbers themselves
// (scene/measurements.h), the standard look's and the free gaze's ways of measuring them.
// EyeModel::measure chooses between the two for the scene's mode.

#include "scene/measurements.h"
#include "scene/picture_eyes/picture_measurements.h"
#include "scene/turning_eyes/gaze_measurements.h"
