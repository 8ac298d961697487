#pragma once

// The measurement side of the main window: the "Messwerte" panel beside the workspace
// (Ctrl+M, remembered), the physical scale its numbers use ("Maßstab …") and the export
// of the horopter trace as CSV ("Spur speichern …").
//
// The panel never takes its room from the figure where it need not: opened in a window
// that is neither maximised nor full screen, it widens the window by its own width as far
// as the screen has room, and closed it gives that width back, so the workspace keeps its
// size and the figure its zoom. Only where the screen is full does the workspace narrow.

#include "geometry/geometry.h"
#include "scene/measure/pair_viewing.h"
#include "scene/measure/scale_presets.h"
#include "ui/dialogs.h"

#include <QObject>
#include <QSize>

#include <array>
#include <functional>
#include <optional>

class Interaction;
class MeasurementPanel;
class QActionGroup;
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
    // The workspace's zoom, which the panel's texts follow, up to a quarter of the screen's
    // width; in a window the panel never leaves the workspace narrower than the figure's
    // minimum at that zoom, growing the window within the screen or giving up its zoom.
    void setZoom(double zoom);
    // How much wider than its start size (`startWidth` for the workspace) the window is made
    // when it first stands: the panel's room and what the figure lacks, when the panel is
    // shown from the start.
    [[nodiscard]] int startWidening(int startWidth);
    // Whether the window stands at its start size already; until then it is not widened.
    void setWindowPlaced(std::function<bool()> placed) { windowPlaced_ = std::move(placed); }
    // What the scale presets need of the window's screen.
    [[nodiscard]] ScreenFacts screenFacts() const;
    // How the random-dot pair is looked at: the anaglyph when it is shown as one, else the
    // free viewing chosen, by default crossed on the lecture hall's scale, parallel on a desk.
    [[nodiscard]] PairViewing pairViewing() const;
    // Viewed in parallel, the pair's centres may stand no farther apart on the screen than
    // the viewer's eyes: that spacing in device pixels, on the chosen scale. None for
    // crossed viewing, which fuses pictures at any distance.
    [[nodiscard]] std::optional<double> parallelPairSpacing() const;

signals:
    // "Maßstab …" gave the eyes another separation: the free gaze moves them apart.
    void eyeSeparationChanged();
    // The panel set the free gaze's Hering-Hillebrand deviation or kind of object: its
    // figures are drawn anew.
    void gazeModelChanged();
    // The panel placed the free gaze's F or set the eye separation: the workspace is drawn
    // afresh for them, as when a drag of F ends.
    void fixationChanged();

private:
    [[nodiscard]] PairViewing freeViewing() const;
    // The free gaze's deviation, kind of object and curves, from the settings to the scene.
    void takeGazeModel();
    // F placed at a distance (mm) and direction (radians) by the panel: the range fitted
    // to it, F as near there as it may go, remembered.
    void placeFixation(double distanceMm, double direction);
    // The panel's eye separation, which is the scale's.
    void setEyeSeparation(double mm);
    // Whether the pointer drags F or the object point, when the panel changes nothing.
    [[nodiscard]] bool pointerBusy() const;
    // Checks the way of viewing in the menu.
    void showViewing();
    std::optional<TPointX> fixationPoint();
    // The room the panel takes beside the workspace while shown: its width and the
    // separator's.
    [[nodiscard]] int panelExtent() const;
    // Makes the window `delta` pixels wider (narrower when negative), as far as the screen
    // has room, moving it left where the right has none; returns what it did. Nothing at
    // full screen or maximised, where the window is as large as it gets.
    int widenWindow(int delta);
    // In a window that is neither maximised nor full screen, where the window's size is
    // the panel's to change.
    [[nodiscard]] bool inWindow() const;
    // The panel at the workspace's zoom, or smaller where it would take more than a
    // quarter of the screen's width.
    void fitPanelZoom();
    // Widens the window (or shrinks the panel) until the workspace has its minimum width.
    void keepWorkspaceWide();
    [[nodiscard]] int minimumWorkspaceWidth() const;
    void panelToggled(bool shown);

    QMainWindow& window_;
    Scene& scene_;
    const Interaction& interaction_;
    const WorkspaceView& view_;
    UserSettings& settings_;
    DialogsSource dialogs_;
    std::function<bool()> windowPlaced_;
    MeasurementPanel* panel_ = nullptr;
    QActionGroup* viewings_ = nullptr;
    // The narrowest figure in logical pixels: the eye picture with a margin either side.
    static constexpr int kMinimumFigureWidth = 300;
    double workspaceZoom_ = 1.0;
    // The width the window gained for the panel, given back when it closes.
    int widenedBy_ = 0;
    // The panel's room that the window's width has been given so far.
    int accountedExtent_ = 0;
    // The panel's scale changes once for a window size and zoom level: in "Einpassen" at
    // full screen its width changes the workspace and with it the zoom it follows, which
    // would otherwise go back and forth.
    struct ZoomFollow {
        QSize windowSize;
        std::optional<int> level;
        bool changed = false;
    } zoomFollow_;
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
