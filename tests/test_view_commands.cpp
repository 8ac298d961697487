/*
 * Drives a real main window through its view and file commands and checks the outcome in the
 * scene, the widgets, the status texts and the files written. Apart from the tests of the save
 * folder and of the contact sentence, each test builds its own MainWindow, fires an action, a
 * button or the method behind it, and reads the state through inside(). One scripted dialog object
 * and one temporary folder serve the whole run: a test first puts its answers into the script,
 * then triggers the command, then looks at the errors collected there. The script is cleared
 * before each test, the folder is not. Commands meant to fail are sent through the event loop, the
 * others are triggered directly.
 */
#include "canvas/picture_file.h"
#include "scene/stereo/anaglyph.h"
#include "scene/stereo/autostereogram.h"
#include "scene/stereo/stereogram.h"
#include "support/main_window_fixture.h"
#include "support/scripted_dialogs.h"
#include "ui/about_window.h"
#include "ui/autostereogram_maker.h"
#include "ui/duocula_application.h"
#include "ui/main_window.h"
#include "ui/picture_viewer.h"
#include "ui/workspace_area.h"
#include "ui/workspace_view.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// As a menu click arrives: through the event loop, where handler errors are shown.
void triggerFromEventLoop(QAction* action) {
    // The queued call only runs when processEvents delivers it on the next line, so the command
    // has been handled when this helper returns and callers can look at the collected errors at
    // once.
    QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    QCoreApplication::processEvents();
}

// The fill's red value of 20 is what the viewer test relies on to tell the picture from the white
// around it. The size must be at least 1 by 1 for the corner pixel to exist.
QImage testPicture(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(qRgb(20, 120, 220));
    picture.setPixel(0, 0, qRgb(250, 10, 10));
    return picture;
}

// A file that cannot be opened gives the same empty array as an empty file. Callers compare with
// contents that are not empty, so both cases fail their checks.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lowers the largest file this process may write, as a full disk would stop it.
class FileSizeLimit {
public:
    // The limit holds for the whole process and not for one file, so an object of this class
    // should live only around the one write that is to fail. The old limit is read first because
    // the destructor needs it and the lowered one is a copy of it.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of killing us
        rlimit lowered = saved_;
        // Only the soft limit moves. The hard limit stays as it was, which is what lets a process
        // without special rights raise the soft one again in the destructor.
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Not copyable, because the destructor of a copy would lift the limit while the first object
    // still counts on it.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

} // namespace

// QtTest runs the private slots as tests in the order they are declared; a slot ending in _data
// fills the table of rows for the test of the same name. The members above the slots live as long
// as the whole run, not just one test.
class ViewCommandsTest : public QObject {
    Q_OBJECT

    ScriptedDialogs dialogs_;
    // Shared by the tests and deleted with this object. Files stay from one test to the next, so a
    // new test needs file names of its own, and gone.bmp must never be written because one row
    // needs it missing.
    QTemporaryDir dir_;

    // Returns the path only if all bytes were accepted, otherwise an empty string. The bytes may
    // still be in the QFile's buffer when the count is compared; its destructor flushes and closes
    // the file before the caller uses the path.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path
                                                                                    : QString();
    }

private slots:
    void initTestCase() {
        // The cast is not checked at run time: it holds because main creates a DuoculaApplication.
        // The scripted dialogs are installed before the first MainWindow is built, so that no
        // command waits for a person to answer.
        static_cast<DuoculaApplication*>(qApp)->setDialogs(&dialogs_);
        isolateSettings();
        // Relative paths resolve against this folder from here on. saveDialogsOpenInTheUsersFolder
        // also uses it, as the folder that must not be offered for saving.
        QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR)));
    }
    // QtTest calls this before each test and again for each data row, so answers and errors do not
    // carry over. Within one test they do add up, which aFailedSaveLeavesTheOldFile counts on.
    void init() { dialogs_.clear(); }

    void fullScreenOnAndOff() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        enterHoropterMode(mainWindow);
        // Both rectangles are kept: geometry() is the window without its frame, frameGeometry()
        // includes what the window manager adds. Coming back from full screen must restore both.
        const QRect before = mainWindow.geometry();
        const QRect frameBefore = mainWindow.frameGeometry();
        QTest::mouseClick(findChildNamed<QToolButton>(mainWindow, "fullScreenButton"),
                          Qt::LeftButton);
        waitForFullScreenSwitch(mainWindow);
        QCOMPARE(inside(mainWindow).fullScreen().active, true);
        QVERIFY(findChildNamed<QToolButton>(mainWindow, "fullScreenButton")->isChecked());
        // Compared with the whole screen and not with availableGeometry(), so the window must also
        // cover the space of panels and docks.
        QCOMPARE(mainWindow.frameGeometry(), QGuiApplication::primaryScreen()->geometry());
        QVERIFY(!mainWindow.menuBar()->isVisible());
        QVERIFY(findChildNamed<QToolBar>(mainWindow, "modeToolBar")->isVisible() &&
                findChildNamed<QToolBar>(mainWindow, "fileToolBar")->isVisible());
        QVERIFY(mainWindow.statusBar()->isVisible());
        // The mode was entered afresh for the new size and zoom (a fresh installation fits
        // the figure to the screen), within the switch itself.
        QVERIFY(inside(mainWindow).workspaceView()->showsScene());
        QVERIFY(inside(mainWindow).workspaceView()->zoom() > 1.0);
        // Nothing is drawn over the background yet, as is right after a mode entry. The same
        // equality is checked after a freeze, where the rays have become part of the background.
        QCOMPARE(inside(mainWindow).scene().background(), inside(mainWindow).scene().picture());
        // The eye picture ends 50 above the lower edge of the enlarged scene: in a scene 800 high
        // its bottom would have to be 750. A rectangle kept from the smaller window would fail
        // here.
        QCOMPARE(inside(mainWindow).scene().EyePictureRect.bottom,
                 inside(mainWindow).scene().height() - 50);

        // Left through the method and not through the button, so the unchecked button below shows
        // that its state follows the window and not merely the click.
        mainWindow.toggleFullScreen();
        waitForFullScreenSwitch(mainWindow);
        QCOMPARE(inside(mainWindow).fullScreen().active, false);
        QVERIFY(!findChildNamed<QToolButton>(mainWindow, "fullScreenButton")->isChecked());
        QCOMPARE(mainWindow.geometry(), before);
        QCOMPARE(mainWindow.frameGeometry(), frameBefore);
        // The four remembered values describe the window with its frame, so they are compared with
        // frameBefore and not with before. They are still readable after the switch back.
        QCOMPARE(inside(mainWindow).fullScreen().normalLeft, frameBefore.left());
        QCOMPARE(inside(mainWindow).fullScreen().normalTop, frameBefore.top());
        QCOMPARE(inside(mainWindow).fullScreen().normalWidth, frameBefore.width());
        QCOMPARE(inside(mainWindow).fullScreen().normalHeight, frameBefore.height());
        QVERIFY(mainWindow.menuBar()->isVisible());
        // The picture must have shrunk along with the workspace, with one picture pixel for each
        // widget pixel again.
        QCOMPARE(inside(mainWindow).scene().picture().size(),
                 inside(mainWindow).workspaceView()->size());
    }

    void freezeKeepsTheRaysUntilTheNextModeEntry() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        enterHoropterMode(mainWindow);
        QTest::mousePress(inside(mainWindow).workspaceView(), Qt::LeftButton, {}, QPoint(150, 100));
        QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::LeftButton, {},
                            QPoint(150, 100));
        QTest::mouseClick(findChildNamed<QToolButton>(mainWindow, "freezeButton"), Qt::LeftButton);
        QCOMPARE(inside(mainWindow).scene().background(), inside(mainWindow).scene().picture());
        // Freezing leaves the mode ready for the next drag, and the status text stays the same;
        // only the background has changed.
        QCOMPARE(inside(mainWindow).scene().state, State::HoropterReady);
        QCOMPARE(inside(mainWindow).statusPanelText(1), QStringLiteral("Modus: Horopter"));
        // A drag after the freeze, from (400,120) to (420,60). Moving the point puts the
        // background back at the old place, and as the background now holds the first point, that
        // one survives while the new drawing follows the pointer.
        QTest::mousePress(inside(mainWindow).workspaceView(), Qt::LeftButton, {}, QPoint(400, 120));
        QTest::mouseMove(inside(mainWindow).workspaceView(), QPoint(420, 60));
        QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::LeftButton, {},
                            QPoint(420, 60));
        const QImage& shown = inside(mainWindow).scene().picture();
        QCOMPARE(shown.pixel(150, 100), NamedColor::Black); // the frozen point stays
        QCOMPARE(shown.pixel(400, 120), NamedColor::White); // the new drawing is erased
        QCOMPARE(shown.pixel(420, 60), NamedColor::Black);

        // A full-screen switch there and back keeps the freeze; the next mode entry ends it.
        mainWindow.toggleFullScreen();
        // Asked for without waiting for the first switch, which may still be under way at this
        // moment. Only the state after both is waited for and checked.
        mainWindow.toggleFullScreen();
        waitForFullScreenSwitch(mainWindow);
        QTRY_VERIFY(inside(mainWindow).workspaceView()->showsScene());
        QCOMPARE(inside(mainWindow).scene().picture().pixel(150, 100), NamedColor::Black);
        enterHoropterMode(mainWindow);
        QCOMPARE(inside(mainWindow).scene().picture().pixel(150, 100), NamedColor::White);
    }

    // Goes to the viewer through the method and back through the toolbar button. After either way
    // the flag, the visibility of both widgets and the first status panel must agree, with exactly
    // one of the two widgets visible.
    void viewSwitches() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        QVERIFY(!inside(mainWindow).workspaceArea().viewerShown());
        inside(mainWindow).workspaceArea().switchView();
        QVERIFY(inside(mainWindow).workspaceArea().viewerShown());
        QVERIFY(inside(mainWindow).pictureViewer()->isVisible() &&
                !inside(mainWindow).workspaceView()->isVisible());
        QCOMPARE(inside(mainWindow).statusPanelText(0), QStringLiteral("Anzeige: Bildbetrachter"));
        // Before any picture the viewer is white.
        const QImage empty = inside(mainWindow)
                                 .pictureViewer()
                                 ->grab()
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(empty.pixel(empty.width() / 2, empty.height() / 2), NamedColor::White);
        QTest::mouseClick(findChildNamed<QToolButton>(mainWindow, "switchViewButton"),
                          Qt::LeftButton);
        QVERIFY(!inside(mainWindow).workspaceArea().viewerShown());
        QVERIFY(inside(mainWindow).workspaceView()->isVisible() &&
                !inside(mainWindow).pictureViewer()->isVisible());
        QCOMPARE(inside(mainWindow).statusPanelText(0), QStringLiteral("Anzeige: Arbeitsfläche"));
    }

    // The extensions come in lower, upper and mixed case, so the choice of the reader must not
    // depend on case. The format column is only used to write the test file.
    void loadsEachFormatIntoTheViewer_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("bmp") << "a.bmp" << QByteArray("BMP");
        QTest::newRow("JPG") << "b.JPG" << QByteArray("JPEG");
        QTest::newRow("jpeg") << "c.jpeg" << QByteArray("JPEG");
        QTest::newRow("Ico") << "d.Ico" << QByteArray("ICO");
    }
    void loadsEachFormatIntoTheViewer() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        const QString path = dir_.filePath(name);
        QVERIFY(testPicture(QSize(64, 48)).save(path, format.constData()));
        MainWindow mainWindow;
        showAndWait(mainWindow);
        // The answer has to be in the script before the action is triggered, because the command
        // asks for the file name while it runs.
        dialogs_.pictureToOpen = path;
        findChildNamed<QAction>(mainWindow, "openPictureAction")->trigger();
        QVERIFY(dialogs_.errors.isEmpty());
        QCOMPARE(inside(mainWindow).pictureViewer()->picture().size(), QSize(64, 48));
        QVERIFY(inside(mainWindow).pictureViewer()->isVisible());
        QVERIFY(inside(mainWindow).workspaceArea().viewerShown());
        QCOMPARE(inside(mainWindow).statusPanelText(0), QStringLiteral("Anzeige: Bildbetrachter"));
        // Shown 1:1 in the middle of the viewer.
        const QImage shown = inside(mainWindow)
                                 .pictureViewer()
                                 ->grab()
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        // The top left corner of the centred picture. In a viewer of 800 by 600 it is ((800 - 64)
        // / 2, (600 - 48) / 2) = (368, 276), so the pixel at (398, 296) lies inside the picture
        // and the one at (367, 275) just outside it.
        const QPoint corner((shown.width() - 64) / 2, (shown.height() - 48) / 2);
        // A bound instead of the exact colour, since JPEG does not keep colours exactly. White has
        // a red value of 255, far from the bound of 60.
        QVERIFY(qRed(shown.pixel(corner + QPoint(30, 20))) < 60);
        QCOMPARE(shown.pixel(corner - QPoint(1, 1)), NamedColor::White);

        // Loading again while the viewer is shown replaces the picture and keeps the view.
        const QString second = dir_.filePath(QStringLiteral("second.bmp"));
        QVERIFY(testPicture(QSize(10, 12)).save(second, "BMP"));
        dialogs_.pictureToOpen = second;
        QTest::mouseClick(findChildNamed<QToolButton>(mainWindow, "openPictureButton"),
                          Qt::LeftButton);
        QCOMPARE(inside(mainWindow).pictureViewer()->picture().size(), QSize(10, 12));
        QVERIFY(inside(mainWindow).pictureViewer()->isVisible());
    }

    // The two bad files are written while the rows are being built, so they exist by the time
    // their rows run. The last row only names a path.
    void aPictureThatCannotBeLoadedChangesNothing_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::newRow("damaged") << write(QStringLiteral("broken.jpg"), "not a picture")
                                 << "JPEG image is not valid";
        QTest::newRow("unknown extension") << write(QStringLiteral("notes.txt"), "text")
                                           << "Unknown picture file extension (.txt)";
        QTest::newRow("missing") << dir_.filePath(QStringLiteral("gone.bmp")) << "Cannot open file";
    }
    void aPictureThatCannotBeLoadedChangesNothing() {
        QFETCH(QString, path);
        QFETCH(QString, message);
        MainWindow mainWindow;
        showAndWait(mainWindow);
        dialogs_.pictureToOpen = path;
        // Sent through the event loop because the error is shown from there. The tests in which a
        // command should succeed trigger the action directly.
        triggerFromEventLoop(findChildNamed<QAction>(mainWindow, "openPictureAction"));
        QCOMPARE(dialogs_.errors.size(), 1);
        // Only the start of the message is compared, so it may go on with details that differ from
        // one system or library to the next.
        QVERIFY2(dialogs_.errorTexts().constFirst().startsWith(message),
                 qPrintable(dialogs_.errors.constFirst()));
        QVERIFY(inside(mainWindow).workspaceView()->isVisible() &&
                !inside(mainWindow).pictureViewer()->isVisible());
        // The viewer must not have taken an empty or half-read picture, even though it stays
        // hidden.
        QVERIFY(inside(mainWindow).pictureViewer()->picture().isNull());
        QVERIFY(!inside(mainWindow).workspaceArea().viewerShown());
        QCOMPARE(inside(mainWindow).statusPanelText(0), QStringLiteral("Anzeige: Arbeitsfläche"));
    }

    // No answer is put into the script, and init has cleared those of earlier tests, so both
    // dialogs count as cancelled.
    void cancelledDialogsDoNothing() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        findChildNamed<QAction>(mainWindow, "openPictureAction")->trigger();
        findChildNamed<QAction>(mainWindow, "saveWorkspaceAction")->trigger();
        QVERIFY(dialogs_.errors.isEmpty());
        QVERIFY(inside(mainWindow).workspaceView()->isVisible());
        // The folder still holds files of earlier tests, so only names containing "saved" are
        // looked for instead of expecting an empty folder.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).filter("saved"),
                 QStringList());
    }

    // The name's extension decides the format; a name without .png or .bmp gets the type
    // chosen in the dialog. What is written reads back pixel for pixel, and a second save
    // replaces the file without asking.
    void savesInTheFormatOfTheName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<PictureFileType>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("magic");
        // The first bytes of the file are checked as well as its name, because a name ending in
        // .png would not show which format was really written.
        const QByteArray bmp("BM");
        const QByteArray png("\x89PNG\r\n\x1a\n");
        QTest::newRow("x.png, bitmap chosen")
            << "x.png" << PictureFileType::Bitmap << "x.png" << png;
        QTest::newRow("x.bmp, PNG chosen") << "x.bmp" << PictureFileType::Png << "x.bmp" << bmp;
        QTest::newRow("X.PNG, bitmap chosen")
            << "X.PNG" << PictureFileType::Bitmap << "X.PNG" << png;
        QTest::newRow("x, bitmap chosen") << "x" << PictureFileType::Bitmap << "x.bmp" << bmp;
        QTest::newRow("x, PNG chosen") << "x" << PictureFileType::Png << "x.png" << png;
        // An extension that is not one of the two save formats counts as part of the name: the
        // chosen type is added after it, not put in its place. In the same way slide.v2 becomes
        // slide.v2.png and does not lose its .v2.
        QTest::newRow("x.jpg, bitmap chosen")
            << "x.jpg" << PictureFileType::Bitmap << "x.jpg.bmp" << bmp;
        QTest::newRow("slide.v2, PNG chosen")
            << "slide.v2" << PictureFileType::Png << "slide.v2.png" << png;
    }
    void savesInTheFormatOfTheName() {
        QFETCH(QString, typed);
        QFETCH(PictureFileType, chosen);
        QFETCH(QString, written);
        QFETCH(QByteArray, magic);
        // A folder for this row alone: the listing below must contain the one written file and
        // nothing else, so a temporary file left behind would fail the test too.
        QTemporaryDir folder;
        MainWindow mainWindow;
        showAndWait(mainWindow);
        enterHoropterMode(mainWindow);
        // The viewer is shown; the workspace is still what is saved.
        inside(mainWindow).workspaceArea().switchView();
        dialogs_.fileToSave = folder.filePath(typed);
        dialogs_.typeToSave = chosen;
        QTest::mouseClick(findChildNamed<QToolButton>(mainWindow, "saveWorkspaceButton"),
                          Qt::LeftButton);
        QVERIFY(dialogs_.errors.isEmpty());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
        const QString path = folder.filePath(written);
        QVERIFY(fileBytes(path).startsWith(magic));
        // Reads the file again on each call, so it can be used after both saves. Bitmaps go
        // through the program's own loader, PNG through Qt; both are brought to RGB32, because
        // QImage treats pictures of different formats as unequal.
        const auto readBack = [&] {
            return (magic == "BM" ? loadBitmapFile(path) : QImage(path, "png"))
                .convertToFormat(QImage::Format_RGB32);
        };
        QCOMPARE(readBack(), inside(mainWindow).scene().picture());
        // Back to the workspace, which has to be visible to take the mouse. The click draws into
        // the scene, so the second comparison holds only if the file was really written again; the
        // script still gives the same name.
        inside(mainWindow).workspaceArea().switchView();
        QTest::mousePress(inside(mainWindow).workspaceView(), Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::LeftButton, {},
                            QPoint(100, 100));
        findChildNamed<QAction>(mainWindow, "saveWorkspaceAction")->trigger();
        QCOMPARE(readBack(), inside(mainWindow).scene().picture());
    }

    // Save dialogs open in the last folder used while it exists, else in the user's own
    // folder of the kind, never in the program's working folder beside its data.
    void saveDialogsOpenInTheUsersFolder() {
        QTemporaryDir last;
        QCOMPARE(saveFolder(last.path(), QStandardPaths::PicturesLocation), last.path());
        // A path inside an existing folder that is never created, as when the last folder used has
        // been deleted since.
        const QString gone = last.filePath(QStringLiteral("gone"));
        const QString pictures = saveFolder(gone, QStandardPaths::PicturesLocation);
        QVERIFY(pictures != gone);
        QVERIFY(QFileInfo(pictures).isDir());
        QVERIFY(pictures != QDir::currentPath());
        // A bare test machine may have no pictures folder. The expected value follows the same
        // order: the standard folder if it exists, otherwise the home folder.
        const QString standard = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        QCOMPARE(pictures, QFileInfo(standard).isDir() ? standard : QDir::homePath());
    }

    // The anaglyph is only another way of showing the pair: what the view shows and what is
    // saved is the anaglyph, the pair underneath stays, and a drag goes on as before.
    void anaglyphViewShowsSavesAndSwitchesBack() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        enterStereoMode(mainWindow);
        const auto drag = [&](int from, int to) {
            QTest::mousePress(inside(mainWindow).workspaceView(), Qt::LeftButton, {},
                              QPoint(from, 300));
            // Moves one pixel at a time, as a hand would, and ends exactly on the target: from 300
            // to 308 the moves go to 301, 302 and so on up to 308, and from 300 to 290 they go to
            // 299 down to 290. The loop variable is the place before each move, hence the added
            // step.
            for (int x = from; x != to; x += to > from ? 1 : -1) {
                QTest::mouseMove(inside(mainWindow).workspaceView(),
                                 QPoint(x + (to > from ? 1 : -1), 300));
            }
            QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::LeftButton, {},
                                QPoint(to, 300));
        };
        drag(300, 308);
        const QImage pair = inside(mainWindow).scene().picture().copy();
        const QImage viewPlain = inside(mainWindow)
                                     .workspaceView()
                                     ->grab()
                                     .toImage()
                                     .convertToFormat(QImage::Format_RGB32);
        // The view may be larger than the picture, so only the part from its top left corner in
        // the picture's size is compared.
        QCOMPARE(viewPlain.copy(QRect(QPoint(), pair.size())), pair);

        findChildNamed<QAction>(mainWindow, "anaglyphAction")->trigger();
        QVERIFY(AnaglyphShown(inside(mainWindow).scene()));
        QCOMPARE(inside(mainWindow).scene().picture(), pair);
        const QImage shown = ShownPicture(inside(mainWindow).scene());
        QVERIFY(shown != pair);
        const QImage view = inside(mainWindow)
                                .workspaceView()
                                ->grab()
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(view.copy(QRect(QPoint(), shown.size())), shown);
        const QString path = dir_.filePath(QStringLiteral("anaglyph.png"));
        dialogs_.fileToSave = path;
        dialogs_.typeToSave = PictureFileType::Png;
        findChildNamed<QAction>(mainWindow, "saveWorkspaceAction")->trigger();
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), shown);
        // Read through a separate QSettings object while the window is still open: the choice must
        // be stored when it is made and not only on closing.
        QCOMPARE(QSettings(QStringLiteral("Duocula"), QStringLiteral("Duocula"))
                     .value(QStringLiteral("view/anaglyph"))
                     .toBool(),
                 true);

        // Dragging in the anaglyph view changes the depth as in the plain view.
        drag(300, 290);
        // The drag from 300 to 290 gives 290 - 300 = -10. The 8 pixels of the first drag are not
        // added to it.
        QCOMPARE(inside(mainWindow).interaction().patchOffset(), -10);
        findChildNamed<QAction>(mainWindow, "anaglyphAction")->trigger();
        QVERIFY(!AnaglyphShown(inside(mainWindow).scene()));
        const QImage pairAfter = inside(mainWindow).scene().picture().copy();
        // Shows that the drag made in the anaglyph view changed the pair underneath; without this
        // the comparison with the plain view would also hold if the drag had done nothing.
        QVERIFY(pairAfter != pair);
        QCOMPARE(inside(mainWindow)
                     .workspaceView()
                     ->grab()
                     .toImage()
                     .convertToFormat(QImage::Format_RGB32)
                     .copy(QRect(QPoint(), pairAfter.size())),
                 pairAfter);

        // The guides come and go in place: same pattern, same patch.
        findChildNamed<QAction>(mainWindow, "fusionGuidesAction")->trigger();
        // A guide dot is looked for 150 pixels left of the middle: in a scene 800 wide, c is 400
        // and the pixel is at x = 250.
        const int c = inside(mainWindow).scene().width() / 2;
        QCOMPARE(inside(mainWindow).scene().picture().pixel(c - 150, kGuideDotY), qRgb(0, 0, 0));
        findChildNamed<QAction>(mainWindow, "fusionGuidesAction")->trigger();
        QCOMPARE(inside(mainWindow).scene().picture(), pairAfter);
    }

    // Made at the workspace's size from the dialog's choices, the scale's eye separation
    // and the clock, shown in the viewer, offered again as the next starting point, and
    // saved in the type chosen; a cancelled dialog changes nothing.
    void autostereogramIsMadeShownAndSaved() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        enterHoropterMode(mainWindow);
        QVERIFY(!findChildNamed<QAction>(mainWindow, "saveAutostereogramAction")->isEnabled());
        // No settings are in the script yet, so this is the cancelled dialog. The script still
        // records what it was asked with, which proves that the dialog was reached.
        findChildNamed<QAction>(mainWindow, "makeAutostereogramAction")->trigger();
        QVERIFY(dialogs_.askedForAutostereogram.has_value());
        QVERIFY(inside(mainWindow).workspaceView()->isVisible());
        QVERIFY(inside(mainWindow).autostereograms().picture().isNull());

        AutostereogramSettings chosen;
        chosen.shape = AutostereogramShape::Ring;
        chosen.blackPercent = 30;
        chosen.depthOfField = 0.25;
        dialogs_.autostereogram = chosen;
        // The seed comes from this clock. With a fixed time the whole random pattern is known
        // beforehand and can be compared pixel by pixel.
        inside(mainWindow).scene().Clock = [] { return std::int64_t{1'765'000'000}; };
        findChildNamed<QAction>(mainWindow, "makeAutostereogramAction")->trigger();
        QVERIFY(dialogs_.errors.isEmpty());
        AutostereogramSettings expected = chosen;
        // The picture is made in device pixels: a workspace 800 wide at a ratio of 1.25 needs
        // 1000. The rounding here must match that of the command, since one pixel more or less
        // gives a different picture.
        const double ratio = inside(mainWindow).workspaceView()->devicePixelRatioF();
        expected.width =
            static_cast<int>(std::lround(inside(mainWindow).workspaceView()->width() * ratio));
        expected.height =
            static_cast<int>(std::lround(inside(mainWindow).workspaceView()->height() * ratio));
        // Millimetres divided by millimetres per pixel: 65 mm at a pitch of 0.25 mm would be 260
        // pixels. Both numbers come from the window's current scale settings.
        expected.eyeSeparation =
            static_cast<int>(std::lround(inside(mainWindow).settings().scale.interocularMm /
                                         inside(mainWindow).settings().scale.pixelPitchMm));
        expected.seed = 1'765'000'000;
        QCOMPARE(inside(mainWindow).autostereograms().picture(), MakeAutostereogram(expected));
        QVERIFY(inside(mainWindow).pictureViewer()->isVisible());
        QCOMPARE(inside(mainWindow).pictureViewer()->picture(),
                 inside(mainWindow).autostereograms().picture());
        QCOMPARE(inside(mainWindow).statusPanelText(0), QStringLiteral("Anzeige: Bildbetrachter"));
        QVERIFY(findChildNamed<QAction>(mainWindow, "saveAutostereogramAction")->isEnabled());
        // The viewer offers the save while it shows the autostereogram, not a loaded picture.
        QCOMPARE(inside(mainWindow).pictureViewer()->contextMenuPolicy(), Qt::ActionsContextMenu);
        QVERIFY(inside(mainWindow)
                    .pictureViewer()
                    ->actions()
                    .contains(findChildNamed<QAction>(mainWindow, "saveAutostereogramAction")));

        // Without an answer the dialog is cancelled again, but the settings it was offered are
        // recorded and must be those chosen last time.
        dialogs_.autostereogram.reset();
        findChildNamed<QAction>(mainWindow, "makeAutostereogramAction")->trigger();
        QCOMPARE(dialogs_.askedForAutostereogram->shape, AutostereogramShape::Ring);
        QCOMPARE(dialogs_.askedForAutostereogram->blackPercent, 30);

        const QString path = dir_.filePath(QStringLiteral("sirds.png"));
        dialogs_.fileToSave = path;
        dialogs_.typeToSave = PictureFileType::Png;
        findChildNamed<QAction>(mainWindow, "saveAutostereogramAction")->trigger();
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32),
                 inside(mainWindow).autostereograms().picture());
        // The workspace save still saves the workspace.
        const QString workspace = dir_.filePath(QStringLiteral("workspace.bmp"));
        dialogs_.fileToSave = workspace;
        dialogs_.typeToSave = PictureFileType::Bitmap;
        findChildNamed<QAction>(mainWindow, "saveWorkspaceAction")->trigger();
        QCOMPARE(loadBitmapFile(workspace).convertToFormat(QImage::Format_RGB32),
                 inside(mainWindow).scene().picture());
        // The workspace bitmap saved just before serves as the loaded picture. It takes the
        // autostereogram's place in the viewer, so the context menu has to go.
        dialogs_.pictureToOpen = workspace;
        findChildNamed<QAction>(mainWindow, "openPictureAction")->trigger();
        QCOMPARE(inside(mainWindow).pictureViewer()->contextMenuPolicy(), Qt::NoContextMenu);
    }

    void aFailedSaveLeavesTheOldFile() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        const QString path = write(QStringLiteral("old.bmp"), QByteArray("the old file's bytes"));
        dialogs_.fileToSave = path;
        {
            // A workspace bitmap is far larger than 4096 bytes (even 100 by 100 pixels at 3 bytes
            // each take 30,000), so the write fails partway. The block ends before the checks, so
            // that reading and reporting happen under the normal limit.
            const FileSizeLimit fullDisk(4096);
            triggerFromEventLoop(findChildNamed<QAction>(mainWindow, "saveWorkspaceAction"));
        }
        QCOMPARE(dialogs_.errors.size(), 1);
        QVERIFY2(dialogs_.errors.constFirst().contains(path),
                 qPrintable(dialogs_.errors.constFirst()));
        QCOMPARE(fileBytes(path), QByteArray("the old file's bytes"));
        // Hidden files are listed too, because a temporary file beside the target may have a name
        // starting with a dot. One match means that only the old file itself is left.
        const QStringList left = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(left.filter(QStringLiteral("old.bmp")).size() == 1, qPrintable(left.join(' ')));

        // A directory of that name cannot be replaced either.
        const QString folder = dir_.filePath(QStringLiteral("folder.bmp"));
        QVERIFY(QDir().mkpath(folder));
        dialogs_.fileToSave = folder;
        triggerFromEventLoop(findChildNamed<QAction>(mainWindow, "saveWorkspaceAction"));
        // The script was not cleared since the first failure, so the second error makes two.
        QCOMPARE(dialogs_.errors.size(), 2);
        QVERIFY(QFileInfo(folder).isDir());
    }

    void toolbarsComeBackAndQuitCloses() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        findChildNamed<QToolBar>(mainWindow, "modeToolBar")->hide();
        findChildNamed<QToolBar>(mainWindow, "fileToolBar")->hide();
        findChildNamed<QAction>(mainWindow, "showModeToolBarAction")->trigger();
        QVERIFY(findChildNamed<QToolBar>(mainWindow, "modeToolBar")->isVisible());
        // Each action brings back its own toolbar only; the other one stays hidden until its turn.
        QVERIFY(!findChildNamed<QToolBar>(mainWindow, "fileToolBar")->isVisible());
        findChildNamed<QAction>(mainWindow, "showFileToolBarAction")->trigger();
        QVERIFY(findChildNamed<QToolBar>(mainWindow, "fileToolBar")->isVisible());
        findChildNamed<QAction>(mainWindow, "quitAction")->trigger();
        // Waits for the window to go instead of checking once, so closing may also finish through
        // the event loop.
        QTRY_VERIFY(!mainWindow.isVisible());
    }

    // The contact sentence and its link only when there is a mail target; the web link and
    // the licence sentence always.
    void aboutWindowContact_data() {
        // The sentence column starts with a space because it is added straight after the licence
        // text. The text, the link and the end label together read as one sentence, which is why
        // the link and the end label are shown or hidden together.
        QTest::addColumn<QUrl>("mail");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("address");
        QTest::newRow("none") << QUrl() << QString() << QString();
        QTest::newRow("mail") << QUrl(QStringLiteral("mailto:lehre@example.org"))
                              << QStringLiteral(" Bei Fragen bitte über")
                              << QStringLiteral("lehre@example.org");
    }
    void aboutWindowContact() {
        QFETCH(QUrl, mail);
        QFETCH(QString, sentence);
        QFETCH(QString, address);
        AboutWindow about(nullptr, mail);
        // The window has to be shown first: isVisible() is false for any child of a hidden window,
        // so the checks of the link would mean nothing.
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.licenceText->text(),
                 QStringLiteral("Duocula darf in Lehre und Studium frei genutzt und weitergegeben "
                                "werden.") +
                     sentence);
        QCOMPARE(about.contactLink->isVisible(), !address.isEmpty());
        QCOMPARE(about.contactEndLabel->isVisible(), !address.isEmpty());
        if (!address.isEmpty()) {
            QCOMPARE(about.contactLink->text(), address);
            QCOMPARE(about.contactEndLabel->text(), QStringLiteral("kontaktieren."));
        }
        QVERIFY(about.webPageLink->isVisible());
        QVERIFY(!about.licenceText->text().contains(QStringLiteral("wikipedia")));
        about.close();
    }

    void aboutWindow() {
        MainWindow mainWindow;
        AboutWindow about(&mainWindow);
        // Hands this object to the main window, so that the menu action at the end opens the very
        // window examined here.
        mainWindow.setAboutWindow(&about);
        QCOMPARE(about.size(), QSize(500, 342));
        QVERIFY(about.windowFlags() & Qt::FramelessWindowHint);
        struct Place {
            QWidget* widget;
            QRect geometry;
        };
        // The places fit together: the left column steps by 13 from 32 to 45, 58, 71 and 84, the
        // height of one line, and the picture ends at 122 + 220 = 342, the height of the window.
        // Moving one entry means checking its neighbours.
        for (const Place& p :
             {Place{about.titleLabel, {119, -2, 263, 33}}, Place{about.ideaLabel, {8, 32, 220, 13}},
              Place{about.programmingLabel, {8, 45, 142, 13}},
              Place{about.tourTextLabel, {8, 58, 125, 13}},
              Place{about.moreInfoLabel, {8, 71, 233, 13}},
              Place{about.webPageLink, {8, 84, 172, 13}},
              Place{about.licenceText, {264, 32, 225, 41}},
              Place{about.contactLink, {264, 71, 90, 13}},
              Place{about.contactEndLabel, {360, 71, 62, 13}},
              Place{about.okButton, {212, 96, 75, 25}},
              Place{about.pictureLabel, {0, 122, 500, 220}}}) {
            // Left, top and height as laid out; a label may grow wider for a wider font.
            QCOMPARE(p.widget->pos(), p.geometry.topLeft());
            QCOMPARE(p.widget->height(), p.geometry.height());
            QVERIFY(p.widget->width() >= p.geometry.width());
            // Labels that wrap are left out, as their preferred width is not the width of one
            // line. For the others the text must fit without being cut off.
            if (auto* label = qobject_cast<QLabel*>(p.widget); label && !label->wordWrap()) {
                QVERIFY2(label->sizeHint().width() <= label->width(),
                         qPrintable(label->objectName()));
            }
        }
        QCOMPARE(about.titleLabel->text(), QStringLiteral("Duocula"));
        QCOMPARE(about.moreInfoLabel->text(), QStringLiteral("Weitere Informationen unter:"));
        QCOMPARE(about.contactEndLabel->text(), QStringLiteral("kontaktieren."));
        QCOMPARE(about.okButton->text(), QStringLiteral("OK"));
        QCOMPARE(about.pictureLabel->pixmap().size(), QSize(500, 220));
        QVERIFY(about.WebPageTarget().isValid());
        QCOMPARE(about.webPageLink->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QVERIFY(about.contactLink->font().underline());
        QCOMPARE(about.webPageLink->cursor().shape(), Qt::PointingHandCursor);

        // Shown modally by the menu item; OK, which has the focus, closes it.
        bool focused = false;
        // Set up before the action is triggered, because the trigger does not return while the
        // modal window is open. The timer fires inside that window's own event loop, notes the
        // focus and presses OK; without it the test would hang.
        QTimer::singleShot(0, &about, [&] {
            focused = about.focusWidget() == about.okButton;
            QTest::keyClick(about.okButton, Qt::Key_Space);
        });
        findChildNamed<QAction>(mainWindow, "aboutAction")->trigger();
        // Also fails if the timer never ran while the window was open, since focused then keeps
        // its first value.
        QVERIFY(focused);
        QVERIFY(!about.isVisible());
        QCOMPARE(about.result(), int(QDialog::Accepted));
    }
};

int main(int argc, char* argv[]) {
    // Must be created before the test object and its windows, and must be of this type, because
    // initTestCase casts qApp to it.
    DuoculaApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Duocula"));
    ViewCommandsTest test;
    // The result is the number of failed tests, so the process ends with 0 only if none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "test_view_commands.moc"
