#pragma once

// The measurement side of the main window: the "Messwerte" panel beside the workspace
// (Ctrl+M, remembered), the physical scale its numbers use ("Maßstab …") and the export
// of the horopter trace as CSV ("Spur speichern …").

#include "geometry/geometry.h"
#include "ui/dialogs.h"

#include <QObject>

#include <array>
#include <optional>

class Interaction;
class MeasurementPanel;
class QMainWindow;
class QMenu;
class QScreen;
class Scene;
class WorkspaceView;
struct UserSettings;

class MeasurementsControl : public QObject {
    Q_OBJECT
public:
    MeasurementsControl(QMainWindow& window, QMenu& viewMenu, Scene& scene,
                        const Interaction& interaction, const WorkspaceView& view,
                        UserSettings& settings, DialogsSource dialogs);

    [[nodiscard]] MeasurementPanel* panel() const { return panel_; }
    // Brings the panel's numbers up to date with the scene (nothing while it is hidden).
    void update();
    // "Maßstab …": asks for the scale and keeps it.
    void chooseScale();
    // "Spur speichern …": the trace dots as CSV.
    void saveTrace();

private:
    std::optional<TPointX> fixationPoint();

    QMainWindow& window_;
    Scene& scene_;
    const Interaction& interaction_;
    const WorkspaceView& view_;
    UserSettings& settings_;
    DialogsSource dialogs_;
    MeasurementPanel* panel_ = nullptr;
    // The fixation point depends only on the eye layout: found once a layout.
    struct FixationCache {
        std::array<int, 10> layout{};
        std::optional<TPointX> point;
        bool valid = false;
    } fixation_;
};

// The size of one device pixel of the screen in millimetres, as the screen reports its
// physical size; the default scale's where the report is missing or implausible.
[[nodiscard]] double screenPixelPitch(const QScreen* screen);
