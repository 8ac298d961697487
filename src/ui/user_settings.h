#pragma once

// What the user chooses and the program remembers between runs (QSettings): whether the
// measurement panel is shown, and the physical scale. Each choice is written on its own
// when it is made, so two running copies of the program never undo each other's choices.

#include "language.h"
#include "scene/measure/pair_viewing.h"
#include "scene/measure/scale_presets.h"
#include "scene/turning_eyes/horopter_model.h"

#include <QString>

#include <cstdint>
#include <optional>

// One choice the user makes, written under its own keys.
enum class Setting : std::uint8_t {
    MeasurementsShown,
    Scale,
    Zoom,
    HighContrast,
    Anaglyph,
    FusionGuides,
    Language,
    PairViewing,
    FreeGaze,
    // The free gaze's measured horopter, each choice of the panel on its own.
    HeringHillebrand,
    CoarseObjects,
    EqualDisparityCurves,
    // The free gaze's fixation point, as the panel's controls last placed it.
    Fixation,
};

// The Hering-Hillebrand deviations one may choose.
inline constexpr double kMinHeringHillebrand = 0.0;
inline constexpr double kMaxHeringHillebrand = 0.5;

struct UserSettings {
    bool measurementsShown = false;
    PhysicalScale scale;
    // The preset last chosen in "Maßstab …", saved with the scale.
    ScalePreset scalePreset = ScalePreset::Screen;
    // The workspace's zoom in percent, one of kZoomLevels; none: fit to the window.
    std::optional<int> zoomPercent = 100;
    // Whether the zoom above was chosen by the user (saved once) rather than the default.
    bool zoomChosen = false;
    bool highContrast = false;
    // The random-dot pair as a red/cyan anaglyph; the fusion guides.
    bool anaglyph = false;
    bool fusionGuides = false;
    // "Freier Blick": the horopter and fusion modes drawn from the model of eyes that turn
    // towards a fixation point the lecturer places.
    bool freeGaze = false;
    // The free gaze's measured horopter and fusional band: the Hering-Hillebrand deviation
    // and whether the objects are coarse (fine by default).
    double heringHillebrand = gaze::kTypicalHeringHillebrand;
    bool coarseObjects = false;
    bool equalDisparityCurves = false;
    // Where the panel last placed the free gaze's F: its distance from the midpoint
    // between the eyes and its direction from straight ahead (negative to the left).
    double fixationDistanceMm = 400.0;
    double fixationDirectionDegrees = 0.0;
    // How the random-dot pair is free-viewed, for the panel's depth; none: not chosen, so
    // crossed on the lecture hall's scale (the only way that works on a projector) and
    // parallel on a desk. The anaglyph view overrides it.
    std::optional<PairViewing> pairViewing;
    // The language chosen under "Sprache / Language", for the next start; none: the
    // system's.
    std::optional<Language> language;

    // The settings file when it exists but is not a regular file (a FIFO, a device, a
    // folder): it is neither read nor written, the defaults hold, and the window says so.
    QString unusableFile;

    // The pixel pitch defaults to the screen's, measured by the caller. A value that is not
    // a finite number within its range is the default.
    static UserSettings load(double screenPixelPitchMm = PhysicalScale{}.pixelPitchMm);
    // Writes the one choice, leaving every other key in the file as it is there now.
    void save(Setting choice) const;
    // Only the remembered language, read before the first window exists.
    static std::optional<Language> rememberedLanguage();
};

// What the window says when the settings file is not a regular file.
QString unusableSettingsMessage(const QString& fileName);

// Takes the three scale values as typed (a decimal comma or point), each a finite number
// within its range. Returns an empty string and sets the scale, or returns the message that says
// which value is wrong and leaves the scale as it was.
QString setScaleFromText(PhysicalScale& scale, const QString& interocularMm,
                         const QString& viewingDistanceCm, const QString& pixelPitchMm);
