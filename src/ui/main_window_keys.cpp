// The main window's keyboard: the menu commands' shortcuts, full screen on F11 and off on
// Esc, and the keys of the workspace that move the object as a drag would.

#include "main_window.h"

#include "tour_window.h"
#include "workspace_view.h"

#include <QAction>
#include <QToolButton>

namespace {

// The window holds the action as well as its menu, so the key works while the menu bar
// or the toolbars are hidden (full screen, the tour).
void bindKey(QWidget* window, QAction* action, const QKeySequence& key) {
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
}

} // namespace

void TForm1::buildKeys() {
    bindKey(this, Laden1, QKeySequence(Qt::CTRL | Qt::Key_O));
    bindKey(this, Speichern1, QKeySequence(Qt::CTRL | Qt::Key_S));
    bindKey(this, Programmbeenden1, QKeySequence(Qt::CTRL | Qt::Key_Q));
    bindKey(this, Horopter2, QKeySequence(Qt::CTRL | Qt::Key_1));
    bindKey(this, Fusion1, QKeySequence(Qt::CTRL | Qt::Key_2));
    bindKey(this, Autostereogramm1, QKeySequence(Qt::CTRL | Qt::Key_3));
    bindKey(this, Stereogramm1, QKeySequence(Qt::CTRL | Qt::Key_4));
    bindKey(this, Tour1, QKeySequence(Qt::Key_F1));

    fullScreenKey = new QAction(ToolButton1->toolTip(), this);
    fullScreenKey->setObjectName(QStringLiteral("fullScreenKey"));
    bindKey(this, fullScreenKey, QKeySequence(Qt::Key_F11));
    connect(fullScreenKey, &QAction::triggered, this, &TForm1::switchFullScreenByKey);

    leaveFullScreenKey = new QAction(tr("Vollbild beenden"), this);
    leaveFullScreenKey->setObjectName(QStringLiteral("leaveFullScreenKey"));
    bindKey(this, leaveFullScreenKey, QKeySequence(Qt::Key_Escape));
    // Esc stays free for everyone else while there is no full screen to leave.
    leaveFullScreenKey->setEnabled(ToolButton1->isChecked());
    connect(ToolButton1, &QToolButton::toggled, leaveFullScreenKey, &QAction::setEnabled);
    connect(leaveFullScreenKey, &QAction::triggered, this, &TForm1::leaveFullScreen);

    connect(Image1, &WorkspaceView::arrowPressed, this, &TForm1::moveObjectByKeys);
    connect(Image1, &WorkspaceView::enterPressed, this, &TForm1::placeObjectByKeys);
    // The workspace has the keys from the start and again after each mode command the user
    // gives; the tour's mode commands leave the focus where it is.
    for (QToolButton* button : {HoropterMode, FusionMode, AutostereoMode, StereoMode}) {
        connect(button, &QToolButton::clicked, this, &TForm1::focusWorkspace);
    }
    for (QAction* item : {Horopter2, Fusion1, Autostereogramm1, Stereogramm1}) {
        connect(item, &QAction::triggered, this, &TForm1::focusWorkspace);
    }
    focusWorkspace();
}

void TForm1::focusWorkspace() {
    Image1->setFocus(Qt::OtherFocusReason);
}

bool TForm1::tourRunning() const {
    return Form2 != nullptr && Form2->isVisible();
}

void TForm1::moveObjectByKeys(int dx, int dy) {
    const RepaintGuard repaint(*this);
    apply(interaction_.moveByKeys(QPoint(dx, dy)));
}

void TForm1::placeObjectByKeys() {
    const RepaintGuard repaint(*this);
    apply(interaction_.placeByKeys());
}

// While the tour runs it holds full screen: it switches back itself when it ends, and its
// pages are laid out for the whole screen. The button is hidden then, and its key does
// nothing.
void TForm1::switchFullScreenByKey() {
    if (!tourRunning()) {
        ToolButton1Click();
    }
}

void TForm1::leaveFullScreen() {
    if (fullScreen_.FullScreen == 1 && !tourRunning()) {
        ToolButton1Click();
    }
}
