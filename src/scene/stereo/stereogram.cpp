#include "scene/stereo/stereogram.h"

#include "scene/scene.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCell = 4;
constexpr int kPatternSide = 200;
constexpr int kPatchSide = kStereoPatchSide;
constexpr int kPatchTop = kStereoPatchTop;
constexpr QRgb kGrey = NamedColor::Gray;

int centre(const Scene& scene) {
    return scene.width() / 2;
}

// Left column of the left picture.
int leftPictureLeft(const Scene& scene) {
    return centre(scene) - StereoPairSpacing(scene) / 2 - kPatternSide / 2;
}

void drawCentreLine(Canvas& canvas, int c) {
    canvas.SetPenColor(NamedColor::Black);
    canvas.MoveTo(c, 300);
    canvas.LineTo(c, 500);
}

// The fusion guides: one dot centred over each half-image, as far apart as the two
// half-images, so that a viewer who fuses the pair sees three dots in a row. Drawn with a
// 1-pixel pen; `colour` white takes them away again.
void drawGuideDots(Canvas& canvas, int c, int spacing, QRgb colour) {
    const int width = canvas.penWidth();
    canvas.SetPenWidth(1);
    canvas.SetPenColor(colour);
    canvas.SetBrushColor(colour);
    for (const int x : {c - spacing / 2, c + spacing / 2}) {
        if (colour == NamedColor::White) {
            // Also the pixel a wider high-contrast pen adds up and left of the dot.
            canvas.FillRect(x - 6, kGuideDotY - 6, x + 7, kGuideDotY + 7);
        } else {
            canvas.Ellipse(x - 5, kGuideDotY - 5, x + 6, kGuideDotY + 6);
        }
    }
    canvas.SetBrushColor(NamedColor::White);
    canvas.SetPenColor(NamedColor::Black);
    canvas.SetPenWidth(width);
}

// One draw of the stream; its parity decides a cell.
bool nextIsEven(Scene& scene) {
    return (scene.Random() & 1U) == 0;
}

} // namespace

int StereoPairSpacing(const Scene& scene) {
    if (!scene.stereoAids.parallelPairSpacing || scene.scale() <= 0.0) {
        return kStereoPairSpacing;
    }
    const double halves = *scene.stereoAids.parallelPairSpacing / scene.scale() / 2.0;
    const int half = static_cast<int>(std::floor(halves + 1e-9));
    return 2 * std::clamp(half, kNarrowestStereoPairSpacing / 2, kStereoPairSpacing / 2);
}

double ZoomForParallelPair(double spacingDevicePixels, double devicePixelRatio) {
    if (devicePixelRatio <= 0.0) {
        return 1.0;
    }
    const double zoom = spacingDevicePixels / (kNarrowestStereoPairSpacing * devicePixelRatio);
    return std::max(1.0, std::floor(zoom * 100.0 + 1e-9) / 100.0);
}

bool ParallelPairFits(double spacingDevicePixels, double devicePixelRatio) {
    return spacingDevicePixels >= kNarrowestStereoPairSpacing * std::max(devicePixelRatio, 1.0);
}

int StereoPatchLeft(const Scene& scene) {
    // Cell 13 of the left picture: the patch is the picture's middle 25 x 25 cells.
    return leftPictureLeft(scene) + 13 * kCell;
}

void EnterStereoMode(Scene& scene) {
    Canvas& canvas = scene.canvas();
    scene.clearWorkspace();

    QImage pattern = makeWhitePicture(kPatternSide, kPatternSide);
    Canvas patternCanvas(&pattern);
    scene.Random.seed(static_cast<std::mt19937::result_type>(scene.Clock()));
    // Column by column, top to bottom: the order fixes which draw paints which cell.
    for (int x = 0; x < kPatternSide; x += kCell) {
        for (int y = 0; y < kPatternSide; y += kCell) {
            const QRgb colour = nextIsEven(scene) ? NamedColor::Black : NamedColor::White;
            FillSquare(patternCanvas, kCell, colour, x, y);
        }
    }
    const int c = centre(scene);
    const TRect whole{0, 0, kPatternSide, kPatternSide};
    const int left = leftPictureLeft(scene);
    const int right = left + StereoPairSpacing(scene);
    canvas.CopyRect(TRect{left, 50, left + kPatternSide, 50 + kPatternSide}, pattern, whole);
    canvas.CopyRect(TRect{right, 50, right + kPatternSide, 50 + kPatternSide}, pattern, whole);

    if (scene.stereoAids.fusionGuides) {
        drawGuideDots(canvas, c, StereoPairSpacing(scene), NamedColor::Black);
    }

    // The width stays 2 after the mode, also for the lines of later mode entries.
    canvas.SetPenWidth(2);
    drawCentreLine(canvas, c);

    scene.captureBackground();
    scene.state = State::StereoReady;
}

void StereoPress(Scene& scene, int x) {
    scene.StereoAnchorX = x;
    scene.state = State::StereoDragging;
    const TRect whole{0, 0, scene.width(), scene.height()};
    scene.canvas().CopyRect(whole, scene.background(), whole);
}

void StereoDragStep(Scene& scene, int x) {
    Canvas& canvas = scene.canvas();
    const int c = centre(scene);
    const int s = StereoPatchLeft(scene);
    const int d = x - scene.StereoAnchorX;

    // Background never changes during the mode, so the patch is copied straight from it.
    scene.restoreArea(TRect{0, 100, scene.width(), 202});
    if (d > 0) {
        canvas.FillRect(s, kPatchTop, s + d, kPatchTop + kPatchSide);
    } else {
        canvas.FillRect(s + kPatchSide + d, kPatchTop, s + kPatchSide, kPatchTop + kPatchSide);
    }
    canvas.CopyRect(TRect{s + d, kPatchTop, s + d + kPatchSide, kPatchTop + kPatchSide},
                    scene.background(),
                    TRect{s, kPatchTop, s + kPatchSide, kPatchTop + kPatchSide});

    const int previous = c + scene.StereoLastX - scene.StereoAnchorX;
    canvas.SetPenColor(NamedColor::White);
    canvas.MoveTo(previous, 350);
    canvas.LineTo(previous, 450);
    canvas.SetPenColor(NamedColor::Black);
    canvas.MoveTo(c + d, 350);
    canvas.LineTo(c + d, 450);
    drawCentreLine(canvas, c);

    scene.StereoLastX = x;
}

void StereoRelease(Scene& scene, int x) {
    Canvas& canvas = scene.canvas();
    const int d = x - scene.StereoAnchorX;
    // Cells start at the strip's left edge and run right while their left edge lies more
    // than 2 columns left of the strip's right edge, whatever |d| mod 4 leaves over.
    const int s = StereoPatchLeft(scene);
    const int first = d > 0 ? s : s + kPatchSide + d;
    const int end = d > 0 ? s - 2 + d : s + kPatchSide - 2;
    for (int y = kPatchTop; y < 200; y += kCell) {
        for (int left = first; left < end; left += kCell) {
            FillSquare(canvas, kCell, nextIsEven(scene) ? kGrey : NamedColor::White, left, y);
        }
    }
    canvas.SetBrushColor(NamedColor::White);
}

void SetStereoGuides(Scene& scene, bool on) {
    scene.stereoAids.fusionGuides = on;
    if (scene.state != State::StereoReady && scene.state != State::StereoDragging) {
        return;
    }
    // In place, on the workspace and in Background alike, so the pattern and the patch stay.
    const QRgb colour = on ? NamedColor::Black : NamedColor::White;
    const int spacing = StereoPairSpacing(scene);
    drawGuideDots(scene.canvas(), centre(scene), spacing, colour);
    drawGuideDots(scene.backgroundCanvas(), centre(scene), spacing, colour);
    scene.backgroundCanvas().takeDamage();
}
