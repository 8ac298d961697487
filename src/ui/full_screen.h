#pragma once

// The main window's geometry: its start size, full screen on and off with the normal
// place and size kept, and the wait for the window system. A change of size is applied
// by the window system later, with a resize that clears the workspace and enters the
// mode afresh; whatever must be drawn after a switch is handed over as a continuation
// and runs once that resize has arrived (or, should it never come, after a bounded wait).

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>

#include <functional>
#include <vector>

class QMainWindow;
class QWidget;

class FullScreenSwitch : public QObject {
    Q_OBJECT
public:
    // `settled` tells whether the workspace has caught up with the window's size.
    FullScreenSwitch(QMainWindow& window, std::function<bool()> settled);

    // Gives the window its start size, centred on the screen. The size is the outer size;
    // the frame is known only once the window manager has framed the window, so the
    // client area is fitted to it then, once.
    void placeAtStart();
    // The window stands where placeAtStart put it, its outer size fitted to the frame: the
    // window manager has framed it and carried out the fit.
    [[nodiscard]] bool placedAtStart() const;
    // Whether the start size has been fitted to the window manager's frame (at once where
    // there is no window manager): before that, a change of the window's size is undone.
    [[nodiscard]] bool startSizeFitted() const;
    // Asked once the frame is known, with the start size's client width: how much wider the
    // window begins (a panel shown from the start has its own room), as far as the screen
    // allows.
    void setStartWidening(std::function<int(int)> widening) {
        startWidening_ = std::move(widening);
    }

    // Full screen on when off, off when on. `then` runs once the new size has arrived.
    void toggle(std::function<void()> then = {});

    // Runs `then` once a pending switch has settled, or now when none is pending.
    void whenSettled(std::function<void()> then);

    [[nodiscard]] bool waiting() const { return timeout_.isActive(); }

    // 1 while full screen is on. The window's place and outer size from before are kept.
    bool active = false;
    int normalTop = 0;
    int normalLeft = 0;
    int normalWidth = 0;
    int normalHeight = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void waitFor(QSize expected, std::function<void()> then);
    void checkSettled();
    void finish();
    void fitOuterSize();
    // Whether the window stands at its start place and size now.
    [[nodiscard]] bool standsAtStart() const;
    // Where the start size stands centred in the screen's available area.
    [[nodiscard]] QPoint startPlace(const QRect& available) const;

    QMainWindow& window_;
    std::function<bool()> settled_;
    QSize normalClientSize_;
    QSize expected_;
    std::vector<std::function<void()>> continuations_;
    QTimer timeout_;
    QTimer check_;
    bool outerSizePending_ = true;
    std::function<int(int)> startWidening_;
    QSize startOuterSize_;
    // Whether the window has stood at its start place and size since it was framed.
    bool startPlaceReached_ = false;
};
