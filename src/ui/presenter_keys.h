#pragma once

// The keys of a presenter's remote and of the keyboard while the tour runs: Page Down, Right
// and Space turn forward, Page Up and Left back, wherever the focus is in the tour window or
// the main window. They are taken before any widget sees them, so that Space never presses a
// focused "Abbrechen" and the arrows never move the workspace's point sideways; Up and Down
// still move the answers' selection and the point, and a field one types into keeps its keys.

#include <QObject>

#include <functional>

class QWidget;

class PresenterKeys final : public QObject {
    Q_OBJECT
public:
    // `forward` and `back` run inside the program's handler guard. `owner` may be null.
    PresenterKeys(QWidget& tourWindow, QWidget* owner, std::function<void()> forward,
                  std::function<void()> back);

    // Takes the keys from the whole application while on.
    void setActive(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& tourWindow_;
    QWidget* owner_;
    std::function<void()> forward_;
    std::function<void()> back_;
    bool active_ = false;
};
