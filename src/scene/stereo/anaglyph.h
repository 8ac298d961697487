#pragma once

// The anaglyph view of the random-dot stereogram. The workspace keeps the side-by-side pair
// exactly as the plain view draws it, so every press, drag step, release and refill works
// unchanged and switching back shows the same pattern and patch. What is shown and saved
// replaces the pair's columns above the centre line by the two half-images laid over each
// other at the centre: the left eye's half-image in the red channel, the right eye's in
// green and blue, for glasses with the red filter over the left eye.

#include "scene/stereo/stereogram.h"

#include <QImage>
#include <QRect>

class Scene;

// The shown colour of a left and a right half-image pixel. Behind the red filter the left
// eye sees only the red channel, behind the cyan one the right eye only green and blue:
// black in both stays black, black only on the left is cyan, black only on the right red.
[[nodiscard]] constexpr QRgb AnaglyphColour(QRgb left, QRgb right) {
    const int l = qGray(left);
    const int r = qGray(right);
    return qRgb(l, r, r);
}

// Where the anaglyph sits, in device pixels of a workspace `logicalWidth` wide at `scale`:
// `area` is what the shown picture replaces (the pair's columns from the top down to the
// pair's bottom row, guide dots included), `block` where the superimposed half-images stand
// in it; the left and right half-image pixels of a block pixel lie `leftShift` and
// `rightShift` columns away.
struct AnaglyphLayout {
    QRect area;
    QRect block;
    int leftShift = 0;
    int rightShift = 0;
};
// `spacing`: the logical distance between the half-images' centres.
[[nodiscard]] AnaglyphLayout StereoAnaglyphLayout(int logicalWidth, double scale,
                                                  int spacing = kStereoPairSpacing);

// Whether the workspace is shown as an anaglyph now: the view is chosen and the random-dot
// mode is on.
[[nodiscard]] bool AnaglyphShown(const Scene& scene);

// The device pixels of the workspace the anaglyph replaces now; empty while it is not shown.
[[nodiscard]] QRect AnaglyphArea(const Scene& scene);

// The shown pixels of `deviceArea` of the workspace picture, as a picture of that size.
[[nodiscard]] QImage ShownPixels(const Scene& scene, const QRect& deviceArea);

// The whole workspace as shown: the picture itself, or its anaglyph.
[[nodiscard]] QImage ShownPicture(const Scene& scene);

// The shown area that changes when `deviceDamage` of the picture changes: a change in
// either half-image also changes the block.
[[nodiscard]] QRect ShownDamage(const Scene& scene, const QRect& deviceDamage);
