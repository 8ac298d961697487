#include "key_bindings.h"
#include "connect_handler.h"

#include "command_bars.h"
#include "full_screen.h"
#include "tour_staging.h"
#include "workspace_view.h"

#include <QAction>
#include <QMainWindow>
#include <QToolButton>

namespace {

// Window-wide keys that belong to no menu: the window holds the action, so the key works
// wherever the focus is in it.
void bindKey(QWidget& window, QAction* action, const QKeySequence& key) {
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
}

} // namespace

KeyBindings::KeyBindings(QMainWindow& window, const CommandBars& bars, WorkspaceView& view,
                         const TourStaging& tour, const FullScreenSwitch& fullScreen)
    : QObject(&window), view_(view), tour_(tour), fullScreen_(fullScreen) {
    setObjectName(QStringLiteral("keyBindings"));

    auto* fullScreenKey = new QAction(bars.fullScreenButton->toolTip(), &window);
    fullScreenKey->setObjectName(QStringLiteral("fullScreenKeyAction"));
    bindKey(window, fullScreenKey, QKeySequence(Qt::Key_F11));
    connectHandler(fullScreenKey, &QAction::triggered, this, [this] {
        if (!tour_.tourRunning()) {
            emit fullScreenToggleRequested();
        }
    });

    auto* leaveFullScreen = new QAction(tr("Vollbild beenden"), &window);
    leaveFullScreen->setObjectName(QStringLiteral("leaveFullScreenAction"));
    bindKey(window, leaveFullScreen, QKeySequence(Qt::Key_Escape));
    // Esc stays free for everyone else while there is no full screen to leave.
    leaveFullScreen->setEnabled(bars.fullScreenButton->isChecked());
    connect(bars.fullScreenButton, &QToolButton::toggled, leaveFullScreen, &QAction::setEnabled);
    connectHandler(leaveFullScreen, &QAction::triggered, this, [this] {
        if (fullScreen_.active && !tour_.tourRunning()) {
            emit fullScreenToggleRequested();
        }
    });

    // The workspace has the keys from the start and again after each mode command the user
    // gives; the tour's mode commands leave the focus where it is.
    for (QToolButton* button : {bars.horopterModeButton, bars.fusionModeButton,
                                bars.autostereoModeButton, bars.stereoModeButton}) {
        connectHandler(button, &QToolButton::clicked, this, &KeyBindings::focusWorkspace);
    }
    for (QAction* item : {bars.horopterModeAction, bars.fusionModeAction, bars.autostereoModeAction,
                          bars.stereoModeAction}) {
        connectHandler(item, &QAction::triggered, this, &KeyBindings::focusWorkspace);
    }
    focusWorkspace();
}

void KeyBindings::focusWorkspace() {
    view_.setFocus(Qt::OtherFocusReason);
}
