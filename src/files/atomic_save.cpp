#include "atomic_save.h"

#include "errors/app_error.h"
#include "system_reason.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <csignal>

#include <unistd.h>

namespace {

// Waits until the file's data is on the disk, so that the rename cannot reach the disk
// before the data it names. A filesystem that cannot sync (EINVAL, ENOTSUP) is no reason
// to fail the save.
bool syncToDisk(int handle) {
    int result = 0;
    do {
        result = ::fsync(handle);
    } while (result != 0 && errno == EINTR);
    return result == 0 || errno == EINVAL || errno == ENOTSUP || errno == ENOSYS;
}

} // namespace

void saveFileAtomically(const QString& fileName, const QByteArray& bytes) {
    const QFileInfo target(fileName);
    // Said only when there is an old file to keep.
    const QString leftAsItWas =
        target.isFile() ? QStringLiteral(" The file was left as it was.") : QString();
    if (target.isDir()) {
        throw AppError(
            QStringLiteral("Cannot create file %1. %2").arg(fileName, systemReason(EISDIR)));
    }
    QSaveFile file(fileName);
    // Writing in place would destroy the old file on a failure half way.
    file.setDirectWriteFallback(false);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        throw AppError(QStringLiteral("Cannot create file %1. %2%3")
                           .arg(fileName, systemReason(errno), leftAsItWas));
    }
    const auto fail = [&](int error) {
        // Never renamed over the old file: the temporary file goes when `file` does.
        file.cancelWriting();
        throw AppError(QStringLiteral("Cannot write file %1. %2 The file was left as it was.")
                           .arg(fileName, systemReason(error)));
    };
    // QSaveFile keeps a small file in its buffer and writes it only while committing, where
    // a failed write (a full disk, the file-size limit) is not noticed and the short file
    // would replace the old one. So every byte is written and checked here first, then
    // brought to the disk, and only a complete file is committed.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush() ||
        file.error() != QFileDevice::NoError) {
        fail(errno);
    }
    if (!syncToDisk(file.handle())) {
        fail(errno);
    }
    errno = 0;
    if (!file.commit()) {
        fail(errno);
    }
}

void ignoreFileSizeLimitSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}
