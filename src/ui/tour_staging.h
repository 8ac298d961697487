#pragma once

// The main window's side of the tour: starting it (full screen, the bars hidden, the tour
// window up on its current page), and what a page may do to the window: the horopter
// options, mode and draw commands, the bars and full screen. At full screen the tour
// window stands in a strip beside the figure, which is fitted into the rest of the screen.
// The window is reached through its TourScreen, the tour window through its methods.

#include "scene/interaction/interaction.h"
#include "tour/tour_stage.h"
#include "ui/command_bars.h"
#include "ui/dialogs.h"

#include <QObject>
#include <QPointF>
#include <QSize>

#include <optional>

class QWidget;
class Scene;
class TourScreen;
class TourWindow;

class TourStaging : public QObject, public TourStage {
    Q_OBJECT
public:
    // `window` is the main window as a widget (messages, pixel ratio), `screen` the same
    // window as the tour plays on it.
    TourStaging(QWidget& window, TourScreen& screen, Scene& scene, DialogsSource dialogs);

    // The tour window is created after the main window.
    void setTourWindow(TourWindow* tourWindow) { tourWindow_ = tourWindow; }
    [[nodiscard]] bool tourRunning() const;
    // The tour button, "Tour" and F1.
    void start();

    // The lecturer chose the free gaze's deviation in the panel: during the tour that is the
    // lecturer's choice (it is remembered), used on this page and again after the tour.
    void keepLecturersDeviation();
    // The room of the workspace's area changed while the tour runs (the panel was shown or
    // closed): the tour window and the figure share what is left anew. Called once the
    // new size has been laid out, so the area's children have their sizes.
    void refitBesideFigure();

    void setHoropterOption(HoropterOption option, bool on) override;
    void runModeCommand(StageMode mode) override;
    void runDrawCommand(StageFigure figure) override;
    void stageFreeGaze(std::optional<GazeStaging> gaze) override;
    void setBarsVisible(bool visible) override;
    void endTour() override;

signals:
    void modeRequested(Mode mode);
    void drawRequested(DrawCommand draw);

private:
    void settleLayout();
    void standBesideFigure();
    void restoreGaze();

    QWidget& window_;
    TourScreen& screen_;
    Scene& scene_;
    DialogsSource dialogs_;
    TourWindow* tourWindow_ = nullptr;
    // The area's size the tour window and the figure were last fitted to.
    QSize fittedRoom_;
    // From the first page's staging to the end of the tour: the window shares the screen.
    bool presenting_ = false;
    // What the tour found when it began, given back when it ends.
    struct LecturersSetup {
        bool fullScreen = false;
        bool trace = false;
        bool projection = false;
        bool disparityBar = false;
        // The free gaze's F and deviation, which free-gaze pages set.
        QPointF fixationMm;
        double heringHillebrand = 0.0;
        // The mode and everything drawn on it.
        DrawingJournal scene;
    } lecturersSetup_;
};
