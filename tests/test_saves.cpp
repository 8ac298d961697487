// Every save (bitmap, PNG, the CSV trace) either leaves the complete new file or leaves the
// old file exactly as it was, with an error that says why, and never a temporary file.

#include "canvas/picture_file.h"
#include "errors/app_error.h"
#include "files/atomic_save.h"

#include <QImageWriter>
#include <QtTest>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The values index kindNames in saveIsWholeOrNothing_data, so the order here and there must match.
enum class Kind : std::uint8_t { Bitmap, Png, Csv };
enum class Condition : std::uint8_t { Fits, FileSizeLimit, FullDisk, Directory, ReadOnlyFolder };

// Noise, so that PNG cannot squeeze the large picture below 100 KB.
QImage noise(int width, int height) {
    QRandomGenerator random(width * 7919 + height);
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.setPixel(x, y, random.generate() | 0xFF000000U);
        }
    }
    return picture;
}

QByteArray csv(int rows) {
    QByteArray text("step;left;right\n");
    for (int i = 0; i < rows; ++i) {
        text += QByteArray::number(i) + ';' + QByteArray::number(i * 0.37, 'f', 3) + ';' +
                QByteArray::number(i * -1.21, 'f', 3) + '\n';
    }
    return text;
}

// Encodes in memory with QImageWriter's default settings. The save must produce the same bytes, so
// other settings there, such as another compression, would fail the comparison.
QByteArray encoded(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(picture);
    return bytes;
}

const QByteArray& oldBytes() {
    static const QByteArray old = QByteArray("the file as it was before the save\n").repeated(20);
    return old;
}

QString fileNameFor(Kind kind) {
    switch (kind) {
    case Kind::Bitmap:
        return QStringLiteral("saved.bmp");
    case Kind::Png:
        return QStringLiteral("saved.png");
    case Kind::Csv:
        break;
    }
    return QStringLiteral("trace.csv");
}

// What a save left behind.
struct Outcome {
    QString error;       // the AppError's message, empty when the save succeeded
    QByteArray after;    // the target's bytes (a folder's: those of the file kept inside it)
    QStringList entries; // everything in the target's folder, recursively
    QString unavailable; // why the row could not be set up (in a child process)
};

// The child writes an Outcome and the parent reads it back by position only, so both operators
// must name the fields in the same order.
QDataStream& operator<<(QDataStream& out, const Outcome& o) {
    return out << o.error << o.after << o.entries << o.unavailable;
}
QDataStream& operator>>(QDataStream& in, Outcome& o) {
    return in >> o.error >> o.after >> o.entries >> o.unavailable;
}

// A missing or unreadable file gives a marker text, which equals neither the old nor the expected
// bytes; an empty result would pass for an empty file.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Hidden and system entries are included so that a temporary file with a leading dot shows up.
// Sorted, because QDirIterator promises no order and the list is compared as a whole.
QStringList entriesOf(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        entries << QDir(folder).relativeFilePath(it.next());
    }
    entries.sort();
    return entries;
}

// Saves through the program's own function for the kind and looks at what is left.
Outcome saveAndLook(Kind kind, const QImage& picture, const QByteArray& text, const QString& path) {
    Outcome outcome;
    try {
        switch (kind) {
        case Kind::Bitmap:
            saveBitmapFile(picture, path);
            break;
        case Kind::Png:
            savePictureFile(picture, path, PictureFileType::Png);
            break;
        case Kind::Csv:
            saveFileAtomically(path, text);
            break;
        }
    } catch (const AppError& error) {
        outcome.error = error.message();
    }
    outcome.after = contents(QFileInfo(path).isDir() ? path + QStringLiteral("/kept") : path);
    outcome.entries = entriesOf(QFileInfo(path).path());
    return outcome;
}

// Lowers the soft file-size limit (ulimit -f) for this process and restores it.
class FileSizeLimit {
public:
    // Keeps the hard limit as it is: a process without privileges could not raise it again, and
    // the destructor has to put the old soft limit back. Callers must check ok() before relying on
    // the limit.
    explicit FileSizeLimit(rlim_t bytes) {
        ok_ = getrlimit(RLIMIT_FSIZE, &saved_) == 0;
        const rlimit lowered{bytes, saved_.rlim_max};
        ok_ = ok_ && setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    [[nodiscard]] bool ok() const { return ok_; }

private:
    rlimit saved_{};
    bool ok_ = false;
};

// Sends the text in one write, since the kernel takes a uid_map or gid_map only once; a short
// write counts as a failure.
bool writeText(const char* path, const QByteArray& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool written = ::write(fd, text.constData(), text.size()) == text.size();
    ::close(fd);
    return written;
}

// In the child: a small tmpfs of its own over `folder` (a user and mount namespace need
// no root), holding the old file and then filled to the last byte.
QString mountFullFilesystem(const QString& folder, const QString& target) {
    // Read before unshare: in a new user namespace without a mapping, both calls give the overflow
    // id instead of the real one.
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    // The new user namespace gives the process the right to mount inside its own mount namespace.
    // unshare refuses CLONE_NEWUSER in a process with several threads; the forked child has one.
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        return QStringLiteral("no user namespace: %1").arg(QString::fromLocal8Bit(strerror(errno)));
    }
    // The order matters: without privileges the kernel accepts a gid_map only after setgroups is
    // denied. Each map line reads inside id, outside id, count, so "1000 1000 1" maps user 1000 to
    // itself and the child keeps its identity.
    if (!writeText("/proc/self/setgroups", "deny") ||
        !writeText("/proc/self/uid_map",
                   QByteArray::number(uid) + ' ' + QByteArray::number(uid) + " 1") ||
        !writeText("/proc/self/gid_map",
                   QByteArray::number(gid) + ' ' + QByteArray::number(gid) + " 1")) {
        return QStringLiteral("cannot map the user");
    }
    // Making the mounts private first keeps the tmpfs from spreading to other mount namespaces.
    // The tmpfs hides what the folder held, so the old file has to be written after it.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=512k") != 0) {
        return QStringLiteral("cannot mount tmpfs: %1")
            .arg(QString::fromLocal8Bit(strerror(errno)));
    }
    if (!writeFile(target, oldBytes())) {
        return QStringLiteral("cannot write the old file");
    }
    const int fd = ::open(QFile::encodeName(folder + QStringLiteral("/filler")).constData(),
                          O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const QByteArray block(4096, 'f');
    while (fd >= 0 && ::write(fd, block.constData(), block.size()) == block.size()) {
    }
    // Taken before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    return error == ENOSPC ? QString() : QStringLiteral("the tmpfs did not fill up");
}

// Runs the save in a child process on a full filesystem; the child reports the outcome
// through a pipe, since its filesystem is gone once it ends.
Outcome saveOnFullFilesystem(Kind kind, const QImage& picture, const QByteArray& text,
                             const QString& path) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        Outcome none;
        none.unavailable = QStringLiteral("no pipe");
        return none;
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        Outcome outcome;
        outcome.unavailable = mountFullFilesystem(QFileInfo(path).path(), path);
        if (outcome.unavailable.isEmpty()) {
            outcome = saveAndLook(kind, picture, text, path);
        }
        QByteArray report;
        QDataStream out(&report, QIODevice::WriteOnly);
        out << outcome;
        qsizetype sent = 0;
        while (sent < report.size()) {
            const ssize_t n = ::write(pipeEnds[1], report.constData() + sent, report.size() - sent);
            if (n <= 0) {
                _exit(1);
            }
            sent += n;
        }
        // _exit skips the exit handlers and stream buffers inherited from the parent, and keeps
        // the child from running on into the test.
        _exit(0);
    }
    ::close(pipeEnds[1]);
    QByteArray report;
    char chunk[4096];
    // Read to the end before waitpid: a child whose report exceeds the pipe's buffer blocks until
    // someone reads. End of file comes only when no write end is open, which is why the parent
    // closes its own first. An interrupted read appends nothing and is tried again.
    for (ssize_t n = 0; (n = ::read(pipeEnds[0], chunk, sizeof chunk)) != 0;) {
        if (n < 0 && errno != EINTR) {
            break;
        }
        report.append(chunk, n > 0 ? n : 0);
    }
    ::close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    Outcome outcome;
    QDataStream in(report);
    in >> outcome;
    // A child that died may have sent nothing, and the empty Outcome would then look like a save
    // without an error; this text fits none of the expected messages.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        outcome.error = QStringLiteral("(the save ended the process)");
    }
    return outcome;
}

} // namespace

// Runs each save under each condition: 3 kinds by 2 sizes by 5 conditions, 30 rows. A row works in
// a folder of its own inside dir_, which QTemporaryDir removes with its contents at the end.
class SavesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // By default a write beyond RLIMIT_FSIZE raises SIGXFSZ, which ends the process. The
        // file-size rows need the write to fail with EFBIG instead, so that the save can report
        // it.
        ignoreFileSizeLimitSignal();
    }

    void saveIsWholeOrNothing_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("large");
        QTest::addColumn<Condition>("condition");
        QTest::addColumn<QString>("message"); // %1 the file; empty when the save succeeds
        // Filled in two steps. The two-argument arg() puts in the reason and a literal %1, which
        // it does not replace again; the test later fills that %1 with the path, known only once
        // the row's folder exists.
        const QString wrote =
            QStringLiteral("Cannot write file %1. %2 The file was left as it was.");
        const std::array conditions{
            std::pair{Condition::Fits, QString()},
            std::pair{Condition::FileSizeLimit,
                      wrote.arg(QStringLiteral("%1"), QStringLiteral("File too large."))},
            std::pair{Condition::FullDisk,
                      wrote.arg(QStringLiteral("%1"), QStringLiteral("No space left on device."))},
            std::pair{Condition::Directory,
                      QStringLiteral("Cannot create file %1. Is a directory.")},
            std::pair{
                Condition::ReadOnlyFolder,
                QStringLiteral(
                    "Cannot create file %1. Permission denied. The file was left as it was.")}};
        const std::array conditionNames{"fits", "file-size limit", "full filesystem",
                                        "target is a folder", "read-only folder"};
        const std::array kindNames{"bitmap", "PNG", "CSV"};
        for (const Kind kind : {Kind::Bitmap, Kind::Png, Kind::Csv}) {
            for (const bool large : {false, true}) {
                for (std::size_t c = 0; c < conditions.size(); ++c) {
                    // The tag, such as "PNG, large, full filesystem", also becomes the row's
                    // folder name, so it must be unique and hold no slash.
                    QTest::addRow("%s, %s, %s", kindNames.at(static_cast<std::size_t>(kind)),
                                  large ? "large" : "small", conditionNames.at(c))
                        << kind << large << conditions.at(c).first << conditions.at(c).second;
                }
            }
        }
    }
    void saveIsWholeOrNothing() {
        QFETCH(Kind, kind);
        QFETCH(bool, large);
        QFETCH(Condition, condition);
        QFETCH(QString, message);
        if (condition == Condition::ReadOnlyFolder && geteuid() == 0) {
            QSKIP("root writes into read-only folders");
        }

        const QImage picture = large ? noise(240, 200) : noise(24, 16);
        const QByteArray text = csv(large ? 8000 : 80);
        const QByteArray expected = kind == Kind::Csv   ? text
                                    : kind == Kind::Png ? encoded(picture, "png")
                                                        : encoded(picture, "bmp");
        // Keeps the two sizes apart: 240 by 200 pixels of noise at 3 bytes are 144,000 bytes,
        // above the bound of 102,400, and 24 by 16 are 1,152, below 4,096 with room for headers.
        QVERIFY2(large ? expected.size() > 100 * qsizetype{1024} : expected.size() < 4096,
                 qPrintable(QString::number(expected.size())));

        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QDir folder(dir_.path());
        QVERIFY(folder.mkdir(tag));
        QVERIFY(folder.cd(tag));
        const QString path = folder.filePath(fileNameFor(kind));
        QStringList before{fileNameFor(kind)};

        Outcome outcome;
        switch (condition) {
        case Condition::Fits:
        case Condition::ReadOnlyFolder: {
            QVERIFY(writeFile(path, oldBytes()));
            const QFile::Permissions writable = QFileInfo(folder.path()).permissions();
            if (condition == Condition::ReadOnlyFolder) {
                // Without write permission on the folder no file can be created or renamed in it;
                // read and execute stay, so that saveAndLook can list it and read the target.
                QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
            }
            outcome = saveAndLook(kind, picture, text, path);
            // Put back before a comparison can end the test, since QTemporaryDir could not delete
            // the file from a read-only folder.
            QVERIFY(QFile::setPermissions(folder.path(), writable));
            break;
        }
        case Condition::FileSizeLimit: {
            // Written before the limit drops, since half of a small file can be less than the 700
            // old bytes. The limit ends with this block, also when QVERIFY returns early.
            QVERIFY(writeFile(path, oldBytes()));
            const FileSizeLimit limit(static_cast<rlim_t>(expected.size() / 2));
            QVERIFY(limit.ok());
            outcome = saveAndLook(kind, picture, text, path);
            break;
        }
        case Condition::FullDisk:
            // The child mounts over the folder and writes the old file there, so the folder stays
            // empty here; what is compared below comes from the outcome.
            outcome = saveOnFullFilesystem(kind, picture, text, path);
            if (!outcome.unavailable.isEmpty()) {
                QSKIP(qPrintable(QStringLiteral("no full filesystem to be had here (%1)")
                                     .arg(outcome.unavailable)));
            }
            before << QStringLiteral("filler");
            break;
        case Condition::Directory:
            // The folder holds a file, so a save that replaced the folder would show in both the
            // entries and the bytes.
            QVERIFY(folder.mkdir(fileNameFor(kind)));
            QVERIFY(writeFile(path + QStringLiteral("/kept"), oldBytes()));
            before << fileNameFor(kind) + QStringLiteral("/kept");
            outcome = saveAndLook(kind, picture, text, path);
            break;
        }

        before.sort();
        QCOMPARE(outcome.entries, before); // no temporary file left behind
        if (message.isEmpty()) {
            QCOMPARE(outcome.error, QString());
            QVERIFY(outcome.after == expected);
        } else {
            QCOMPARE(outcome.error, message.arg(path));
            QVERIFY(outcome.after == oldBytes());
        }
    }
};

QTEST_GUILESS_MAIN(SavesTest)
#include "test_saves.moc"
