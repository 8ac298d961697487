#pragma once

#include <cstdint>

class Scene;

// The workspace's ways of working, as the mode commands name them.
enum class Mode : std::uint8_t { None, Horopter, Fusion, Autostereo, Stereo };

// Entering a mode: clear the workspace, lay out the eyes, draw the mode's static scene,
// capture it as Background and set the state. If the eye picture cannot be read the
// error leaves the workspace white and Background and State as they were. The lines use
// the pen as they find it, so a width left by the random-dot mode carries over.
void EnterHoropterMode(Scene& scene);
void EnterFusionMode(Scene& scene);
void EnterAutostereoMode(Scene& scene);
