/*
 * Looks up data files by trying a name as given and then in an ordered list of folders, and
 * replaces saved files in one step. The shorter findDataFile builds the folder list afresh on each
 * call and hands it to the longer one. Saving goes through QSaveFile, with the cause of a failure
 * taken from errno and worded by systemReason. Once ignoreFileSizeLimitSignal has run, a write
 * past the size limit ends in that same error path.
 */
#include "data_files.h"

#include "errors/app_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstring>

QStringList installedDataDirectories() {
    QStringList directories;
    const auto add = [&directories](const QString& path) {
        const QString clean = QDir::cleanPath(path);
        // Compares cleaned paths: /usr/bin/../share/duocula becomes /usr/share/duocula, so a
        // standard location naming it again adds nothing and the earlier place in the order holds.
        if (!directories.contains(clean)) {
            directories << clean;
        }
    };
    // applicationDirPath() needs an application object.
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

namespace {

// The system's reason for the last failure, always in English: the messages around it are
// English, and strerror would answer in the user's language.
QString systemReason(int error) {
    const char* reason = error != 0 ? strerrordesc_np(error) : nullptr;
    return reason != nullptr ? QString::fromLocal8Bit(reason) + QLatin1Char('.')
                             : QStringLiteral("Unknown error.");
}

} // namespace

void saveFileAtomically(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    // Writing in place would destroy the old file on a failure half way.
    file.setDirectWriteFallback(false);
    // Cleared so that a leftover value from an earlier call cannot be reported as the cause.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        throw AppError(
            QStringLiteral("Cannot create file %1. %2").arg(fileName, systemReason(errno)));
    }
    errno = 0;
    bool written = file.write(bytes) == bytes.size();
    // Taken before cancelWriting() can overwrite errno.
    int error = errno;
    if (written) {
        // The old file is replaced only here; until then the bytes sit in a temporary file.
        written = file.commit();
        error = errno;
    } else {
        file.cancelWriting();
    }
    if (!written) {
        throw AppError(QStringLiteral("Cannot write file %1. %2 The file was left as it was.")
                           .arg(fileName, systemReason(error)));
    }
}

void ignoreFileSizeLimitSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}
