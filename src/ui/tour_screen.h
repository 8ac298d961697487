#pragma once

// The main window as the tour's staging uses it: full screen, the bars with the horopter
// mode's check marks, the strip the workspace leaves the tour window and the figure's fit
// to the rest, the look the pages describe, and the lecturer's scene, kept while the tour
// plays. The main window implements it; the staging reaches the window only through it.

#include "tour/tour_stage.h"

#include <QRect>

#include <functional>
#include <optional>

struct DrawingJournal;

class TourScreen {
public:
    TourScreen() = default;
    TourScreen(const TourScreen&) = delete;
    TourScreen& operator=(const TourScreen&) = delete;
    virtual ~TourScreen() = default;

    [[nodiscard]] virtual bool fullScreenOn() const = 0;
    // Switches full screen on or off and runs `then` once the new size has arrived.
    virtual void switchFullScreen(std::function<void()> then) = 0;
    // Runs `then` once a pending switch has settled, or now when none is pending.
    virtual void whenFullScreenSettled(std::function<void()> then) = 0;

    // The toolbars and the status bar.
    virtual void setBarsVisible(bool visible) = 0;
    // The check marks of the horopter mode's drop-down, set as the menu would.
    [[nodiscard]] virtual bool horopterOption(HoropterOption option) const = 0;
    virtual void setHoropterOption(HoropterOption option, bool on) = 0;

    // The workspace's area on the screen, the strip included.
    [[nodiscard]] virtual QRect workspaceOnScreen() const = 0;
    // A strip along the workspace's right edge left free for the tour window; 0 for none.
    virtual void reserveStrip(int width) = 0;
    // The figure fitted to what the strip leaves, whatever zoom level is chosen, and no
    // larger than `ceiling` when there is one; off gives the chosen level back.
    virtual void fitFigure(bool fit) = 0;
    virtual void setFitCeiling(std::optional<double> ceiling) = 0;

    // The standard look the pages describe; `false` gives the lecturer's look back.
    virtual void showStandardLook(bool standard) = 0;
    // A page in the free gaze or not, without the lecturer's choice being saved.
    virtual void showFreeGazeForPage(bool on) = 0;
    // The spacing, in device pixels, that the random-dot pair's centres may take on the
    // screen for the way it is viewed; none: any.
    [[nodiscard]] virtual std::optional<double> parallelPairSpacing() const = 0;

    // What the lecturer had drawn: kept when the tour starts, drawn again when it ends.
    [[nodiscard]] virtual DrawingJournal keptScene() const = 0;
    virtual void giveSceneBack(const DrawingJournal& kept) = 0;
};
