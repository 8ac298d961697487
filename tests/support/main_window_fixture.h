#pragma once

// Shows a main window and waits until the workspace picture covers the control at its
// zoom, as every window test needs before it presses anything.

#include "support/main_window_insides.h"
#include "ui/main_window.h"
#include "ui/workspace_view.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// A child of the window (an action, a menu, a button, a toolbar) found by its object name;
// the test stops with the name if there is none, rather than running into a null pointer.
template <class T> T* findChildNamed(const QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QLatin1String(name));
    if (child == nullptr) {
        qFatal("%s has no child named %s", qPrintable(parent.objectName()), name);
    }
    return child;
}

inline void showAndWait(MainWindow& mainWindow) {
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    QTRY_VERIFY(inside(mainWindow).workspaceView()->showsScene());
}

// Waits until a switch of full screen has been applied by the window system and what
// was to follow it has run.
inline void waitForFullScreenSwitch(MainWindow& mainWindow) {
    QTRY_VERIFY(!inside(mainWindow).fullScreen().waiting());
}

// Window tests start from the program's defaults: settings go to a folder of this test
// program's own and start empty, whatever the user running the tests has chosen. Not to
// Qt's test location, which all test programs share: ctest runs them side by side, and a
// zoom or panel that one of them saves would turn up in the windows of another.
inline void isolateSettings() {
    QStandardPaths::setTestModeEnabled(true);
    static const QTemporaryDir folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings(QStringLiteral("Duocula"), QStringLiteral("Duocula")).clear();
}
