#pragma once

// What the window tests under a real X server share: the wait for the window manager's
// frame and a working folder with the eye picture and a tour of the test's own.

#include "support/main_window_insides.h"
#include "ui/main_window.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The window manager has put its frame around the window, and the window has fitted its
// start size to that frame (fluxbox frames first and applies the fit a moment later).
inline void waitForFrame(MainWindow& window) {
    QTRY_VERIFY(window.frameGeometry() != window.geometry() &&
                inside(window).fullScreen().placedAtStart());
}

// Makes `dir` the working directory, with the eye picture and the given tour.
inline void prepareTourFolder(const QTemporaryDir& dir, const char* tourData) {
    QVERIFY(QFile::copy(QStringLiteral(DUOCULA_DATA_DIR "/augen.bmp"), dir.filePath("augen.bmp")));
    QFile tour(dir.filePath(QStringLiteral("tour.dat")));
    QVERIFY(tour.open(QIODevice::WriteOnly));
    tour.write(tourData);
    tour.close();
    QVERIFY(QDir::setCurrent(dir.path()));
}
