#pragma once

// The main window's model and parts as tests and benchmarks reach them: the window keeps
// them to itself and lets this class alone in. inside(window).scene() and so on.

#include "ui/main_window.h"
#include "ui/measurements_control.h"

class MainWindowInsides {
public:
    explicit MainWindowInsides(MainWindow& window) : window_(window) {}

    [[nodiscard]] Scene& scene() const { return window_.scene_; }
    // Where the pointer and the keys have put the object point and the random-dot patch.
    [[nodiscard]] const Interaction& interaction() const { return window_.interaction_; }
    [[nodiscard]] const UserSettings& settings() const { return window_.settings_; }
    // The dialogs the window asks through instead of the application's.
    void setDialogs(Dialogs* dialogs) const { window_.dialogs_.replace(dialogs); }

    [[nodiscard]] FullScreenSwitch& fullScreen() const { return window_.fullScreen_; }
    [[nodiscard]] ZoomControl& zoom() const { return *window_.zoom_; }
    [[nodiscard]] MeasurementsControl& measurements() const { return *window_.measurements_; }
    [[nodiscard]] AutostereogramMaker& autostereograms() const { return *window_.autostereograms_; }
    [[nodiscard]] WorkspaceArea& workspaceArea() const { return *window_.area_; }
    [[nodiscard]] WorkspaceView* workspaceView() const { return window_.workspaceView_; }
    [[nodiscard]] PictureViewer* pictureViewer() const { return window_.pictureViewer_; }
    [[nodiscard]] MeasurementPanel* measurementPanel() const {
        return window_.measurements_->panel();
    }
    [[nodiscard]] QMenu* workspaceMenu() const { return window_.bars_->workspaceMenu; }
    // Texts of the two status panels: 0 shows what is displayed, 1 the mode.
    [[nodiscard]] QString statusPanelText(int panel) const {
        return window_.bars_->statusText(panel);
    }

private:
    MainWindow& window_;
};

inline MainWindowInsides inside(MainWindow& window) {
    return MainWindowInsides(window);
}

// The mode commands one by one, as the toolbar's buttons give them.
inline void enterHoropterMode(MainWindow& window) {
    window.enterMode(Mode::Horopter);
}
inline void enterFusionMode(MainWindow& window) {
    window.enterMode(Mode::Fusion);
}
inline void enterAutostereoMode(MainWindow& window) {
    window.enterMode(Mode::Autostereo);
}
inline void enterStereoMode(MainWindow& window) {
    window.enterMode(Mode::Stereo);
}
