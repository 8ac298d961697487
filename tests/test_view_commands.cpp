#include "canvas/picture_file.h"
#include "scene/anaglyph.h"
#include "scene/autostereogram.h"
#include "scene/stereogram.h"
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
    QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    QCoreApplication::processEvents();
}

QImage testPicture(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(qRgb(20, 120, 220));
    picture.setPixel(0, 0, qRgb(250, 10, 10));
    return picture;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lowers the largest file this process may write, as a full disk would stop it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of killing us
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

} // namespace

class ViewCommandsTest : public QObject {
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
        isolateSettings();
        QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR)));
    }
    void init() { dialogs_.clear(); }

    void fullScreenOnAndOff() {
        MainWindow form;
        showAndWait(form);
        form.enterHoropterMode();
        const QRect before = form.geometry();
        const QRect frameBefore = form.frameGeometry();
        QTest::mouseClick(findChildNamed<QToolButton>(form, "fullScreenButton"), Qt::LeftButton);
        waitForFullScreenSwitch(form);
        QCOMPARE(form.fullScreen().active, true);
        QVERIFY(findChildNamed<QToolButton>(form, "fullScreenButton")->isChecked());
        QCOMPARE(form.frameGeometry(), QGuiApplication::primaryScreen()->geometry());
        QVERIFY(!form.menuBar()->isVisible());
        QVERIFY(findChildNamed<QToolBar>(form, "modeToolBar")->isVisible() &&
                findChildNamed<QToolBar>(form, "fileToolBar")->isVisible());
        QVERIFY(form.statusBar()->isVisible());
        // The mode was entered afresh for the new size and zoom (a fresh installation fits
        // the figure to the screen), within the switch itself.
        QVERIFY(form.workspaceView()->showsScene());
        QVERIFY(form.workspaceView()->zoom() > 1.0);
        QCOMPARE(form.scene().Background, form.scene().picture());
        QCOMPARE(form.scene().EyePictureRect.bottom, form.scene().H() - 50);

        form.toggleFullScreen();
        waitForFullScreenSwitch(form);
        QCOMPARE(form.fullScreen().active, false);
        QVERIFY(!findChildNamed<QToolButton>(form, "fullScreenButton")->isChecked());
        QCOMPARE(form.geometry(), before);
        QCOMPARE(form.frameGeometry(), frameBefore);
        QCOMPARE(form.fullScreen().normalLeft, frameBefore.left());
        QCOMPARE(form.fullScreen().normalTop, frameBefore.top());
        QCOMPARE(form.fullScreen().normalWidth, frameBefore.width());
        QCOMPARE(form.fullScreen().normalHeight, frameBefore.height());
        QVERIFY(form.menuBar()->isVisible());
        QCOMPARE(form.scene().picture().size(), form.workspaceView()->size());
    }

    void freezeKeepsTheRaysUntilTheNextModeEntry() {
        MainWindow form;
        showAndWait(form);
        form.enterHoropterMode();
        QTest::mousePress(form.workspaceView(), Qt::LeftButton, {}, QPoint(150, 100));
        QTest::mouseRelease(form.workspaceView(), Qt::LeftButton, {}, QPoint(150, 100));
        QTest::mouseClick(findChildNamed<QToolButton>(form, "freezeButton"), Qt::LeftButton);
        QCOMPARE(form.scene().Background, form.scene().picture());
        QCOMPARE(form.scene().State, State::HoropterReady);
        QCOMPARE(form.statusPanelText(1), QStringLiteral("Modus: Horopter"));
        QTest::mousePress(form.workspaceView(), Qt::LeftButton, {}, QPoint(400, 120));
        QTest::mouseMove(form.workspaceView(), QPoint(420, 60));
        QTest::mouseRelease(form.workspaceView(), Qt::LeftButton, {}, QPoint(420, 60));
        const QImage& shown = form.scene().picture();
        QCOMPARE(shown.pixel(150, 100), NamedColor::Black); // the frozen point stays
        QCOMPARE(shown.pixel(400, 120), NamedColor::White); // the new drawing is erased
        QCOMPARE(shown.pixel(420, 60), NamedColor::Black);

        // A full-screen switch there and back keeps the freeze; the next mode entry ends it.
        form.toggleFullScreen();
        form.toggleFullScreen();
        waitForFullScreenSwitch(form);
        QTRY_VERIFY(form.workspaceView()->showsScene());
        QCOMPARE(form.scene().picture().pixel(150, 100), NamedColor::Black);
        form.enterHoropterMode();
        QCOMPARE(form.scene().picture().pixel(150, 100), NamedColor::White);
    }

    void viewSwitches() {
        MainWindow form;
        showAndWait(form);
        QVERIFY(!form.workspaceArea().viewerShown());
        form.workspaceArea().switchView();
        QVERIFY(form.workspaceArea().viewerShown());
        QVERIFY(form.pictureViewer()->isVisible() && !form.workspaceView()->isVisible());
        QCOMPARE(form.statusPanelText(0), QStringLiteral("Anzeige: Bildbetrachter"));
        // Before any picture the viewer is white.
        const QImage empty =
            form.pictureViewer()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(empty.pixel(empty.width() / 2, empty.height() / 2), NamedColor::White);
        QTest::mouseClick(findChildNamed<QToolButton>(form, "switchViewButton"), Qt::LeftButton);
        QVERIFY(!form.workspaceArea().viewerShown());
        QVERIFY(form.workspaceView()->isVisible() && !form.pictureViewer()->isVisible());
        QCOMPARE(form.statusPanelText(0), QStringLiteral("Anzeige: Arbeitsfläche"));
    }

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
        MainWindow form;
        showAndWait(form);
        dialogs_.pictureToOpen = path;
        findChildNamed<QAction>(form, "openPictureAction")->trigger();
        QVERIFY(dialogs_.errors.isEmpty());
        QCOMPARE(form.pictureViewer()->picture().size(), QSize(64, 48));
        QVERIFY(form.pictureViewer()->isVisible());
        QVERIFY(form.workspaceArea().viewerShown());
        QCOMPARE(form.statusPanelText(0), QStringLiteral("Anzeige: Bildbetrachter"));
        // Shown 1:1 in the middle of the viewer.
        const QImage shown =
            form.pictureViewer()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint corner((shown.width() - 64) / 2, (shown.height() - 48) / 2);
        QVERIFY(qRed(shown.pixel(corner + QPoint(30, 20))) < 60);
        QCOMPARE(shown.pixel(corner - QPoint(1, 1)), NamedColor::White);

        // Loading again while the viewer is shown replaces the picture and keeps the view.
        const QString second = dir_.filePath(QStringLiteral("second.bmp"));
        QVERIFY(testPicture(QSize(10, 12)).save(second, "BMP"));
        dialogs_.pictureToOpen = second;
        QTest::mouseClick(findChildNamed<QToolButton>(form, "openPictureButton"), Qt::LeftButton);
        QCOMPARE(form.pictureViewer()->picture().size(), QSize(10, 12));
        QVERIFY(form.pictureViewer()->isVisible());
    }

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
        MainWindow form;
        showAndWait(form);
        dialogs_.pictureToOpen = path;
        triggerFromEventLoop(findChildNamed<QAction>(form, "openPictureAction"));
        QCOMPARE(dialogs_.errors.size(), 1);
        QVERIFY2(dialogs_.errorTexts().constFirst().startsWith(message),
                 qPrintable(dialogs_.errors.constFirst()));
        QVERIFY(form.workspaceView()->isVisible() && !form.pictureViewer()->isVisible());
        QVERIFY(form.pictureViewer()->picture().isNull());
        QVERIFY(!form.workspaceArea().viewerShown());
        QCOMPARE(form.statusPanelText(0), QStringLiteral("Anzeige: Arbeitsfläche"));
    }

    void cancelledDialogsDoNothing() {
        MainWindow form;
        showAndWait(form);
        findChildNamed<QAction>(form, "openPictureAction")->trigger();
        findChildNamed<QAction>(form, "saveWorkspaceAction")->trigger();
        QVERIFY(dialogs_.errors.isEmpty());
        QVERIFY(form.workspaceView()->isVisible());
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
        const QByteArray bmp("BM");
        const QByteArray png("\x89PNG\r\n\x1a\n");
        QTest::newRow("x.png, bitmap chosen")
            << "x.png" << PictureFileType::Bitmap << "x.png" << png;
        QTest::newRow("x.bmp, PNG chosen") << "x.bmp" << PictureFileType::Png << "x.bmp" << bmp;
        QTest::newRow("X.PNG, bitmap chosen")
            << "X.PNG" << PictureFileType::Bitmap << "X.PNG" << png;
        QTest::newRow("x, bitmap chosen") << "x" << PictureFileType::Bitmap << "x.bmp" << bmp;
        QTest::newRow("x, PNG chosen") << "x" << PictureFileType::Png << "x.png" << png;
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
        QTemporaryDir folder;
        MainWindow form;
        showAndWait(form);
        form.enterHoropterMode();
        // The viewer is shown; the workspace is still what is saved.
        form.workspaceArea().switchView();
        dialogs_.fileToSave = folder.filePath(typed);
        dialogs_.typeToSave = chosen;
        QTest::mouseClick(findChildNamed<QToolButton>(form, "saveWorkspaceButton"), Qt::LeftButton);
        QVERIFY(dialogs_.errors.isEmpty());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
        const QString path = folder.filePath(written);
        QVERIFY(fileBytes(path).startsWith(magic));
        const auto readBack = [&] {
            return (magic == "BM" ? loadBitmapFile(path) : QImage(path, "png"))
                .convertToFormat(QImage::Format_RGB32);
        };
        QCOMPARE(readBack(), form.scene().picture());
        form.workspaceArea().switchView();
        QTest::mousePress(form.workspaceView(), Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseRelease(form.workspaceView(), Qt::LeftButton, {}, QPoint(100, 100));
        findChildNamed<QAction>(form, "saveWorkspaceAction")->trigger();
        QCOMPARE(readBack(), form.scene().picture());
    }

    // Save dialogs open in the last folder used while it exists, else in the user's own
    // folder of the kind, never in the program's working folder beside its data.
    void saveDialogsOpenInTheUsersFolder() {
        QTemporaryDir last;
        QCOMPARE(saveFolder(last.path(), QStandardPaths::PicturesLocation), last.path());
        const QString gone = last.filePath(QStringLiteral("gone"));
        const QString pictures = saveFolder(gone, QStandardPaths::PicturesLocation);
        QVERIFY(pictures != gone);
        QVERIFY(QFileInfo(pictures).isDir());
        QVERIFY(pictures != QDir::currentPath());
        const QString standard = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        QCOMPARE(pictures, QFileInfo(standard).isDir() ? standard : QDir::homePath());
    }

    // The anaglyph is only another way of showing the pair: what the view shows and what is
    // saved is the anaglyph, the pair underneath stays, and a drag goes on as before.
    void anaglyphViewShowsSavesAndSwitchesBack() {
        MainWindow form;
        showAndWait(form);
        form.enterStereoMode();
        const auto drag = [&](int from, int to) {
            QTest::mousePress(form.workspaceView(), Qt::LeftButton, {}, QPoint(from, 300));
            for (int x = from; x != to; x += to > from ? 1 : -1) {
                QTest::mouseMove(form.workspaceView(), QPoint(x + (to > from ? 1 : -1), 300));
            }
            QTest::mouseRelease(form.workspaceView(), Qt::LeftButton, {}, QPoint(to, 300));
        };
        drag(300, 308);
        const QImage pair = form.scene().picture().copy();
        const QImage viewPlain =
            form.workspaceView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(viewPlain.copy(QRect(QPoint(), pair.size())), pair);

        findChildNamed<QAction>(form, "anaglyphAction")->trigger();
        QVERIFY(AnaglyphShown(form.scene()));
        QCOMPARE(form.scene().picture(), pair);
        const QImage shown = ShownPicture(form.scene());
        QVERIFY(shown != pair);
        const QImage view =
            form.workspaceView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(view.copy(QRect(QPoint(), shown.size())), shown);
        const QString path = dir_.filePath(QStringLiteral("anaglyph.png"));
        dialogs_.fileToSave = path;
        dialogs_.typeToSave = PictureFileType::Png;
        findChildNamed<QAction>(form, "saveWorkspaceAction")->trigger();
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), shown);
        QCOMPARE(QSettings(QStringLiteral("Duocula"), QStringLiteral("Duocula"))
                     .value(QStringLiteral("view/anaglyph"))
                     .toBool(),
                 true);

        // Dragging in the anaglyph view changes the depth as in the plain view.
        drag(300, 290);
        QCOMPARE(form.interaction().patchOffset(), -10);
        findChildNamed<QAction>(form, "anaglyphAction")->trigger();
        QVERIFY(!AnaglyphShown(form.scene()));
        const QImage pairAfter = form.scene().picture().copy();
        QVERIFY(pairAfter != pair);
        QCOMPARE(form.workspaceView()
                     ->grab()
                     .toImage()
                     .convertToFormat(QImage::Format_RGB32)
                     .copy(QRect(QPoint(), pairAfter.size())),
                 pairAfter);

        // The guides come and go in place: same pattern, same patch.
        findChildNamed<QAction>(form, "fusionGuidesAction")->trigger();
        const int c = form.scene().W() / 2;
        QCOMPARE(form.scene().picture().pixel(c - 150, kGuideDotY), qRgb(0, 0, 0));
        findChildNamed<QAction>(form, "fusionGuidesAction")->trigger();
        QCOMPARE(form.scene().picture(), pairAfter);
    }

    // Made at the workspace's size from the dialog's choices, the scale's eye separation
    // and the clock, shown in the viewer, offered again as the next starting point, and
    // saved in the type chosen; a cancelled dialog changes nothing.
    void autostereogramIsMadeShownAndSaved() {
        MainWindow form;
        showAndWait(form);
        form.enterHoropterMode();
        QVERIFY(!findChildNamed<QAction>(form, "saveAutostereogramAction")->isEnabled());
        findChildNamed<QAction>(form, "makeAutostereogramAction")->trigger();
        QVERIFY(dialogs_.askedForAutostereogram.has_value());
        QVERIFY(form.workspaceView()->isVisible());
        QVERIFY(form.autostereograms().picture().isNull());

        AutostereogramSettings chosen;
        chosen.shape = AutostereogramShape::Ring;
        chosen.blackPercent = 30;
        chosen.depthOfField = 0.25;
        dialogs_.autostereogram = chosen;
        form.scene().Clock = [] { return std::int64_t{1'765'000'000}; };
        findChildNamed<QAction>(form, "makeAutostereogramAction")->trigger();
        QVERIFY(dialogs_.errors.isEmpty());
        AutostereogramSettings expected = chosen;
        const double ratio = form.workspaceView()->devicePixelRatioF();
        expected.width = static_cast<int>(std::lround(form.workspaceView()->width() * ratio));
        expected.height = static_cast<int>(std::lround(form.workspaceView()->height() * ratio));
        expected.eyeSeparation = static_cast<int>(
            std::lround(form.settings().scale.interocularMm / form.settings().scale.pixelPitchMm));
        expected.seed = 1'765'000'000;
        QCOMPARE(form.autostereograms().picture(), MakeAutostereogram(expected));
        QVERIFY(form.pictureViewer()->isVisible());
        QCOMPARE(form.pictureViewer()->picture(), form.autostereograms().picture());
        QCOMPARE(form.statusPanelText(0), QStringLiteral("Anzeige: Bildbetrachter"));
        QVERIFY(findChildNamed<QAction>(form, "saveAutostereogramAction")->isEnabled());
        // The viewer offers the save while it shows the autostereogram, not a loaded picture.
        QCOMPARE(form.pictureViewer()->contextMenuPolicy(), Qt::ActionsContextMenu);
        QVERIFY(form.pictureViewer()->actions().contains(
            findChildNamed<QAction>(form, "saveAutostereogramAction")));

        dialogs_.autostereogram.reset();
        findChildNamed<QAction>(form, "makeAutostereogramAction")->trigger();
        QCOMPARE(dialogs_.askedForAutostereogram->shape, AutostereogramShape::Ring);
        QCOMPARE(dialogs_.askedForAutostereogram->blackPercent, 30);

        const QString path = dir_.filePath(QStringLiteral("sirds.png"));
        dialogs_.fileToSave = path;
        dialogs_.typeToSave = PictureFileType::Png;
        findChildNamed<QAction>(form, "saveAutostereogramAction")->trigger();
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32),
                 form.autostereograms().picture());
        // The workspace save still saves the workspace.
        const QString workspace = dir_.filePath(QStringLiteral("workspace.bmp"));
        dialogs_.fileToSave = workspace;
        dialogs_.typeToSave = PictureFileType::Bitmap;
        findChildNamed<QAction>(form, "saveWorkspaceAction")->trigger();
        QCOMPARE(loadBitmapFile(workspace).convertToFormat(QImage::Format_RGB32),
                 form.scene().picture());
        dialogs_.pictureToOpen = workspace;
        findChildNamed<QAction>(form, "openPictureAction")->trigger();
        QCOMPARE(form.pictureViewer()->contextMenuPolicy(), Qt::NoContextMenu);
    }

    void aFailedSaveLeavesTheOldFile() {
        MainWindow form;
        showAndWait(form);
        const QString path = write(QStringLiteral("old.bmp"), QByteArray("the old file's bytes"));
        dialogs_.fileToSave = path;
        {
            const FileSizeLimit fullDisk(4096);
            triggerFromEventLoop(findChildNamed<QAction>(form, "saveWorkspaceAction"));
        }
        QCOMPARE(dialogs_.errors.size(), 1);
        QVERIFY2(dialogs_.errors.constFirst().contains(path),
                 qPrintable(dialogs_.errors.constFirst()));
        QCOMPARE(fileBytes(path), QByteArray("the old file's bytes"));
        const QStringList left = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(left.filter(QStringLiteral("old.bmp")).size() == 1, qPrintable(left.join(' ')));

        // A directory of that name cannot be replaced either.
        const QString folder = dir_.filePath(QStringLiteral("folder.bmp"));
        QVERIFY(QDir().mkpath(folder));
        dialogs_.fileToSave = folder;
        triggerFromEventLoop(findChildNamed<QAction>(form, "saveWorkspaceAction"));
        QCOMPARE(dialogs_.errors.size(), 2);
        QVERIFY(QFileInfo(folder).isDir());
    }

    void toolbarsComeBackAndQuitCloses() {
        MainWindow form;
        showAndWait(form);
        findChildNamed<QToolBar>(form, "modeToolBar")->hide();
        findChildNamed<QToolBar>(form, "fileToolBar")->hide();
        findChildNamed<QAction>(form, "showModeToolBarAction")->trigger();
        QVERIFY(findChildNamed<QToolBar>(form, "modeToolBar")->isVisible());
        QVERIFY(!findChildNamed<QToolBar>(form, "fileToolBar")->isVisible());
        findChildNamed<QAction>(form, "showFileToolBarAction")->trigger();
        QVERIFY(findChildNamed<QToolBar>(form, "fileToolBar")->isVisible());
        findChildNamed<QAction>(form, "quitAction")->trigger();
        QTRY_VERIFY(!form.isVisible());
    }

    // The contact sentence and its link only when there is a mail target; the web link and
    // the licence sentence always.
    void aboutWindowContact_data() {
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
        MainWindow form;
        AboutWindow about(&form);
        form.setAboutWindow(&about);
        QCOMPARE(about.size(), QSize(500, 342));
        QVERIFY(about.windowFlags() & Qt::FramelessWindowHint);
        struct Place {
            QWidget* widget;
            QRect geometry;
        };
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
        QTimer::singleShot(0, &about, [&] {
            focused = about.focusWidget() == about.okButton;
            QTest::keyClick(about.okButton, Qt::Key_Space);
        });
        findChildNamed<QAction>(form, "aboutAction")->trigger();
        QVERIFY(focused);
        QVERIFY(!about.isVisible());
        QCOMPARE(about.result(), int(QDialog::Accepted));
    }
};

int main(int argc, char* argv[]) {
    DuoculaApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Duocula"));
    ViewCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_view_commands.moc"
