#include "canvas/data_files.h"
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
#include <cstring>
#include <exception>

namespace {

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// German unless the locale asks for another language; a plain C or POSIX locale, or
// none, keeps the program's own German.
bool germanLocale() {
    const char* locale = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if ((locale = environment(name)) != nullptr) {
            break;
        }
    }
    if (locale == nullptr || std::strcmp(locale, "C") == 0 || std::strncmp(locale, "C.", 2) == 0 ||
        std::strcmp(locale, "POSIX") == 0) {
        return true;
    }
    return std::strncmp(locale, "de", 2) == 0;
}

void printHelp(bool german) {
    std::fputs(german
                   ? "Aufruf: duocula [--help] [--version]\n"
                     "Duocula, ein Lernprogramm zum Sehen mit zwei Augen: Horopter, Disparation,\n"
                     "Panumsches Areal, Autostereogramme und Zufallspunkt-Stereogramme, mit Tour.\n"
                     "\n"
                     "Optionen:\n"
                     "  --help     diese Hilfe zeigen und beenden\n"
                     "  --version  die Version zeigen und beenden\n"
                     "\n"
                     "Dateien: augen.bmp, tour.dat und die Bilder der Tour werden zuerst im\n"
                     "Arbeitsverzeichnis gesucht, dann im Datenordner neben dem Programm\n"
                     "(../share/duocula) und in den Standard-Datenordnern (z. B.\n"
                     "/usr/share/duocula). Ohne grafische Anzeige (DISPLAY, WAYLAND_DISPLAY)\n"
                     "endet das Programm mit Status 1.\n"
                   : "Usage: duocula [--help] [--version]\n"
                     "Duocula, a teaching program about seeing with two eyes: the horopter,\n"
                     "disparity, Panum's area, autostereograms and random-dot stereograms, with\n"
                     "a guided tour. Its user interface is German.\n"
                     "\n"
                     "Options:\n"
                     "  --help     show this help and exit\n"
                     "  --version  show the version and exit\n"
                     "\n"
                     "Files: augen.bmp, tour.dat and the tour's pictures are looked for in the\n"
                     "working directory first, then in the data folder beside the program\n"
                     "(../share/duocula) and in the standard data folders (such as\n"
                     "/usr/share/duocula). Without a graphical display (DISPLAY,\n"
                     "WAYLAND_DISPLAY) the program exits with status 1.\n",
               stdout);
}

// Without a display Qt would only abort with a plugin stack trace; say what is missing.
bool haveDisplay() {
    return environment("QT_QPA_PLATFORM") != nullptr || environment("DISPLAY") != nullptr ||
           environment("WAYLAND_DISPLAY") != nullptr;
}

} // namespace

int main(int argc, char* argv[]) {
    // Answered before anything needs a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            printHelp(germanLocale());
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Duocula %s (%s)\n", DUOCULA_VERSION, DUOCULA_FILE_VERSION);
            return 0;
        }
    }
    if (!haveDisplay()) {
        std::fputs("Duocula needs a graphical display, and none is set (DISPLAY and "
                   "WAYLAND_DISPLAY are empty).\n"
                   "Start it from a desktop session, or run it on a virtual display:\n"
                   "  xvfb-run -a bash scripts/run\n",
                   stderr);
        return 1;
    }
    ignoreFileSizeLimitSignal();
    DuoculaApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Duocula"));
    // No display name of its own: the window system would append it to every caption, and
    // the program's messages keep their captions exactly ("Error", "Nochmal versuchen!").
    QApplication::setApplicationVersion(QStringLiteral(DUOCULA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.duocula.Duocula"));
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
