#pragma once

// The Qt set-up every fuzz target starts with.

#include <QGuiApplication>

namespace fuzz {

inline void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// An application object on the offscreen platform (fonts and some image readers need
// one), with Qt's warnings about bad input silenced.
inline void startQt() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    static int argc = 1;
    static char name[] = "fuzzer";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

} // namespace fuzz
