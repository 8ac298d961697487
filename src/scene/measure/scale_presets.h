#pragma once

// The scales "Maßstab …" offers: a desk screen, a lecture hall, or the user's own values.

#include "scene/physical_scale.h"

#include <cstdint>

// The two settings a lecturer chooses between in "Maßstab …", or values of the user's own.
// A preset sets the viewing distance and the pixel pitch; the eye separation belongs to
// the viewer and stays as it is.
enum class ScalePreset : std::uint8_t {
    // The desk screen at arm's length, its pixels as the screen reports them.
    Screen,
    // A projected picture 3 m wide, seen from 8 m.
    LectureHall,
    Custom,
};

// What the presets depend on: the pixel pitch the screen reports and its width in device
// pixels (the projector's picture is that many pixels wide).
struct ScreenFacts {
    double pixelPitchMm = PhysicalScale{}.pixelPitchMm;
    int widthDevicePixels = 0;
};

inline constexpr double kScreenViewingDistanceCm = 60.0;
inline constexpr double kLectureHallPictureWidthMm = 3000.0;
inline constexpr double kLectureHallViewingDistanceCm = 800.0;

// `current` with the preset's viewing distance and pixel pitch; Custom returns it as it is.
[[nodiscard]] PhysicalScale presetScale(ScalePreset preset, const PhysicalScale& current,
                                        const ScreenFacts& screen);
// The preset whose viewing distance and pixel pitch the scale has (to a thousandth, as the
// values come back from the dialog's text), else Custom.
[[nodiscard]] ScalePreset presetOf(const PhysicalScale& scale, const ScreenFacts& screen);
