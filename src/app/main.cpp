#include "errors/app_error.h"
#include "ui/about_window.h"
#include "ui/duocula_application.h"
#include "ui/main_window.h"
#include "ui/tour_window.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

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
    // No display name of its own: the window system would append it to every caption, and
    // the program's messages keep their captions exactly ("Error", "Nochmal versuchen!").
    QApplication::setApplicationVersion(QStringLiteral(DUOCULA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("duocula"));
    // The file dialogs and message boxes speak German like the rest of the program.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }
    try {
        TForm1 form1;
        TForm2 form2(form1, form1.dialogs(), &form1);
        form1.setTourWindow(&form2);
        TForm3 form3(&form1);
        form1.setAboutWindow(&form3);
        form1.show();
        return QApplication::exec();
    } catch (const AppError& error) {
        QMessageBox::critical(nullptr, QStringLiteral("Duocula"), error.message());
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QStringLiteral("Duocula"),
                              QString::fromLocal8Bit(error.what()));
    }
    return 0;
}
