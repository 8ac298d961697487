#pragma once

// How every file is read: only regular files, and never waiting.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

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
    RegularFile(QString fileName, qint64 maxBytes, ReadMessages messages = {});
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    RegularFile(RegularFile&&) = delete;
    RegularFile& operator=(RegularFile&&) = delete;

    // The size the file had when it was opened.
    [[nodiscard]] qint64 size() const { return size_; }

    // Up to `count` bytes from `offset`: fewer only where the file ends.
    [[nodiscard]] QByteArray read(qint64 offset, qint64 count) const;

    // Everything from `offset` to the end, also what was added since the file was opened
    // (and what a file that tells no size, like those in /proc, holds), up to the limit.
    [[nodiscard]] QByteArray readFrom(qint64 offset) const;

private:
    [[noreturn]] void fail(QString message, const QString& reason) const;

    // Fails while opening, where no destructor will close the file.
    [[noreturn]] void refuse(const QString& message, const QString& reason);

    QString fileName_;
    qint64 maxBytes_;
    ReadMessages messages_;
    int fd_ = -1;
    qint64 size_ = 0;
};

// The whole of a regular file, opened as RegularFile does.
QByteArray readRegularFile(const QString& fileName, qint64 maxBytes,
                           const ReadMessages& messages = {});
