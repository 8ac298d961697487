#include "duocula_application.h"

#include "canvas/app_error.h"

#include <exception>

DuoculaApplication::DuoculaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void DuoculaApplication::setDialogs(Dialogs* dialogs) {
    dialogs_ = dialogs;
}

Dialogs& DuoculaApplication::dialogs() {
    return dialogs_ != nullptr ? *dialogs_ : qtDialogs_;
}

void DuoculaApplication::showError(const QString& message) {
    dialogs().showError(activeWindow(), applicationDisplayName(), message);
}

bool DuoculaApplication::notify(QObject* receiver, QEvent* event) {
    // Nothing may unwind through Qt's own frames, so every handler error stops here.
    try {
        return QApplication::notify(receiver, event);
    } catch (const AppError& error) {
        showError(error.message());
    } catch (const std::exception& error) {
        showError(QString::fromLocal8Bit(error.what()));
    }
    return true;
}
