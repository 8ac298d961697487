#pragma once

// Everything the windows ask the user goes through this interface, so tests can answer
// without a real dialog appearing.

#include <QString>

class QWidget;

class Dialogs {
public:
    Dialogs() = default;
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;
    virtual ~Dialogs() = default;

    // The standard error box: a critical message with an OK button.
    virtual void showError(QWidget* parent, const QString& caption, const QString& text) = 0;
    // One of the program's own messages, with an OK button.
    virtual void showMessage(QWidget* parent, const QString& caption, const QString& text) = 0;
};

// The real dialogs.
class QtDialogs final : public Dialogs {
public:
    void showError(QWidget* parent, const QString& caption, const QString& text) override;
    void showMessage(QWidget* parent, const QString& caption, const QString& text) override;
};
