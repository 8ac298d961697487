#pragma once

// The main window: the workspace and the picture viewer, the status bar, and the wiring of
// the menus and toolbars to the commands. Its handlers are thin: they ask the scene to
// change and bring the status bar and the view up to date. Every further concern is a part
// of its own (docs/architecture.md).

#include "scene/interaction/interaction.h"
#include "scene/scene.h"
#include "ui/command_bars.h"
#include "ui/dialogs.h"
#include "ui/duocula_application.h"
#include "ui/full_screen.h"
#include "ui/tour_screen.h"
#include "ui/user_settings.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class AboutWindow;
class AutostereogramMaker;
class InteractionSteps;
class KeyBindings;
class LanguageChoice;
class MeasurementsControl;
class PictureViewer;
class TourStaging;
class TourWindow;
class ViewOptions;
class WorkspaceArea;
class WorkspaceView;
class ZoomControl;

class MainWindow : public QMainWindow, private TourScreen {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The tour and about windows are created by the application after this one; the
    // tour window stages its pages on tour().
    void setTourWindow(TourWindow* tourWindow);
    void setAboutWindow(AboutWindow* aboutWindow) { aboutWindow_ = aboutWindow; }
    [[nodiscard]] TourStaging& tour() { return *tour_; }
    // Where the window asks for files and shows messages; the application's by default.
    [[nodiscard]] Dialogs& dialogs() { return dialogs_.get(); }

    // The mode commands (toolbar, "Modus", Ctrl+1 to Ctrl+4, the tour).
    void enterMode(Mode mode);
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
    // Tests and benchmarks reach the window's model and parts through it
    // (tests/support/main_window_insides.h).
    friend class MainWindowInsides;

    // Run from the event loop once the window stands (QMetaObject::invokeMethod).
    Q_INVOKABLE void reportUnusableSettings();
    void buildParts();
    void connectCommands();
    void moveObjectByKeys(int dx, int dy);
    void placeObjectByKeys();
    void switchFullScreen(std::function<void()> then) override;

    // The window as the tour plays on it.
    [[nodiscard]] bool fullScreenOn() const override;
    void whenFullScreenSettled(std::function<void()> then) override;
    void setBarsVisible(bool visible) override;
    [[nodiscard]] bool horopterOption(HoropterOption option) const override;
    void setHoropterOption(HoropterOption option, bool on) override;
    [[nodiscard]] QRect workspaceOnScreen() const override;
    void reserveStrip(int width) override;
    void fitFigure(bool fit) override;
    void setFitCeiling(std::optional<double> ceiling) override;
    void showStandardLook(bool standard) override;
    void showFreeGazeForPage(bool on) override;
    [[nodiscard]] std::optional<double> parallelPairSpacing() const override;
    [[nodiscard]] DrawingJournal keptScene() const override;
    void giveSceneBack(const DrawingJournal& kept) override;

    Scene scene_;
    Interaction interaction_{scene_};
    UserSettings settings_;
    FullScreenSwitch fullScreen_;
    DialogsInUse dialogs_;
    AboutWindow* aboutWindow_ = nullptr;

    // The parts, declared after the scene they refer to, so that they go before it: the
    // panel, hidden as the window goes, would otherwise ask a scene that is gone for its
    // numbers. Each is also a Qt child of the window (or of its menu), found by its name.
    std::unique_ptr<CommandBars> bars_;
    std::unique_ptr<WorkspaceArea> area_;
    WorkspaceView* workspaceView_ = nullptr;
    PictureViewer* pictureViewer_ = nullptr;
    std::unique_ptr<MeasurementsControl> measurements_;
    std::unique_ptr<ZoomControl> zoom_;
    std::unique_ptr<ViewOptions> viewOptions_;
    std::unique_ptr<InteractionSteps> steps_;
    std::unique_ptr<AutostereogramMaker> autostereograms_;
    std::unique_ptr<LanguageChoice> language_;
    std::unique_ptr<TourStaging> tour_;
    std::unique_ptr<KeyBindings> keys_;
};
