/*
 * Turns a data file's name into a path to open by testing which candidates exist at the moment of
 * the call. The one-argument lookup builds the folder list afresh each time and passes it on.
 */
#include "data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QStringList installedDataDirectories() {
    QStringList directories;
    const auto add = [&directories](const QString& path) {
        // Cleaning makes equal paths compare equal: /usr/bin/../share/duocula becomes
        // /usr/share/duocula, so a standard location naming that folder is not listed twice.
        const QString clean = QDir::cleanPath(path);
        if (!directories.contains(clean)) {
            directories << clean;
        }
    };
    if (QCoreApplication::instance() != nullptr) {
        const QString programDir = QCoreApplication::applicationDirPath();
        add(programDir + QStringLiteral("/../share/duocula"));
        add(programDir + QStringLiteral("/data"));
    }
    for (const QString& base :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        add(base + QStringLiteral("/duocula"));
    }
    return directories;
}

QString findDataFile(const QString& name, const QStringList& directories) {
    // An absolute name comes back even when nothing exists there.
    if (name.isEmpty() || QFileInfo::exists(name) || QFileInfo(name).isAbsolute()) {
        return name;
    }
    for (const QString& directory : directories) {
        QString candidate = QDir(directory).filePath(name);
        if (QFileInfo::exists(candidate)) {
            return candidate;
        }
    }
    return name;
}

QString findDataFile(const QString& name) {
    return findDataFile(name, installedDataDirectories());
}
