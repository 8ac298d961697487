#include "stereogram.h"

#include "scene.h"

namespace {

constexpr int kCell = 4;
constexpr int kPatternSide = 200;
constexpr int kPatchSide = kStereoPatchSide;
constexpr int kPatchTop = kStereoPatchTop;
constexpr QRgb kGrey = NamedColor::Gray;

int centre(const Scene& scene) {
    return scene.W() / 2;
}

void drawCentreLine(Canvas& canvas, int c) {
    canvas.SetPenColor(NamedColor::Black);
    canvas.MoveTo(c, 300);
    canvas.LineTo(c, 500);
}

// The fusion guides: one dot centred over each half-image, as far apart as the two
// half-images, so that a viewer who fuses the pair sees three dots in a row. Drawn with a
// 1-pixel pen; `colour` white takes them away again.
void drawGuideDots(Canvas& canvas, int c, QRgb colour) {
    const int width = canvas.PenWidth();
    canvas.SetPenWidth(1);
    canvas.SetPenColor(colour);
    canvas.SetBrushColor(colour);
    for (const int x : {c - 150, c + 150}) {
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

int StereoPatchLeft(int w) {
    return w / 2 - 198;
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
    canvas.CopyRect(TRect{c - 250, 50, c - 250 + kPatternSide, 50 + kPatternSide}, pattern, whole);
    canvas.CopyRect(TRect{c + 50, 50, c + 50 + kPatternSide, 50 + kPatternSide}, pattern, whole);

    if (scene.Aids.fusionGuides) {
        drawGuideDots(canvas, c, NamedColor::Black);
    }

    // The width stays 2 after the mode, also for the lines of later mode entries.
    canvas.SetPenWidth(2);
    drawCentreLine(canvas, c);

    scene.captureBackground();
    scene.State = State::StereoReady;
}

void StereoPress(Scene& scene, int x) {
    scene.StereoAnchorX = x;
    scene.State = State::StereoDragging;
    const TRect whole{0, 0, scene.W(), scene.H()};
    scene.canvas().CopyRect(whole, scene.Background, whole);
}

void StereoDragStep(Scene& scene, int x) {
    Canvas& canvas = scene.canvas();
    const int c = centre(scene);
    const int s = StereoPatchLeft(scene.W());
    const int d = x - scene.StereoAnchorX;

    // Background never changes during the mode, so the patch is copied straight from it.
    scene.restoreArea(TRect{0, 100, scene.W(), 202});
    if (d > 0) {
        canvas.FillRect(s, kPatchTop, s + d, kPatchTop + kPatchSide);
    } else {
        canvas.FillRect(s + kPatchSide + d, kPatchTop, s + kPatchSide, kPatchTop + kPatchSide);
    }
    canvas.CopyRect(TRect{s + d, kPatchTop, s + d + kPatchSide, kPatchTop + kPatchSide},
                    scene.Background, TRect{s, kPatchTop, s + kPatchSide, kPatchTop + kPatchSide});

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
    const int c = centre(scene);
    const int d = x - scene.StereoAnchorX;
    // Cells start at the strip's left edge and run right while their left edge lies more
    // than 2 columns left of the strip's right edge, whatever |d| mod 4 leaves over.
    const int first = d > 0 ? c - 198 : c - 98 + d;
    const int end = d > 0 ? c - 200 + d : c - 100;
    for (int y = kPatchTop; y < 200; y += kCell) {
        for (int left = first; left < end; left += kCell) {
            FillSquare(canvas, kCell, nextIsEven(scene) ? kGrey : NamedColor::White, left, y);
        }
    }
    canvas.SetBrushColor(NamedColor::White);
}

void SetStereoGuides(Scene& scene, bool on) {
    scene.Aids.fusionGuides = on;
    if (scene.State != State::StereoReady && scene.State != State::StereoDragging) {
        return;
    }
    // In place, on the workspace and in Background alike, so the pattern and the patch stay.
    const QRgb colour = on ? NamedColor::Black : NamedColor::White;
    drawGuideDots(scene.canvas(), centre(scene), colour);
    drawGuideDots(scene.backgroundCanvas(), centre(scene), colour);
    scene.backgroundCanvas().takeDamage();
}
