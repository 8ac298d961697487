#pragma once

class Scene;

// The centres of the pair's two pictures stand this many logical pixels apart.
inline constexpr int kStereoPairSpacing = 300;

// The random-dot stereogram mode: two copies of one 200 x 200 pattern of 4 x 4 cells,
// the left at (c - 250, 50) and the right at (c + 50, 50), with a centre line below.
// For parallel viewing the two copies may move closer together, symmetrically about c
// (see StereoPairSpacing).
// Dragging shifts the 100 x 100 centre patch of the left copy by the pointer's horizontal
// offset and shows that offset as a marker beside the centre line; the release fills the
// strip the patch left behind with new cells in grey and white.

// The moving patch: its top row and its side.
inline constexpr int kStereoPatchTop = 102;
inline constexpr int kStereoPatchSide = 100;

// The row of the fusion guides' dots, above the pair.
inline constexpr int kGuideDotY = 30;

// Draws a new pattern (seeded from the scene's clock in whole seconds), captures it as
// Background and sets the state. Leaves the workspace pen 2 pixels wide.
void EnterStereoMode(Scene& scene);

// Left press in the ready state: starts a drag from the pair as first drawn.
void StereoPress(Scene& scene, int x);

// Pointer move while dragging.
void StereoDragStep(Scene& scene, int x);

// Left release while dragging, after the state has gone back to ready.
void StereoRelease(Scene& scene, int x);

// Shows or hides the guide dots above the pair; in the random-dot mode at once, without a
// new pattern, otherwise from the next entry into the mode.
void SetStereoGuides(Scene& scene, bool on);

// The closest the pair's centres come: the two pictures still stand 16 pixels apart.
inline constexpr int kNarrowestStereoPairSpacing = 216;

// How far apart, in logical pixels, the centres of the pair's pictures stand on this
// scene: the standard 300, or for parallel viewing as close as the greatest spacing on
// the screen asks at the scene's scale, down to kNarrowestStereoPairSpacing; always even,
// so that both centres lie on whole columns.
int StereoPairSpacing(const Scene& scene);

// The largest zoom, to a hundredth and at least 1, at which the narrowest pair still fits
// within `spacingDevicePixels` at the given device pixel ratio.
double ZoomForParallelPair(double spacingDevicePixels, double devicePixelRatio);
// Whether the pair can be viewed in parallel at all: whether even its narrowest spacing, at
// 100 %, stands no farther apart on the screen than the eyes (`spacingDevicePixels`).
[[nodiscard]] bool ParallelPairFits(double spacingDevicePixels, double devicePixelRatio);

// Left column of the moving patch.
int StereoPatchLeft(const Scene& scene);
