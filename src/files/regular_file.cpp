/*
 * Opens a file once, checks on the open descriptor that it is a regular file within the byte
 * limit, then serves reads by position from that same descriptor, so the file checked is the file
 * read even if its name is later given to another. Failures leave as AppError, worded from the
 * caller's message templates.
 */
#include "regular_file.h"

#include "errors/app_error.h"
#include "system_reason.h"

#include <QFile>
#include <QLatin1String>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

RegularFile::RegularFile(QString fileName, qint64 maxBytes, ReadMessages messages)
    : fileName_(std::move(fileName)), maxBytes_(maxBytes), messages_(std::move(messages)) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before fstat could
    // refuse it.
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

RegularFile::~RegularFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

QByteArray RegularFile::read(qint64 offset, qint64 count) const {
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
    // Drops the uninitialised tail when the file ended early, so a short result means end of file.
    bytes.truncate(done);
    return bytes;
}

QByteArray RegularFile::readFrom(qint64 offset) const {
    constexpr qint64 kChunk = 64LL * 1024;
    QByteArray bytes = read(offset, size_ - offset);
    for (;;) {
        // The file may have grown since its size was taken, so reading goes on until nothing comes
        // back, with the limit checked before each append.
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

void RegularFile::fail(QString message, const QString& reason) const {
    // The name goes in last: it may hold a "%2", the reasons never hold a "%1".
    throw AppError(
        message.replace(QLatin1String("%2"), reason).replace(QLatin1String("%1"), fileName_));
}

// For the constructor's use: a constructor that throws never reaches the destructor, so the
// descriptor is closed here. Callers build the reason first, before close can change errno.
void RegularFile::refuse(const QString& message, const QString& reason) {
    ::close(fd_);
    fd_ = -1;
    fail(message, reason);
}

QByteArray readRegularFile(const QString& fileName, qint64 maxBytes, const ReadMessages& messages) {
    return RegularFile(fileName, maxBytes, messages).readFrom(0);
}
