#include "errors/app_error.h"
#include "files/atomic_save.h"
#include "ui/about_window.h"
#include "ui/duocula_application.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/tour_staging.h"
#include "ui/tour_window.h"
#include "ui/user_settings.h"

#include <QMessageBox>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>

namespace {

// A variable that is set but empty counts as unset, so DISPLAY= alone does not pass for a display.
const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// The first line of the help, printed on its own under a wrong command line.
const char* usageLine(bool german) {
    return german ? "Aufruf: duocula [-h | --help] [-v | --version] [--lang de|en]\n"
                  : "Usage: duocula [-h | --help] [-v | --version] [--lang de|en]\n";
}

void printHelp(bool german) {
    std::fputs(usageLine(german), stdout);
    std::fputs(german
                   ? "Duocula, ein Lernprogramm zum Sehen mit zwei Augen: Horopter, Disparation,\n"
                     "Panumsches Areal, Autostereogramme und Zufallspunkt-Stereogramme, mit Tour.\n"
                     "\n"
                     "Optionen:\n"
                     "  -h, --help     diese Hilfe zeigen und beenden\n"
                     "  -v, --version  die Version zeigen und beenden\n"
                     "  --lang de|en   Deutsch oder Englisch, statt der Sprache des Systems\n"
                     "                 oder der zuletzt unter \"Sprache / Language\" gewählten\n"
                     "\n"
                     "Dateien: augen.bmp, tour.dat und die Bilder der Tour werden zuerst im\n"
                     "Arbeitsverzeichnis gesucht, dann im Datenordner neben dem Programm\n"
                     "(../share/duocula) und in den Standard-Datenordnern (z. B.\n"
                     "/usr/share/duocula). Ohne grafische Anzeige (DISPLAY, WAYLAND_DISPLAY)\n"
                     "endet das Programm mit Status 1, bei einer unbekannten Option oder einem\n"
                     "falschen Wert mit Status 2.\n"
                   : "Duocula, a teaching program about seeing with two eyes: the horopter,\n"
                     "disparity, Panum's area, autostereograms and random-dot stereograms, with\n"
                     "a guided tour, in German or English.\n"
                     "\n"
                     "Options:\n"
                     "  -h, --help     show this help and exit\n"
                     "  -v, --version  show the version and exit\n"
                     "  --lang de|en   German or English, instead of the system's language or\n"
                     "                 the one last chosen under \"Sprache / Language\"\n"
                     "\n"
                     "Files: augen.bmp, tour.dat and the tour's pictures are looked for in the\n"
                     "working directory first, then in the data folder beside the program\n"
                     "(../share/duocula) and in the standard data folders (such as\n"
                     "/usr/share/duocula). Without a graphical display (DISPLAY,\n"
                     "WAYLAND_DISPLAY) the program exits with status 1, after an unknown\n"
                     "option or a wrong value with status 2.\n",
               stdout);
}

// Without a display Qt would only abort with a plugin stack trace; say what is missing, to
// someone who started the installed program.
bool haveDisplay() {
    // QT_QPA_PLATFORM is enough by itself, because a Qt platform such as offscreen runs with
    // neither an X nor a Wayland display.
    return environment("QT_QPA_PLATFORM") != nullptr || environment("DISPLAY") != nullptr ||
           environment("WAYLAND_DISPLAY") != nullptr;
}

void explainNoDisplay(const char* problem) {
    std::fputs(problem, stderr);
    std::fputs("Start Duocula from a desktop session, where a running X11 or Wayland display "
               "shows its windows.\n",
               stderr);
}

// Qt's own handler, passed everything but the one fatal message below.
QtMessageHandler qtMessageHandler = nullptr;

// A display that is named but cannot be opened (no X server at DISPLAY, no compositor at
// WAYLAND_DISPLAY) makes Qt give up with a fatal message and abort while the application
// is being made. Installed only for that time: the fatal message then means exactly that,
// and the program ends as it does without any display, with its own words and status 1.
void refuseUnreachableDisplay(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
    if (type != QtFatalMsg) {
        qtMessageHandler(type, context, message);
        return;
    }
    const char* display = environment("DISPLAY");
    const char* wayland = environment("WAYLAND_DISPLAY");
    std::fprintf(stderr,
                 "Duocula cannot open the graphical display (DISPLAY=%s, WAYLAND_DISPLAY=%s): "
                 "no display server answers there.\n",
                 display != nullptr ? display : "", wayland != nullptr ? wayland : "");
    explainNoDisplay("");
    std::_Exit(1);
}

// What the command line asks for. Qt reads none of it: every argument is the program's.
struct CommandLine {
    bool help = false;
    bool version = false;
    std::optional<Language> language;
    // The first argument that is no option of the program, or an option with a wrong
    // value: the run ends with the usage.
    std::optional<QString> unknown;
    bool wrongLanguage = false;
};

CommandLine readCommandLine(int argc, char* argv[]) {
    CommandLine line;
    const auto takeLanguage = [&line](const QString& value) {
        line.language = languageFromCode(value);
        line.wrongLanguage = line.wrongLanguage || !line.language.has_value();
    };
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            line.help = true;
        } else if (std::strcmp(argument, "--version") == 0 || std::strcmp(argument, "-v") == 0) {
            line.version = true;
        } else if (std::strcmp(argument, "--lang") == 0) {
            if (i + 1 >= argc) {
                line.wrongLanguage = true;
            } else {
                takeLanguage(QString::fromLocal8Bit(argv[++i]));
            }
        } else if (std::strncmp(argument, "--lang=", 7) == 0) {
            takeLanguage(QString::fromLocal8Bit(argument + 7));
        } else if (!line.unknown) {
            line.unknown = QString::fromLocal8Bit(argument);
        }
    }
    return line;
}

// Tells what is wrong with the command line, and how it is used.
void refuseCommandLine(const CommandLine& commandLine, bool german) {
    if (commandLine.wrongLanguage) {
        std::fputs("duocula: --lang takes de or en\n", stderr);
    } else {
        std::fprintf(stderr,
                     german ? "duocula: unbekannte Option oder unerwartetes Argument: %s\n"
                            : "duocula: unknown option or unexpected argument: %s\n",
                     commandLine.unknown->toLocal8Bit().constData());
    }
    std::fputs(usageLine(german), stderr);
}

// The runs that end before the application is made: a wrong command line, the help, the
// version and a missing display, each with its exit status. None when the program starts.
std::optional<int> answerWithoutWindows(const CommandLine& commandLine) {
    // Without a QApplication the remembered choice is not read here: --help follows the
    // command line and the system.
    const bool german =
        chooseLanguage(commandLine.wrongLanguage ? std::nullopt : commandLine.language,
                       std::nullopt, systemLocaleName()) == Language::German;
    if (commandLine.wrongLanguage || commandLine.unknown) {
        refuseCommandLine(commandLine, german);
        return 2;
    }
    // Answered before anything needs a display.
    if (commandLine.help) {
        printHelp(german);
        return 0;
    }
    if (commandLine.version) {
        std::printf("Duocula %s (%s)\n", DUOCULA_VERSION, DUOCULA_FILE_VERSION);
        return 0;
    }
    if (!haveDisplay()) {
        explainNoDisplay("Duocula needs a graphical session, and none is running here (DISPLAY "
                         "and WAYLAND_DISPLAY are empty).\n");
        return 1;
    }
    return std::nullopt;
}

void nameApplication() {
    QApplication::setApplicationName(QStringLiteral("Duocula"));
    // No display name of its own: the window system would append it to every caption, and
    // the program's messages keep their captions exactly ("Error", "Nochmal versuchen!").
    QApplication::setApplicationVersion(QStringLiteral(DUOCULA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.duocula.Duocula"));
}

// Installs the texts of `language` that were found; both must outlive every window.
void installTexts(Language language, QTranslator& programTexts, QTranslator& qtTexts) {
    loadLanguage(language, programTexts, qtTexts);
    for (QTranslator* texts : {&qtTexts, &programTexts}) {
        if (!texts->isEmpty()) {
            QApplication::installTranslator(texts);
        }
    }
}

// The main window with its tour and about windows, until the user quits. An error that
// escapes them ends the program with its message.
int runWindows() {
    try {
        MainWindow mainWindow;
        TourWindow tourWindow(mainWindow.tour(), mainWindow.dialogs(), &mainWindow);
        mainWindow.setTourWindow(&tourWindow);
        AboutWindow aboutWindow(&mainWindow);
        mainWindow.setAboutWindow(&aboutWindow);
        mainWindow.show();
        return QApplication::exec();
    } catch (const AppError& error) {
        QMessageBox::critical(nullptr, QStringLiteral("Duocula"), error.message());
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QStringLiteral("Duocula"),
                              QString::fromLocal8Bit(error.what()));
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const CommandLine commandLine = readCommandLine(argc, argv);
    if (const std::optional<int> status = answerWithoutWindows(commandLine)) {
        return *status;
    }
    ignoreFileSizeLimitSignal();
    qtMessageHandler = qInstallMessageHandler(refuseUnreachableDisplay);
    DuoculaApplication app(argc, argv);
    qInstallMessageHandler(qtMessageHandler);
    nameApplication();
    // The program's texts in the chosen language, and Qt's file dialogs and message boxes
    // in the same one; installed before any window exists.
    const Language language = chooseLanguage(
        commandLine.language, UserSettings::rememberedLanguage(), systemLocaleName());
    QTranslator programTexts;
    QTranslator qtTexts;
    installTexts(language, programTexts, qtTexts);
    return runWindows();
}
