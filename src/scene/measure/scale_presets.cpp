/*
 * Turns a preset into a viewing distance and pixel pitch, and recognises a preset by rebuilding it
 * with the same function and comparing, so both directions share one set of numbers.
 */
#include "scene/measure/scale_presets.h"

#include <algorithm>
#include <cmath>

PhysicalScale presetScale(ScalePreset preset, const PhysicalScale& current,
                          const ScreenFacts& screen) {
    PhysicalScale scale = current;
    switch (preset) {
    case ScalePreset::Screen:
        scale.viewingDistanceCm = kScreenViewingDistanceCm;
        scale.pixelPitchMm = screen.pixelPitchMm;
        break;
    case ScalePreset::LectureHall:
        scale.viewingDistanceCm = kLectureHallViewingDistanceCm;
        // 3000 mm over 1920 pixels gives 1.5625 mm before the clamp; without a width the current
        // pitch stays.
        if (screen.widthDevicePixels > 0) {
            scale.pixelPitchMm =
                std::clamp(kLectureHallPictureWidthMm / screen.widthDevicePixels,
                           PhysicalScale::kMinPixelPitchMm, PhysicalScale::kMaxPixelPitchMm);
        }
        break;
    case ScalePreset::Custom:
        break;
    }
    return scale;
}

ScalePreset presetOf(const PhysicalScale& scale, const ScreenFacts& screen) {
    // The tolerance scales with b: 60 cm accepts a deviation of about 0.06 cm.
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-3 * std::abs(b); };
    for (const ScalePreset preset : {ScalePreset::Screen, ScalePreset::LectureHall}) {
        // Without a width presetScale hands back the scale's own pitch, so the distance alone
        // would decide the match.
        if (preset == ScalePreset::LectureHall && screen.widthDevicePixels <= 0) {
            continue; // no picture width to match against
        }
        const PhysicalScale p = presetScale(preset, scale, screen);
        if (near(scale.viewingDistanceCm, p.viewingDistanceCm) &&
            near(scale.pixelPitchMm, p.pixelPitchMm)) {
            return preset;
        }
    }
    return ScalePreset::Custom;
}
