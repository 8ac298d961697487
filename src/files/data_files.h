#pragma once

// Where the program finds its data files (the eye picture, the tour and the tour's
// pictures): the working directory first, as always; then the installed data folder
// beside the program (../share/duocula), a data folder next to the program (the build
// tree has one), and the standard data locations (…/duocula).
// Also how every file is read (only regular files, never waiting) and saved (all at once).

#include "errors/app_error.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

// The folders searched after the working directory, in order.
[[nodiscard]] QStringList installedDataDirectories();

// The path to read `name` from: `name` itself when it exists as given (relative to the
// working directory, or absolute), else the first of `directories` that holds it, else
// `name` unchanged, so that reading it fails with the usual message.
[[nodiscard]] QString findDataFile(const QString& name, const QStringList& directories);

// The same over installedDataDirectories().
[[nodiscard]] QString findDataFile(const QString& name);

// Writes the bytes to the file all at once: the new file replaces the old one only once
// every byte of it is written and on the disk. On any failure (a missing or read-only
// folder, a folder of that name, a full disk, the file-size limit) the file that was there
// stays as it was, no temporary file is left behind, and AppError says why in English.
void saveFileAtomically(const QString& fileName, const QByteArray& bytes);

// A write beyond the process's file-size limit (ulimit -f) raises SIGXFSZ, which would end
// the program on the spot; ignored, the write fails and the save reports it as it reports
// a full disk. Called once at start.
void ignoreFileSizeLimitSignal();

// The system's reason for a failure, always in English and ending in a full stop: the
// messages around it are English, and strerror would answer in the user's language.
inline QString systemReason(int error) {
    const char* reason = error != 0 ? strerrordesc_np(error) : nullptr;
    return reason != nullptr ? QString::fromLocal8Bit(reason) + QLatin1Char('.')
                             : QStringLiteral("Unknown error.");
}

// How a reader words its failures: %1 is the file's name and %2, in the messages that
// have it, the reason.
struct ReadMessages {
    QString cannotOpen = QStringLiteral("Cannot open file %1. %2");
    QString tooLarge = QStringLiteral("The file %1 is too large.");
    QString cannotRead = QStringLiteral("Cannot read file %1. %2");
};

// A file opened for reading that is certainly a regular file: every reader of the
// program's files opens them through this. Opening never waits (a FIFO would wait for a
// writer for ever) and refuses a FIFO, device, socket or folder, and a file larger than
// the reader's limit, before a byte is read.
class RegularFile {
public:
    RegularFile(QString fileName, qint64 maxBytes, ReadMessages messages = {})
        : fileName_(std::move(fileName)), maxBytes_(maxBytes), messages_(std::move(messages)) {
        fd_ = ::open(QFile::encodeName(fileName_).constData(),
                     O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0) {
            fail(messages_.cannotOpen, systemReason(errno));
        }
        struct stat status {};
        if (::fstat(fd_, &status) != 0) {
            refuse(messages_.cannotOpen, systemReason(errno));
        }
        if (!S_ISREG(status.st_mode)) {
            refuse(messages_.cannotOpen, QStringLiteral("It is not a regular file."));
        }
        size_ = status.st_size;
        if (size_ > maxBytes_) {
            refuse(messages_.tooLarge, QString());
        }
        // Only the opening had to be kept from waiting; reads go on as usual.
        const int flags = ::fcntl(fd_, F_GETFL);
        if (flags != -1) {
            ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
        }
    }
    ~RegularFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    RegularFile(RegularFile&&) = delete;
    RegularFile& operator=(RegularFile&&) = delete;

    // The size the file had when it was opened.
    [[nodiscard]] qint64 size() const { return size_; }

    // Up to `count` bytes from `offset`: fewer only where the file ends.
    [[nodiscard]] QByteArray read(qint64 offset, qint64 count) const {
        QByteArray bytes(std::max<qint64>(count, 0), Qt::Uninitialized);
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::pread(fd_, bytes.data() + done,
                                      static_cast<size_t>(bytes.size() - done), offset + done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                fail(messages_.cannotRead, systemReason(errno));
            }
            if (n == 0) {
                break;
            }
            done += n;
        }
        bytes.truncate(done);
        return bytes;
    }

    // Everything from `offset` to the end, also what was added since the file was opened
    // (and what a file that tells no size, like those in /proc, holds), up to the limit.
    [[nodiscard]] QByteArray readFrom(qint64 offset) const {
        constexpr qint64 kChunk = 64LL * 1024;
        QByteArray bytes = read(offset, size_ - offset);
        for (;;) {
            const QByteArray more = read(offset + bytes.size(), kChunk);
            if (more.isEmpty()) {
                return bytes;
            }
            if (offset + bytes.size() + more.size() > maxBytes_) {
                fail(messages_.tooLarge, QString());
            }
            bytes += more;
        }
    }

private:
    [[noreturn]] void fail(QString message, const QString& reason) const {
        // The name goes in last: it may hold a "%2", the reasons never hold a "%1".
        throw AppError(
            message.replace(QLatin1String("%2"), reason).replace(QLatin1String("%1"), fileName_));
    }

    // Fails while opening, where no destructor will close the file.
    [[noreturn]] void refuse(const QString& message, const QString& reason) {
        ::close(fd_);
        fd_ = -1;
        fail(message, reason);
    }

    QString fileName_;
    qint64 maxBytes_;
    ReadMessages messages_;
    int fd_ = -1;
    qint64 size_ = 0;
};

// The whole of a regular file, opened as RegularFile does.
inline QByteArray readRegularFile(const QString& fileName, qint64 maxBytes,
                                  const ReadMessages& messages = {}) {
    return RegularFile(fileName, maxBytes, messages).readFrom(0);
}
