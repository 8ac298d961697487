#pragma once

class Scene;

// Draws the eye picture centred 50 pixels above the bottom of the workspace and places
// the key points from it. The picture is read from disk at every call, so a replaced
// file shows at the next mode entry; a missing or damaged file throws AppError after
// DirtyRect has been emptied and before anything else changes.
void LayoutEyes(Scene& scene);
