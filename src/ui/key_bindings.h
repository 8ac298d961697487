#pragma once

// The main window's keyboard beyond the menus' own shortcuts: full screen on F11 and off
// on Esc, and the workspace holding the keys after every mode command the user gives (the
// arrow keys and Return there move and place the object as a drag would).

#include <QObject>

class CommandBars;
class FullScreenSwitch;
class QMainWindow;
class TourStaging;
class WorkspaceView;

class KeyBindings : public QObject {
    Q_OBJECT
public:
    KeyBindings(QMainWindow& window, const CommandBars& bars, WorkspaceView& view,
                const TourStaging& tour, const FullScreenSwitch& fullScreen);

    void focusWorkspace();

signals:
    // F11, or Esc in full screen; neither while the tour runs, which holds full screen
    // and switches back itself when it ends.
    void fullScreenToggleRequested();

private:
    WorkspaceView& view_;
    const TourStaging& tour_;
    const FullScreenSwitch& fullScreen_;
};
