// Which copy of a data file the program reads: the working directory's, else the installed
// data folder's, else the name as given (so reading fails with the usual message).

#include "canvas/data_files.h"

#include <QtTest>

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
