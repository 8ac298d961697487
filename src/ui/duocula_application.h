#pragma once

#include "dialogs.h"

#include <QApplication>
#include <QIcon>

#include <functional>

// The program's icon, at every size it ships in.
[[nodiscard]] QIcon applicationIcon();

// Runs a handler that is not reached through an event (a window's creation, a page staged
// from inside another handler): an error ends it and is shown in the standard error box,
// just as at the event loop.
void runHandler(const std::function<void()>& handler);

// The one place where errors raised inside event handlers end: the handler stops where
// the error was raised, the message is shown in the standard error box, and the event
// loop goes on with whatever state the handler had reached.
class DuoculaApplication : public QApplication {
    Q_OBJECT
public:
    DuoculaApplication(int& argc, char** argv);

    // Where errors are shown; the application's own Qt dialogs unless a test replaces them.
    void setDialogs(Dialogs* dialogs);
    [[nodiscard]] Dialogs& dialogs();

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the message in the standard error box with the application's title.
    void showError(const QString& message);
    // The window a message belongs over: the active one, else the one in front.
    QWidget* workingWindow();

private:
    QtDialogs qtDialogs_;
    Dialogs* dialogs_ = nullptr;
};

// The dialogs a window asks through: those a test put in, else the application's, else
// its own (a test's plain QApplication is not ours).
class DialogsInUse {
public:
    void replace(Dialogs* dialogs) { replaced_ = dialogs; }
    [[nodiscard]] Dialogs& get();

private:
    Dialogs* replaced_ = nullptr;
    QtDialogs own_;
};
