#include "canvas/app_error.h"
#include "ui/duocula_application.h"
#include "ui/main_window.h"

#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// Without a display Qt would only abort with a plugin stack trace; say what is missing.
bool haveDisplay() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[]) {
    if (!haveDisplay()) {
        std::fputs("Duocula needs a graphical display, and none is set (DISPLAY and "
                   "WAYLAND_DISPLAY are empty).\n"
                   "Start it from a desktop session, or run it on a virtual display:\n"
                   "  xvfb-run -a bash scripts/run\n",
                   stderr);
        return 1;
    }
    DuoculaApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Duocula"));
    QApplication::setApplicationDisplayName(QStringLiteral("Duocula"));
    QApplication::setApplicationVersion(QStringLiteral(DUOCULA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("duocula"));
    try {
        TForm1 form1;
        form1.show();
        return QApplication::exec();
    } catch (const AppError& error) {
        QMessageBox::critical(nullptr, QStringLiteral("Duocula"), error.message());
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QStringLiteral("Duocula"), QString::fromLocal8Bit(error.what()));
    }
    return 0;
}
