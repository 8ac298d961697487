#pragma once

// The main window: the workspace and the picture viewer, the status bar, and the wiring of
// the menus and toolbars to the commands. Its handlers are thin: they ask the scene to
// change and bring the status bar and the view up to date. Every further concern is a part
// of its own (docs/architecture.md).

#include "scene/interaction/interaction.h"
#include "scene/scene.h"
#include "ui/command_bars.h"
#include "ui/dialogs.h"
#include "ui/full_screen.h"
#include "ui/user_settings.h"

#include <QMainWindow>

#include <functional>

class AboutWindow;
class AutostereogramMaker;
class KeyBindings;
class LanguageChoice;
class MeasurementPanel;
class MeasurementsControl;
class PictureViewer;
class QMenu;
class TourStaging;
class TourWindow;
class ViewOptions;
class WorkspaceArea;
class WorkspaceView;
class ZoomControl;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    [[nodiscard]] Scene& scene() { return scene_; }
    // Where the pointer and the keys have put the object point and the random-dot patch.
    [[nodiscard]] const Interaction& interaction() const { return interaction_; }
    [[nodiscard]] const UserSettings& settings() const { return settings_; }

    // The tour and about windows are created by the application after this one.
    void setTourWindow(TourWindow* tourWindow);
    void setAboutWindow(AboutWindow* aboutWindow) { aboutWindow_ = aboutWindow; }
    // Where the window asks for files and shows messages; the application's by default.
    void setDialogs(Dialogs* dialogs) { dialogs_ = dialogs; }
    [[nodiscard]] Dialogs& dialogs();

    // The window's parts.
    [[nodiscard]] FullScreenSwitch& fullScreen() { return fullScreen_; }
    [[nodiscard]] TourStaging& tour() { return *tour_; }
    [[nodiscard]] ZoomControl& zoom() { return *zoom_; }
    [[nodiscard]] MeasurementsControl& measurements() { return *measurements_; }
    [[nodiscard]] AutostereogramMaker& autostereograms() { return *autostereograms_; }
    [[nodiscard]] WorkspaceArea& workspaceArea() { return *area_; }
    [[nodiscard]] WorkspaceView* workspaceView() const { return workspaceView_; }
    [[nodiscard]] PictureViewer* pictureViewer() const { return pictureViewer_; }
    [[nodiscard]] MeasurementPanel* measurementPanel() const;
    [[nodiscard]] QMenu* workspaceMenu() const;

    // Texts of the two status panels: 0 shows what is displayed, 1 the mode.
    [[nodiscard]] QString statusPanelText(int panel) const;

    // The mode commands (toolbar, "Modus", Ctrl+1 to Ctrl+4, the tour).
    void enterMode(Mode mode);
    void enterHoropterMode() { enterMode(Mode::Horopter); }
    void enterFusionMode() { enterMode(Mode::Fusion); }
    void enterAutostereoMode() { enterMode(Mode::Autostereo); }
    void enterStereoMode() { enterMode(Mode::Stereo); }
    // The mode drawn afresh at the workspace's size and zoom, as after a resize.
    void redrawAfterResize();
    // A figure of the "Zeichnen" menu (or the drawing drop-down, or the tour).
    void drawFigure(DrawCommand draw);

    void toggleFullScreen();
    // What the workspace shows now survives every erase.
    void freezeWorkspace();
    // The about window, modal.
    void showAbout();

    // Pointer events of the workspace, in workspace coordinates.
    void pointerPressed(Qt::MouseButton button, int x, int y);
    void pointerMoved(int x, int y);
    void pointerReleased(Qt::MouseButton button, int x, int y);

private:
    // Run from the event loop once the window stands (QMetaObject::invokeMethod).
    Q_INVOKABLE void reportUnusableSettings();
    void buildParts();
    void connectCommands();
    // Runs a step of the interaction model and shows what it changed: the damage, also
    // when the step ends with an error, the mode text, the numbers, the caption menu.
    template <class Step> void handle(Step step);
    void moveObjectByKeys(int dx, int dy);
    void placeObjectByKeys();
    void showFusionGuides();
    void switchFullScreen(std::function<void()> then);
    void showDamage();
    void apply(const InteractionResponse& response);

    Scene scene_;
    Interaction interaction_{scene_};
    UserSettings settings_;
    FullScreenSwitch fullScreen_;
    Dialogs* dialogs_ = nullptr;
    QtDialogs ownDialogs_; // when the application is not ours (a test's plain QApplication)
    AboutWindow* aboutWindow_ = nullptr;

    WorkspaceView* workspaceView_ = nullptr;
    PictureViewer* pictureViewer_ = nullptr;
    CommandBars* bars_ = nullptr;
    MeasurementsControl* measurements_ = nullptr;
    ZoomControl* zoom_ = nullptr;
    ViewOptions* viewOptions_ = nullptr;
    WorkspaceArea* area_ = nullptr;
    AutostereogramMaker* autostereograms_ = nullptr;
    LanguageChoice* language_ = nullptr;
    TourStaging* tour_ = nullptr;
    KeyBindings* keys_ = nullptr;
};
