// Which copy of a data file the program reads: the working directory's, else the installed
// data folder's, else the name as given (so reading fails with the usual message).

#include "canvas/picture_file.h"
#include "errors/app_error.h"
#include "files/data_files.h"
#include "tour/tour_file.h"

#include <QtTest>

#include <sys/stat.h>

namespace {

enum class Reader : std::uint8_t { Picture, Bitmap, Tour };
enum class Thing : std::uint8_t { Fifo, Folder, Device, Missing, Oversized };

} // namespace

class DataFilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir work_;
    QTemporaryDir installed_;
    QTemporaryDir other_;

    static void touch(const QString& path) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

private slots:
    void initTestCase() { QVERIFY(QDir::setCurrent(work_.path())); }

    void lookup_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inWork");
        QTest::addColumn<bool>("inInstalled");
        QTest::addColumn<QString>("expected"); // "work", "installed" or "name"
        for (const char* name : {"augen.bmp", "tour.dat", "tour/horopter.bmp"}) {
            QTest::addRow("%s in both", name) << name << true << true << "work";
            QTest::addRow("%s installed only", name) << name << false << true << "installed";
            QTest::addRow("%s here only", name) << name << true << false << "work";
            QTest::addRow("%s nowhere", name) << name << false << false << "name";
        }
    }
    void lookup() {
        QFETCH(QString, name);
        QFETCH(bool, inWork);
        QFETCH(bool, inInstalled);
        QFETCH(QString, expected);
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
        QDir work(work_.path());
        QVERIFY(work.mkpath(tag));
        QVERIFY(QDir::setCurrent(work.filePath(tag)));
        const QString installed = QDir(installed_.path()).filePath(tag);
        QVERIFY(QDir().mkpath(installed));
        if (inWork) {
            touch(name);
        }
        if (inInstalled) {
            touch(QDir(installed).filePath(name));
        }
        // An empty folder first: only folders that hold the file count.
        const QString found = findDataFile(name, {other_.path(), installed});
        if (expected == QLatin1String("work")) {
            QCOMPARE(found, name);
        } else if (expected == QLatin1String("installed")) {
            QCOMPARE(found, QDir(installed).filePath(name));
        } else {
            QCOMPARE(found, name);
            QVERIFY(!QFileInfo::exists(found));
        }
    }

    // An absolute name is never looked for elsewhere.
    void absoluteNamesStay() {
        const QString absent = QDir(work_.path()).filePath(QStringLiteral("fehlt/augen.bmp"));
        touch(QDir(installed_.path()).filePath(QStringLiteral("augen.bmp")));
        QCOMPARE(findDataFile(absent, {installed_.path()}), absent);
    }

    // Every reader refuses what is not a regular file, naming it, and never waits: nobody
    // ever opens the FIFO for writing, and opening it for reading the usual way would wait
    // for that for ever.
    void readersTakeOnlyRegularFiles_data() {
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Thing>("thing");
        QTest::addColumn<QString>("message"); // %1 the file
        const QString picture = QStringLiteral("Cannot open file %1");
        const QString notRegular = QStringLiteral("Cannot open file %1. It is not a regular file.");
        QTest::newRow("picture, FIFO") << Reader::Picture << "x.bmp" << Thing::Fifo << picture;
        QTest::newRow("picture, folder") << Reader::Picture << "x.bmp" << Thing::Folder << picture;
        QTest::newRow("eye bitmap, FIFO")
            << Reader::Bitmap << "augen.dat" << Thing::Fifo << picture;
        QTest::newRow("tour, FIFO") << Reader::Tour << "tour.dat" << Thing::Fifo << notRegular;
        QTest::newRow("tour, folder") << Reader::Tour << "tour.dat" << Thing::Folder << notRegular;
        QTest::newRow("tour, device") << Reader::Tour << "/dev/null" << Thing::Device << notRegular;
        QTest::newRow("tour, missing")
            << Reader::Tour << "tour.dat" << Thing::Missing
            << QStringLiteral("Cannot open file %1. No such file or directory.");
        // Sparse: refused from its size, so nothing is read to find out.
        QTest::newRow("tour, over 16 MiB")
            << Reader::Tour << "tour.dat" << Thing::Oversized
            << QStringLiteral("The file %1 is too large for tour data.");
    }
    void readersTakeOnlyRegularFiles() {
        QFETCH(Reader, reader);
        QFETCH(QString, name);
        QFETCH(Thing, thing);
        QFETCH(QString, message);
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
        QDir folder(work_.path());
        QVERIFY(folder.mkpath(tag) && folder.cd(tag));
        const QString path = thing == Thing::Device ? name : folder.filePath(name);
        switch (thing) {
        case Thing::Fifo:
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            break;
        case Thing::Folder:
            QVERIFY(folder.mkdir(name));
            break;
        case Thing::Device:
            if (!QFileInfo(path).exists()) {
                QSKIP("no /dev/null here");
            }
            break;
        case Thing::Missing:
            break;
        case Thing::Oversized: {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(16LL * 1024 * 1024 + 1));
            break;
        }
        }
        QString error = QStringLiteral("(no error)");
        try {
            switch (reader) {
            case Reader::Picture:
                (void)loadPicture(path);
                break;
            case Reader::Bitmap:
                (void)loadBitmapFile(path);
                break;
            case Reader::Tour:
                (void)readTourLines(path);
                break;
            }
        } catch (const AppError& e) {
            error = e.message();
        }
        QCOMPARE(error, message.arg(path));
    }

    // Installed beside the program first, then the standard data locations.
    void installedFoldersInOrder() {
        const QStringList dirs = installedDataDirectories();
        QVERIFY(dirs.size() >= 2);
        QCOMPARE(dirs.at(0),
                 QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/duocula"));
        const QString standard =
            QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation).constFirst() +
            QStringLiteral("/duocula");
        QVERIFY(dirs.indexOf(QDir::cleanPath(standard)) > 0);
    }
};

QTEST_GUILESS_MAIN(DataFilesTest)
#include "test_data_files.moc"
