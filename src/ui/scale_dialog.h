#pragma once

// "Maßstab": the interocular distance that maps the eye layout to millimetres, and the
// viewing distance and pixel pitch of the screen for the random-dot stereogram. Two
// presets fill in the screen's values: "Bildschirm" at the desk and "Hörsaal", a picture
// 3 m wide seen from 8 m; the values stay editable, and values of neither are "eigene
// Werte".

#include "scene/measure/scale_presets.h"

#include <QDialog>

class Dialogs;
class QLineEdit;
class QRadioButton;

class ScaleDialog : public QDialog {
    Q_OBJECT
public:
    ScaleDialog(const PhysicalScale& current, ScalePreset preset, const ScreenFacts& screen,
                Dialogs& dialogs, QWidget* parent = nullptr);

    [[nodiscard]] const PhysicalScale& scale() const { return scale_; }
    // The preset the values taken are, or Custom.
    [[nodiscard]] ScalePreset preset() const { return preset_; }

    // OK: takes the values when all lie within their ranges; otherwise says which does
    // not and stays open with the old values kept.
    void accept() override;

    QRadioButton* screenPreset = nullptr;
    QRadioButton* lectureHallPreset = nullptr;
    QRadioButton* customValues = nullptr;
    QLineEdit* interocularEdit = nullptr;
    QLineEdit* viewingDistanceEdit = nullptr;
    QLineEdit* pixelPitchEdit = nullptr;

private:
    // A preset's values into the fields.
    void fillIn(ScalePreset preset);
    // The button of the preset the typed values are.
    void markPresetOfFields();
    void check(ScalePreset preset);

    PhysicalScale scale_;
    ScalePreset preset_;
    ScreenFacts screen_;
    Dialogs& dialogs_;
};
