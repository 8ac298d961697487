#pragma once

// "Maßstab": the interocular distance that maps the eye layout to millimetres, and the
// viewing distance and pixel pitch of the screen for the random-dot stereogram.

#include "scene/measurements.h"

#include <QDialog>

class Dialogs;
class QLineEdit;

class ScaleDialog : public QDialog {
    Q_OBJECT
public:
    ScaleDialog(const PhysicalScale& current, Dialogs& dialogs, QWidget* parent = nullptr);

    [[nodiscard]] const PhysicalScale& scale() const { return scale_; }

    // OK: takes the values when all lie within their ranges; otherwise says which does
    // not and stays open with the old values kept.
    void accept() override;

    QLineEdit* interocularEdit = nullptr;
    QLineEdit* viewingDistanceEdit = nullptr;
    QLineEdit* pixelPitchEdit = nullptr;

private:
    PhysicalScale scale_;
    Dialogs& dialogs_;
};
