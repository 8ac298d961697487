#pragma once

// "Autostereogramm erzeugen": the shape that stands out of the dots, how many of the dots
// are black and how far the shape stands in front of the background.

#include "scene/stereo/autostereogram.h"

#include <QDialog>

class QComboBox;
class QSpinBox;

class AutostereogramDialog : public QDialog {
    Q_OBJECT
public:
    // The controls start at `initial`'s shape, density and depth of field, each brought
    // into the range its control offers.
    explicit AutostereogramDialog(const AutostereogramSettings& initial, QWidget* parent = nullptr);

    // `initial` with the shape, density and depth of field the controls show; the size,
    // eye separation and seed stay as they were passed in, for the caller to fill.
    [[nodiscard]] AutostereogramSettings settings() const;

    QComboBox* shapeBox = nullptr;
    QSpinBox* densityBox = nullptr;
    QSpinBox* depthRangeBox = nullptr;

private:
    AutostereogramSettings initial_;
};
