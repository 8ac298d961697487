// The errors a user can run into from the menus and buttons: refused pictures (in the
// viewer and in the open dialog's preview), failed saves of every kind. Each is shown in
// the error box at the handler's own boundary, however the handler was reached, and the
// program goes on. The sanitizer build runs this test with the program's narrow leak list,
// so a leak on any of these paths, ours or one left in Qt by an error unwinding through
// it, fails the test.

#include "support/little_endian.h"
#include "support/main_window_fixture.h"
#include "support/scripted_dialogs.h"
#include "ui/autostereogram_maker.h"
#include "ui/duocula_application.h"
#include "ui/main_window.h"
#include "ui/picture_preview.h"
#include "ui/picture_viewer.h"
#include "ui/workspace_area.h"

#include <QToolButton>
#include <QtTest>

#include <sys/stat.h>

namespace {

// A bitmap header declaring 30000 x 30000 pixels at 24 bits, with no pixels after it.
QByteArray hugeBitmap() {
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    putU32(b, 10, 54);
    putU32(b, 14, 40);
    putU32(b, 18, 30000);
    putU32(b, 22, 30000);
    putU16(b, 26, 1);
    putU16(b, 28, 24);
    return b;
}

// A JPEG whose frame header declares 20000 x 20000 pixels.
QByteArray hugeJpeg() {
    QByteArray b = QByteArray::fromHex("FFD8FFC0000B08"); // start, frame header, 8 bits
    b += QByteArray::fromHex("4E204E20");                 // height, width: 20000
    b += QByteArray::fromHex("01011100FFD9");             // one component; end of image
    return b;
}

// An icon whose only entry is a PNG declaring 30000 x 30000 pixels.
QByteArray hugeIcon() {
    QByteArray png = QByteArray::fromHex("89504E470D0A1A0A0000000D49484452");
    QByteArray size(8, '\0');
    size[2] = static_cast<char>(0x75); // 30000 = 0x7530, big-endian
    size[3] = static_cast<char>(0x30);
    size[6] = static_cast<char>(0x75);
    size[7] = static_cast<char>(0x30);
    png += size + QByteArray::fromHex("0806000000") + QByteArray(4, '\0');
    QByteArray b(6 + 16, '\0');
    putU16(b, 2, 1); // an icon
    putU16(b, 4, 1); // one entry
    putU16(b, 6 + 4, 1);
    putU16(b, 6 + 6, 32);
    putU32(b, 6 + 8, static_cast<quint32>(png.size()));
    putU32(b, 6 + 12, 6 + 16);
    return b + png;
}

} // namespace

class ErrorPathsTest : public QObject {
    Q_OBJECT

    ScriptedDialogs dialogs_;
    QTemporaryDir dir_;

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path
                                                                                    : QString();
    }

private slots:
    void initTestCase() {
        static_cast<DuoculaApplication*>(qApp)->setDialogs(&dialogs_);
        QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR)));
        isolateSettings();
    }
    void init() { dialogs_.clear(); }

    // A direct QAction::trigger() or QAbstractButton::click() runs the handler inside Qt's
    // signal delivery, with no event loop around it: an error that escaped the handler
    // would leave through those frames and reach the test instead of the error box.
    void handlerErrorsStopAtTheHandler_data() {
        QTest::addColumn<QString>("command"); // an action's or a tool button's object name
        QTest::addColumn<bool>("opens");      // the dialog asked to open rather than save
        QTest::newRow("save, menu") << "saveWorkspaceAction" << false;
        QTest::newRow("save, button") << "saveWorkspaceButton" << false;
        QTest::newRow("open, menu") << "openPictureAction" << true;
        QTest::newRow("open, button") << "openPictureButton" << true;
        QTest::newRow("trace export") << "saveTraceAction" << false;
        QTest::newRow("autostereogram save") << "saveAutostereogramAction" << false;
    }
    void handlerErrorsStopAtTheHandler() {
        QFETCH(QString, command);
        QFETCH(bool, opens);
        MainWindow mainWindow;
        showAndWait(mainWindow);
        if (command == QLatin1String("saveAutostereogramAction")) {
            dialogs_.autostereogram = AutostereogramSettings{};
            findChildNamed<QAction>(mainWindow, "makeAutostereogramAction")->trigger();
            QVERIFY(!inside(mainWindow).autostereograms().picture().isNull());
        }
        // A folder can be neither read as a picture nor replaced by one.
        const QString folder = dir_.filePath(QStringLiteral("folder.bmp"));
        QVERIFY(QDir().mkpath(folder));
        (opens ? dialogs_.pictureToOpen : dialogs_.fileToSave) = folder;
        try {
            if (auto* button = mainWindow.findChild<QToolButton*>(command)) {
                button->click();
            } else {
                findChildNamed<QAction>(mainWindow, command.toLatin1().constData())->trigger();
            }
        } catch (...) {
            QFAIL("the handler's error left it through Qt's signal delivery");
        }
        QCOMPARE(dialogs_.errors.size(), 1);
        QVERIFY2(dialogs_.errors.constFirst().contains(folder),
                 qPrintable(dialogs_.errors.constFirst()));
        QVERIFY(QFileInfo(folder).isDir());
    }

    // Pictures the viewer refuses: each is one error, the workspace stays, and the open
    // dialog's preview shows nothing for them and says why on hover.
    void refusedPictures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // empty: made below (a folder or a FIFO)
        QTest::newRow("bitmap too large") << "huge.bmp" << hugeBitmap();
        QTest::newRow("JPEG too large") << "huge.jpg" << hugeJpeg();
        QTest::newRow("icon too large") << "huge.ico" << hugeIcon();
        QTest::newRow("bitmap cut short") << "short.bmp" << hugeBitmap().left(20);
        QTest::newRow("folder") << "folder.bmp" << QByteArray();
        QTest::newRow("FIFO") << "fifo.jpg" << QByteArray();
    }
    void refusedPictures() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QString path = dir_.filePath(name);
        if (name.startsWith(QLatin1String("folder"))) {
            QVERIFY(QDir().mkpath(path));
        } else if (name.startsWith(QLatin1String("fifo"))) {
            QFile::remove(path);
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else {
            path = write(name, bytes);
            QVERIFY(!path.isEmpty());
        }
        MainWindow mainWindow;
        showAndWait(mainWindow);
        dialogs_.pictureToOpen = path;
        findChildNamed<QAction>(mainWindow, "openPictureAction")->trigger();
        QCOMPARE(dialogs_.errors.size(), 1);
        QVERIFY(!inside(mainWindow).workspaceArea().viewerShown());
        QVERIFY(inside(mainWindow).pictureViewer()->picture().isNull());

        PicturePreview preview;
        preview.showFile(path);
        QVERIFY(preview.pixmap().isNull());
    }
};

int main(int argc, char* argv[]) {
    DuoculaApplication app(argc, argv);
    ErrorPathsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_error_paths.moc"
