#pragma once

// What the user chooses and the program remembers between runs (QSettings): whether the
// measurement panel is shown, and the physical scale.

#include "language.h"
#include "scene/measurements.h"

#include <QString>

#include <optional>

struct UserSettings {
    bool measurementsShown = false;
    PhysicalScale scale;
    // The workspace's zoom in percent, one of kZoomLevels; none: fit to the window.
    std::optional<int> zoomPercent = 100;
    bool highContrast = false;
    // The random-dot pair as a red/cyan anaglyph; the fusion guides.
    bool anaglyph = false;
    bool fusionGuides = false;
    // The language chosen under "Sprache / Language", for the next start; none: the
    // system's.
    std::optional<Language> language;

    // The pixel pitch defaults to the screen's, measured by the caller.
    static UserSettings load(double screenPixelPitchMm = PhysicalScale{}.pixelPitchMm);
    void save() const;
    // Only the remembered language, read before the first window exists.
    static std::optional<Language> rememberedLanguage();
};

// Takes the three scale values as typed (a decimal comma or point), each within its
// range. Returns an empty string and sets the scale, or returns the message that says
// which value is wrong and leaves the scale as it was.
QString setScaleFromText(PhysicalScale& scale, const QString& interocularMm,
                         const QString& viewingDistanceCm, const QString& pixelPitchMm);
