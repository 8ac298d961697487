#pragma once

// Where the program finds its data files (the eye picture, the tour and the tour's
// pictures): the working directory first, as always; then the installed data folder
// beside the program (../share/duocula), a data folder next to the program (the build
// tree has one), and the standard data locations (…/duocula).

#include <QString>
#include <QStringList>

// The folders searched after the working directory, in order.
[[nodiscard]] QStringList installedDataDirectories();

// The path to read `name` from: `name` itself when it exists as given (relative to the
// working directory, or absolute), else the first of `directories` that holds it, else
// `name` unchanged, so that reading it fails with the usual message.
[[nodiscard]] QString findDataFile(const QString& name, const QStringList& directories);

// The same over installedDataDirectories().
[[nodiscard]] QString findDataFile(const QString& name);
