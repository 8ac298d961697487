#pragma once

// Single-image random-dot autostereograms: one picture of black and white dots in which
// every dot is repeated at the separation its depth asks for, so that eyes converging
// behind the screen see a shape stand out of a far plane. The dots are linked row by row
// under the constraints of both eyes, with the dots one eye cannot see left free.

#include <QImage>

#include <cstdint>
#include <vector>

enum class AutostereogramShape : std::uint8_t { Square, Ring };

struct AutostereogramSettings {
    AutostereogramShape shape = AutostereogramShape::Square;
    int width = 0; // picture size in pixels
    int height = 0;
    int eyeSeparation = 0;           // E in pixels
    double depthOfField = 1.0 / 3.0; // mu, 0.1 .. 0.5: how far the near plane stands in
                                     // front of the far one, as a share of the far distance
    int blackPercent = 50;           // dot density: share of black dots, 10 .. 90
    std::uint64_t seed = 0;
};

// Below 20 pixels of eye separation the near and far planes' separations differ by a
// single pixel or none; beyond the picture's width the far plane would not repeat at all.
inline constexpr int kMinAutostereogramEyeSeparation = 20;
inline constexpr double kMinAutostereogramDepthOfField = 0.1;
inline constexpr double kMaxAutostereogramDepthOfField = 0.5;
inline constexpr int kMinAutostereogramBlackPercent = 10;
inline constexpr int kMaxAutostereogramBlackPercent = 90;

inline constexpr QRgb kAutostereogramBlack = 0xff000000;
inline constexpr QRgb kAutostereogramWhite = 0xffffffff;

// The eye separation actually used for a picture `width` pixels wide: within
// kMinAutostereogramEyeSeparation .. width, and never below the minimum even for a
// narrower picture (whose rows then stay unlinked noise).
int ClampAutostereogramEyeSeparation(int eyeSeparation, int width);

// z in [0,1] per pixel, row-major, width*height: background plane 0, the shape 1. The
// square is centred with a side of a third of min(width,height); the ring is centred with
// an outer radius of a quarter of min(width,height) and an inner one of 0.55 of that.
// Throws AppError for a size beyond the program's picture limits.
std::vector<float> AutostereogramDepth(const AutostereogramSettings& settings);

// The separation in pixels of the two dots that show depth z (0 far, 1 near):
// round((1 - mu z) E / (2 - mu z)). Takes its arguments as they are, unclamped.
int AutostereogramSeparation(double z, int eyeSeparation, double depthOfField);

// The dot picture (Format_RGB32, black and white only, no guide dots) for a depth map of
// width*height values; depths are clamped into [0,1], a NaN counts as far. Eye separation,
// depth of field and density are clamped into their ranges above. Each row draws its dots
// from a stream seeded by (seed, row), so the same arguments give the same picture
// however the rows are shared out. Throws AppError for a bad size or a depth map of
// another size.
QImage RenderAutostereogram(const std::vector<float>& depth, int width, int height,
                            int eyeSeparation, double depthOfField, int blackPercent,
                            std::uint64_t seed);

// Two black dots near the top edge, centred on the picture's middle column and as far
// apart as the far plane's separation, each on a small white patch. Looking through the
// picture until they fuse into three brings the eyes to the right vergence.
void DrawAutostereogramGuides(QImage& picture, int eyeSeparation, double depthOfField);

// The depth map of the settings' shape, its dots and the guide dots.
QImage MakeAutostereogram(const AutostereogramSettings& settings);
