#include "duocula_application.h"

#include "errors/app_error.h"

#include <QWidget>

#include <exception>

QIcon applicationIcon() {
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/duocula-%1.png").arg(side), QSize(side, side));
    }
    return icon;
}

DuoculaApplication::DuoculaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void DuoculaApplication::setDialogs(Dialogs* dialogs) {
    dialogs_ = dialogs;
}

Dialogs& DuoculaApplication::dialogs() {
    return dialogs_ != nullptr ? *dialogs_ : qtDialogs_;
}

Dialogs& DialogsInUse::get() {
    if (replaced_ != nullptr) {
        return *replaced_;
    }
    if (auto* app = qobject_cast<DuoculaApplication*>(QCoreApplication::instance())) {
        return app->dialogs();
    }
    return own_;
}

QWidget* DuoculaApplication::workingWindow() {
    if (QWidget* active = activeWindow()) {
        return active;
    }
    // Without an active window (a window manager may not focus a frameless tool window)
    // the message goes over the window in front: a visible stay-on-top window such as the
    // tour, else the visible main window.
    QWidget* fallback = nullptr;
    for (QWidget* top : topLevelWidgets()) {
        const Qt::WindowType type = top->windowType();
        if (!top->isVisible() || (type != Qt::Window && type != Qt::Tool)) {
            continue;
        }
        if ((top->windowFlags() & Qt::WindowStaysOnTopHint) != 0) {
            return top;
        }
        if (fallback == nullptr) {
            fallback = top;
        }
    }
    return fallback;
}

void DuoculaApplication::showError(const QString& message) {
    dialogs().showError(workingWindow(), applicationDisplayName(), message);
}

namespace {

void report(const QString& message) {
    if (auto* app = qobject_cast<DuoculaApplication*>(QCoreApplication::instance())) {
        app->showError(message);
    } else {
        QtDialogs().showError(nullptr, QApplication::applicationDisplayName(), message);
    }
}

} // namespace

void runHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const AppError& error) {
        report(error.message());
    } catch (const std::exception& error) {
        report(QString::fromLocal8Bit(error.what()));
    }
}

bool DuoculaApplication::notify(QObject* receiver, QEvent* event) {
    // Nothing may unwind through Qt's own frames, so every handler error stops here.
    bool handled = true;
    runHandler([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
