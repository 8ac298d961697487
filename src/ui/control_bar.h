#pragma once

// The band along the top of the main window that holds both toolbars. Like any
// container it decides for its bars: a toolbar shown while the band is hidden stays out
// of sight and appears with the band.

#include <QToolBar>

#include <vector>

class ControlBar {
public:
    void add(QToolBar* bar) { bars_.push_back({bar, !bar->isHidden()}); }

    [[nodiscard]] bool isVisible() const { return visible_; }

    void setVisible(bool visible) {
        visible_ = visible;
        for (const Entry& entry : bars_) {
            entry.bar->setVisible(visible && entry.shown);
        }
    }

    // A toolbar shown or hidden inside the band.
    void setBarVisible(QToolBar* bar, bool shown) {
        for (Entry& entry : bars_) {
            if (entry.bar == bar) {
                entry.shown = shown;
                bar->setVisible(visible_ && shown);
            }
        }
    }

private:
    struct Entry {
        QToolBar* bar;
        bool shown;
    };
    std::vector<Entry> bars_;
    bool visible_ = true;
};
