#include "scene/eye_model.h"
#include "scene/physical_scale.h"
#include "scene/stereo/anaglyph.h"
#include "scene/stereo/stereogram.h"
#include "scene/turning_eyes/free_gaze.h"
#include "support/main_window_fixture.h"
#include "support/scripted_dialogs.h"
#include "support/time_limits.h"
#include "tour/tour_stage.h"
#include "ui/command_bars.h"
#include "ui/duocula_application.h"
#include "ui/main_window.h"
#include "ui/measurement_panel.h"
#include "ui/picture_viewer.h"
#include "ui/tour_staging.h"
#include "ui/tour_window.h"
#include "ui/user_settings.h"
#include "ui/workspace_area.h"
#include "ui/workspace_view.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

namespace {

// A working directory with the eye picture and, unless lines is empty, a tour.dat.
class TourDir {
public:
    explicit TourDir(const QStringList& lines) {
        QFile::copy(QStringLiteral(DUOCULA_DATA_DIR "/augen.bmp"), dir_.filePath("augen.bmp"));
        if (!lines.isEmpty()) {
            write(QStringLiteral("tour.dat"), lines.join(QStringLiteral("\r\n")).toLatin1());
        }
        QDir::setCurrent(dir_.path());
    }
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile file(dir_.filePath(name));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(bytes);
        }
        return file.fileName();
    }
    [[nodiscard]] QString path() const { return dir_.path(); }
    // The tour's picture of the horopter with its finer files, under tour/.
    void addTourPicture() const {
        QDir(dir_.path()).mkdir(QStringLiteral("tour"));
        for (const char* name : {"horopter.bmp", "horopter@2x.bmp", "horopter@3x.bmp"}) {
            QFile::copy(QStringLiteral(DUOCULA_DATA_DIR "/tour/") + QLatin1String(name),
                        dir_.filePath(QStringLiteral("tour/") + QLatin1String(name)));
        }
    }

private:
    // Deletes the directory with its files when the test ends. A Windows declared after the
    // TourDir is destroyed before that.
    QTemporaryDir dir_;
};

// The main and tour windows as the application makes them, in its order.
struct Windows {
    explicit Windows(Dialogs& dialogs) {
        mainWindow = std::make_unique<MainWindow>();
        inside(*mainWindow).setDialogs(&dialogs);
        tourWindow = std::make_unique<TourWindow>(mainWindow->tour(), mainWindow->dialogs(),
                                                  mainWindow.get());
        mainWindow->setTourWindow(tourWindow.get());
    }
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;
    ~Windows() {
        tourWindow.reset();
        mainWindow.reset();
    }
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<TourWindow> tourWindow;
};

// A page line: title, one text line, no question, no picture, the action code.
QString plainPage(const QString& title, int code) {
    // plainPage("Eins", 1) gives Eins,"""Text von Eins""",0,0,1. Of the three quotes one belongs
    // to the field and a doubled one to the line inside it, so the blanks survive both splits. The
    // title is not quoted and must hold no blank or comma.
    return QStringLiteral("%1,\"\"\"Text von %1\"\"\",0,0,%2").arg(title).arg(code);
}

// The longest a turn of the page may take, whatever the tour file holds: half a second in an
// optimised build.
constexpr qint64 kPageTurnMs = kUserWaitMs / 4;

// Stands in for the main window and counts what the pages stage on it.
class CountingStage final : public TourStage {
public:
    void setHoropterOption(HoropterOption, bool) override { ++calls; }
    void runModeCommand(StageMode) override { ++calls; }
    void runDrawCommand(StageFigure) override { ++calls; }
    void setBarsVisible(bool) override { ++calls; }
    void endTour() override { ++calls; }
    void stageFreeGaze(std::optional<GazeStaging>) override { ++calls; }
    int calls = 0;
};

// The tour window on its own, staging on a counter, shown on its first page.
struct LoneTour {
    explicit LoneTour(Dialogs& dialogs) : window(stage, dialogs, nullptr) {
        window.show();
        stage.calls = 0;
    }
    CountingStage stage;
    TourWindow window;
};

} // namespace

class TourWindowTest : public QObject {
    Q_OBJECT

    ScriptedDialogs dialogs_;

    struct Place {
        QWidget* widget;
        QRect geometry;
    };
    // Where the tour window's parts stand as designed.
    static QList<Place> designedPlaces(const TourWindow& tourWindow) {
        return {{tourWindow.titleLabel, {16, 8, 441, 17}},
                {tourWindow.collapseButton, {464, 8, 23, 22}},
                {tourWindow.textScroller, {16, 40, 473, 161}},
                {tourWindow.answerBox, {16, 208, 249, 121}},
                {tourWindow.pictureLabel, {304, 200, 177, 97}},
                {tourWindow.previousButton, {304, 304, 33, 25}},
                {tourWindow.helpButton, {338, 304, 33, 25}},
                {tourWindow.cancelButton, {372, 304, 75, 25}},
                {tourWindow.nextButton, {448, 304, 35, 25}}};
    }

    static void start(Windows& w) {
        w.mainWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.mainWindow.get()));
        w.mainWindow->tour().start();
        waitForFullScreenSwitch(*w.mainWindow);
        QVERIFY(w.tourWindow->isVisible());
    }

private slots:
    void initTestCase() {
        // The cast holds because main() below creates a DuoculaApplication. Dialogs that go
        // through the application thus land in the same record as those of the windows.
        static_cast<DuoculaApplication*>(qApp)->setDialogs(&dialogs_);
        // A tour installed on this machine must not stand in for the missing ones here.
        isolateSettings();
    }
    // Qt Test calls this before each test and each data row, so the records of one run do not
    // count in the next.
    void init() { dialogs_.clear(); }

    void loadingAtStartUp_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("answerDialog");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("messages");
        const QStringList pages{"Tourdata", plainPage("A", 0), plainPage("B", 0)};
        QTest::newRow("tour.dat") << pages << false << 2 << QStringList{};
        QTest::newRow("missing, dialog cancelled") << QStringList{} << false << 0 << QStringList{};
        QTest::newRow("missing, dialog answered") << QStringList{} << true << 2 << QStringList{};
        QTest::newRow("header only") << QStringList{"Tourdata"} << false << 0 << QStringList{};
        QTest::newRow("wrong letter case") << QStringList{"TOURDATA", "x"} << false << 0
                                           << QStringList{"Error|No valid tour data!"};
        QTest::newRow("blank after the header") << QStringList{"Tourdata ", "x"} << false << 0
                                                << QStringList{"Error|No valid tour data!"};
    }
    void loadingAtStartUp() {
        QFETCH(QStringList, lines);
        QFETCH(bool, answerDialog);
        QFETCH(int, pages);
        QFETCH(QStringList, messages);
        TourDir dir(lines);
        if (answerDialog) {
            dialogs_.fileToOpen = dir.write(QStringLiteral("elsewhere.txt"),
                                            QByteArray("Tourdata\r\na,b,0,0,0\r\nc,d,0,0,0\r\n"));
        }
        Windows w(dialogs_);
        QCOMPARE(w.tourWindow->pageCount(), pages);
        QCOMPARE(dialogs_.messages, messages);
        QCOMPARE(dialogs_.askedToOpen, lines.isEmpty() ? 1 : 0);
        QVERIFY(dialogs_.errors.isEmpty());
        QVERIFY(!w.tourWindow->isVisible());
    }

    void anUnreadableFileIsReportedAndGivesNoTour() {
        TourDir dir({});
        dialogs_.fileToOpen = dir.path(); // a folder cannot be read as a file
        Windows w(dialogs_);
        QVERIFY(w.tourWindow->pageCount() == 0);
        QCOMPARE(dialogs_.errors.size(), 1);
    }

    void withoutPagesTheTourSaysSo() {
        TourDir dir({"Tourdata"});
        Windows w(dialogs_);
        findChildNamed<QToolButton>(*w.mainWindow, "tourButton")->click();
        QCOMPARE(dialogs_.messages, QStringList{"Error|Tour data missing!"});
        QVERIFY(!w.tourWindow->isVisible());
        QCOMPARE(inside(*w.mainWindow).fullScreen().active, false);
    }

    void startingAndEnding() {
        TourDir dir({"Tourdata", plainPage("Eins", 1), plainPage("Zwei", 7), plainPage("Drei", 0)});
        Windows w(dialogs_);
        start(w);
        QCOMPARE(inside(*w.mainWindow).fullScreen().active, true);
        QVERIFY(findChildNamed<QToolButton>(*w.mainWindow, "fullScreenButton")->isChecked());
        QVERIFY(!findChildNamed<QToolBar>(*w.mainWindow, "modeToolBar")->isVisible() &&
                !findChildNamed<QToolBar>(*w.mainWindow, "fileToolBar")->isVisible());
        QVERIFY(!w.mainWindow->statusBar()->isVisible());
        QCOMPARE(w.tourWindow->size(), QSize(496, 337));
        QCOMPARE(w.tourWindow->titleLabel->text(), QStringLiteral("Eins"));
        QVERIFY(w.tourWindow->textLabel->text().contains(QStringLiteral("Text von Eins")));
        QVERIFY(!w.tourWindow->previousButton->isEnabled());
        QVERIFY(w.tourWindow->nextButton->isEnabled());
        QVERIFY(w.tourWindow->answerBox->isHidden());
        // The page was staged: horopter mode with the fixation point.
        QCOMPARE(inside(*w.mainWindow).statusPanelText(1), QStringLiteral("Modus: Horopter"));
        QCOMPARE(inside(*w.mainWindow).scene().state, State::HoropterReady);
        QVERIFY(findChildNamed<QAction>(*w.mainWindow, "traceAction")->isChecked() &&
                !findChildNamed<QAction>(*w.mainWindow, "projectionAction")->isChecked());
        // The staged page is on the workspace, at the workspace's final size and zoom.
        QVERIFY(inside(*w.mainWindow).workspaceView()->showsScene());
        QCOMPARE(inside(*w.mainWindow).scene().picture(),
                 inside(*w.mainWindow).scene().background());
        const QImage staged = inside(*w.mainWindow).scene().picture();
        // Right after the start the page's mode takes the pointer: a press puts the object
        // point down.
        QTest::mousePress(inside(*w.mainWindow).workspaceView(), Qt::LeftButton, {},
                          QPoint(200, 100));
        QTest::mouseRelease(inside(*w.mainWindow).workspaceView(), Qt::LeftButton, {},
                            QPoint(200, 100));
        QVERIFY(inside(*w.mainWindow).scene().picture() != staged);

        // After ">>" the page's mode reacts to the pointer.
        QTest::mouseClick(w.tourWindow->nextButton, Qt::LeftButton);
        QCOMPARE(w.tourWindow->pageIndex, 1);
        QCOMPARE(inside(*w.mainWindow).scene().state, State::AutostereoReady);
        const QImage entered = inside(*w.mainWindow).scene().picture();
        QTest::mousePress(inside(*w.mainWindow).workspaceView(), Qt::LeftButton, {},
                          QPoint(200, 60));
        QTest::mouseRelease(inside(*w.mainWindow).workspaceView(), Qt::LeftButton, {},
                            QPoint(200, 60));
        QVERIFY(inside(*w.mainWindow).scene().picture() != entered);

        // The last page: ">>" off; code 0 shows a white workspace without a mode.
        QTest::mouseClick(w.tourWindow->nextButton, Qt::LeftButton);
        QVERIFY(!w.tourWindow->nextButton->isEnabled());
        QVERIFY(w.tourWindow->previousButton->isEnabled());
        QCOMPARE(inside(*w.mainWindow).scene().state, State::NoMode);
        QCOMPARE(inside(*w.mainWindow).statusPanelText(1), QStringLiteral("Modus: Keiner"));
        QCOMPARE(inside(*w.mainWindow)
                     .scene()
                     .picture()
                     .pixel(inside(*w.mainWindow).scene().width() / 2,
                            inside(*w.mainWindow).scene().height() - 100),
                 NamedColor::White);

        QTest::mouseClick(w.tourWindow->cancelButton, Qt::LeftButton);
        waitForFullScreenSwitch(*w.mainWindow);
        QVERIFY(!w.tourWindow->isVisible());
        QCOMPARE(inside(*w.mainWindow).fullScreen().active, false);
        QVERIFY(findChildNamed<QToolBar>(*w.mainWindow, "modeToolBar")->isVisible() &&
                findChildNamed<QToolBar>(*w.mainWindow, "fileToolBar")->isVisible());
        QVERIFY(w.mainWindow->statusBar()->isVisible());
        QVERIFY(w.mainWindow->menuBar()->isVisible());
    }

    // "Abbrechen" leaves the window as the tour found it: full screen only if it was full
    // screen before, and the horopter check marks the pages set put back.
    void theTourEndsWhereItBegan_data() {
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<bool>("marks"); // trace, projection and the bar all on, or all off
        QTest::newRow("in a window, marks off") << false << false;
        QTest::newRow("in a window, marks on") << false << true;
        QTest::newRow("full screen, marks off") << true << false;
        QTest::newRow("full screen, marks on") << true << true;
    }
    void theTourEndsWhereItBegan() {
        QFETCH(bool, fullScreen);
        QFETCH(bool, marks);
        // Code 1 sets the trace and clears the projection; code 7 changes the marks too.
        TourDir dir({"Tourdata", plainPage("Eins", 1), plainPage("Zwei", 7)});
        Windows w(dialogs_);
        w.mainWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.mainWindow.get()));
        const char* const names[] = {"traceAction", "projectionAction", "disparityBarAction"};
        for (const char* name : names) {
            findChildNamed<QAction>(*w.mainWindow, name)->setChecked(marks);
        }
        if (fullScreen) {
            w.mainWindow->toggleFullScreen();
            waitForFullScreenSwitch(*w.mainWindow);
            QCOMPARE(inside(*w.mainWindow).fullScreen().active, true);
        }
        start(w);
        QTest::mouseClick(w.tourWindow->nextButton, Qt::LeftButton);
        QTest::mouseClick(w.tourWindow->cancelButton, Qt::LeftButton);
        waitForFullScreenSwitch(*w.mainWindow);
        QVERIFY(!w.tourWindow->isVisible());
        QCOMPARE(inside(*w.mainWindow).fullScreen().active, fullScreen);
        QCOMPARE(findChildNamed<QToolButton>(*w.mainWindow, "fullScreenButton")->isChecked(),
                 fullScreen);
        for (const char* name : names) {
            QVERIFY2(findChildNamed<QAction>(*w.mainWindow, name)->isChecked() == marks, name);
        }
        QVERIFY(findChildNamed<QToolBar>(*w.mainWindow, "modeToolBar")->isVisible());
    }

    // The pages are staged in the look their texts describe: whatever the lecturer chose,
    // "Kontrastreich", "Anaglyphe" and "Freier Blick" are off while the tour runs (the
    // standard colours, the random-dot pictures side by side, the eye picture), and come
    // back when the tour ends, by "Abbrechen" or with the program. The settings are not
    // written meanwhile.
    void theTourShowsTheStandardLook_data() {
        QTest::addColumn<bool>("quit");
        QTest::newRow("cancelled") << false;
        QTest::newRow("program closed during the tour") << true;
    }
    void theTourShowsTheStandardLook() {
        QFETCH(bool, quit);
        // The tests after this one start from the defaults again.
        const auto forget = qScopeGuard([] { isolateSettings(); });
        TourDir dir({"Tourdata", plainPage("Eins", 1), plainPage("Zwei", 6)});
        const auto savedSettings = [] {
            QFile file(QSettings(QStringLiteral("Duocula"), QStringLiteral("Duocula")).fileName());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QByteArray saved;
        {
            Windows w(dialogs_);
            w.mainWindow->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.mainWindow.get()));
            auto* contrast = findChildNamed<QAction>(*w.mainWindow, "highContrastAction");
            auto* anaglyph = findChildNamed<QAction>(*w.mainWindow, "anaglyphAction");
            auto* freeGaze = findChildNamed<QAction>(*w.mainWindow, "freeGazeAction");
            contrast->trigger();
            anaglyph->trigger();
            freeGaze->trigger();
            saved = savedSettings();
            QVERIFY(!saved.isEmpty());
            const Scene& scene = inside(*w.mainWindow).scene();
            const auto lookIs = [&](bool chosen) {
                return contrast->isChecked() == chosen && anaglyph->isChecked() == chosen &&
                       freeGaze->isChecked() == chosen && scene.highContrast() == chosen &&
                       scene.stereoAids.anaglyph == chosen && scene.freeGaze().enabled() == chosen;
            };
            QVERIFY(lookIs(true));

            start(w);
            QVERIFY(lookIs(false));
            QTest::mouseClick(w.tourWindow->nextButton, Qt::LeftButton);
            QCOMPARE(scene.state, State::StereoReady);
            QVERIFY(!AnaglyphShown(scene));
            QVERIFY(lookIs(false));
            QCOMPARE(savedSettings(), saved);
            if (!quit) {
                QTest::mouseClick(w.tourWindow->cancelButton, Qt::LeftButton);
                waitForFullScreenSwitch(*w.mainWindow);
                QVERIFY(lookIs(true));
                QCOMPARE(savedSettings(), saved);
                return;
            }
        }
        QCOMPARE(savedSettings(), saved);
        MainWindow next;
        QVERIFY(findChildNamed<QAction>(next, "highContrastAction")->isChecked());
        QVERIFY(findChildNamed<QAction>(next, "anaglyphAction")->isChecked());
        QVERIFY(findChildNamed<QAction>(next, "freeGazeAction")->isChecked());
    }

    // The tour's random-dot pages are to be free-viewed. Viewed in parallel, the pair's
    // centres stand no farther apart on the screen than the eyes on the chosen scale; cross-
    // eyed, and after the tour, the pair is as designed.
    void theRandomDotPairSuitsTheWayItIsViewed_data() {
        QTest::addColumn<QString>("viewing");
        QTest::newRow("parallel") << "parallelViewingAction";
        QTest::newRow("crossed") << "crossedViewingAction";
    }
    void theRandomDotPairSuitsTheWayItIsViewed() {
        QFETCH(QString, viewing);
        const auto forget = qScopeGuard([] { isolateSettings(); });
        TourDir dir({"Tourdata", plainPage("Eins", 1), plainPage("Zwei", 6)});
        Windows w(dialogs_);
        findChildNamed<QAction>(*w.mainWindow, viewing.toLatin1().constData())->trigger();
        start(w);
        QTest::mouseClick(w.tourWindow->nextButton, Qt::LeftButton);
        const Scene& scene = inside(*w.mainWindow).scene();
        QCOMPARE(scene.state, State::StereoReady);
        const PhysicalScale& physical = inside(*w.mainWindow).settings().scale;
        const double onScreen = StereoPairSpacing(scene) * scene.scale() * physical.pixelPitchMm;
        if (viewing == QLatin1String("parallelViewingAction")) {
            QVERIFY2(onScreen <= physical.interocularMm ||
                         StereoPairSpacing(scene) == kNarrowestStereoPairSpacing,
                     qPrintable(QString::number(onScreen)));
            QVERIFY(StereoPairSpacing(scene) < kStereoPairSpacing);
            // Both pictures moved in: the same cells at the new places, white beside them.
            const int left = scene.width() / 2 - StereoPairSpacing(scene) / 2 - 100;
            const auto at = [&](double x, double y) {
                return scene.picture().pixel(static_cast<int>(std::lround(x * scene.scale())),
                                             static_cast<int>(std::lround(y * scene.scale())));
            };
            QCOMPARE(at(left - 0.5, 150.5), NamedColor::White);
            for (int x = 0; x < 200; x += 12) {
                for (int y = 0; y < 200; y += 12) {
                    QCOMPARE(at(left + x + 0.5, 50 + y + 0.5),
                             at(left + StereoPairSpacing(scene) + x + 0.5, 50 + y + 0.5));
                }
            }
        } else {
            QCOMPARE(StereoPairSpacing(scene), kStereoPairSpacing);
        }
        QTest::mouseClick(w.tourWindow->cancelButton, Qt::LeftButton);
        waitForFullScreenSwitch(*w.mainWindow);
        QCOMPARE(StereoPairSpacing(scene), kStereoPairSpacing);
    }

    // A deviation the lecturer chooses in the panel on a free-gaze page is the lecturer's:
    // used at once, remembered, and still used after the tour.
    void theDeviationChosenDuringTheTourStays() {
        const auto forget = qScopeGuard([] { isolateSettings(); });
        TourDir dir({"Tourdata", plainPage("Eins", 1), plainPage("Zwei", 8) + ",500,200"});
        Windows w(dialogs_);
        findChildNamed<QAction>(*w.mainWindow, "measurementsAction")->trigger();
        start(w);
        QTest::mouseClick(w.tourWindow->nextButton, Qt::LeftButton);
        const Scene& scene = inside(*w.mainWindow).scene();
        QCOMPARE(scene.freeGaze().heringHillebrand(), 0.2);
        auto* h = findChildNamed<QDoubleSpinBox>(*inside(*w.mainWindow).measurementPanel(),
                                                 "heringHillebrand");
        QTRY_VERIFY(h->isVisible());
        h->setValue(0.35);
        QCOMPARE(scene.freeGaze().heringHillebrand(), 0.35);
        QTest::mouseClick(w.tourWindow->cancelButton, Qt::LeftButton);
        waitForFullScreenSwitch(*w.mainWindow);
        QCOMPARE(scene.freeGaze().heringHillebrand(), 0.35);
        QCOMPARE(inside(*w.mainWindow).settings().heringHillebrand, 0.35);
        QCOMPARE(UserSettings::load().heringHillebrand, 0.35);
    }

    // Where even the narrowest pair stands farther apart on the screen than the eyes (a
    // projector's large pixels), parallel viewing cannot fuse it: the page and the panel say
    // so and suggest crossed viewing. On a desk screen the pair moves in and nothing is said.
    void parallelViewingThatCannotWorkIsNamed_data() {
        QTest::addColumn<double>("pitchMm");
        QTest::addColumn<bool>("possible");
        QTest::newRow("5 mm pixels") << 5.0 << false;
        QTest::newRow("2.3 mm pixels") << 2.3 << false;
        QTest::newRow("0.5 mm pixels") << 0.5 << false;
        QTest::newRow("a desk screen's 0.26 mm") << 0.26 << true;
    }
    void parallelViewingThatCannotWorkIsNamed() {
        QFETCH(double, pitchMm);
        QFETCH(bool, possible);
        const auto forget = qScopeGuard([] { isolateSettings(); });
        {
            QSettings settings(QStringLiteral("Duocula"), QStringLiteral("Duocula"));
            settings.setValue(QStringLiteral("scale/preset"), QStringLiteral("custom"));
            settings.setValue(QStringLiteral("scale/pixelPitchMm"), pitchMm);
            settings.setValue(QStringLiteral("view/pairViewing"), QStringLiteral("parallel"));
            settings.setValue(QStringLiteral("view/measurements"), true);
        }
        TourDir dir({"Tourdata", plainPage("Eins", 1), plainPage("Zwei", 6), plainPage("Drei", 6)});
        Windows w(dialogs_);
        QCOMPARE(inside(*w.mainWindow).settings().scale.pixelPitchMm, pitchMm);
        start(w);
        const QString note = QStringLiteral("Schauen Sie im Kreuzblick");
        QVERIFY(!w.tourWindow->textLabel->text().contains(note));
        QTest::mouseClick(w.tourWindow->nextButton, Qt::LeftButton);
        const Scene& scene = inside(*w.mainWindow).scene();
        QCOMPARE(scene.state, State::StereoReady);
        QCOMPARE(w.tourWindow->textLabel->text().contains(note), !possible);
        const double eyesPx = inside(*w.mainWindow).settings().scale.interocularMm / pitchMm;
        const double pairPx = StereoPairSpacing(scene) * scene.scale();
        if (possible) {
            QVERIFY2(pairPx <= eyesPx + 1e-6, qPrintable(QString::number(pairPx)));
        } else {
            QCOMPARE(StereoPairSpacing(scene), kNarrowestStereoPairSpacing);
        }
        const MeasurementPanel* panel = inside(*w.mainWindow).measurementPanel();
        QTRY_COMPARE(panel->valueText(QStringLiteral("viewing")),
                     possible
                         ? QStringLiteral("Parallelblick")
                         : QStringLiteral("Parallelblick: so nicht möglich, Kreuzblick wählen"));
        // The next page says it again, and a page without the pair does not.
        QTest::mouseClick(w.tourWindow->nextButton, Qt::LeftButton);
        QCOMPARE(w.tourWindow->textLabel->text().contains(note), !possible);
        QTest::mouseClick(w.tourWindow->previousButton, Qt::LeftButton);
        QTest::mouseClick(w.tourWindow->previousButton, Qt::LeftButton);
        QVERIFY(!w.tourWindow->textLabel->text().contains(note));
        QTest::mouseClick(w.tourWindow->cancelButton, Qt::LeftButton);
        waitForFullScreenSwitch(*w.mainWindow);
    }

    // A free-gaze page draws its scene in the free gaze with F and H from its fields; the
    // pages around it, and the end of the tour, have the lecturer's way of working, F and H.
    void freeGazePagesStageTheirScene() {
        TourDir dir({"Tourdata", plainPage("Eins", 1), plainPage("Zwei", 8) + ",1500,200",
                     plainPage("Drei", 3)});
        Windows w(dialogs_);
        const Scene& scene = inside(*w.mainWindow).scene();
        const QPointF fixation = scene.freeGaze().fixationMm();
        const double deviation = scene.freeGaze().heringHillebrand();
        start(w);
        QVERIFY(!scene.freeGaze().enabled());
        QTest::mouseClick(w.tourWindow->nextButton, Qt::LeftButton);
        QVERIFY(&EyeModelOf(scene) == &TurningEyes());
        QCOMPARE(scene.state, State::HoropterReady);
        QCOMPARE(scene.freeGaze().fixationMm(), QPointF(0.0, 1500.0));
        QCOMPARE(scene.freeGaze().heringHillebrand(), 0.2);
        QVERIFY(FreeGazeLayoutOf(scene).has_value());
        QTest::mouseClick(w.tourWindow->nextButton, Qt::LeftButton);
        QVERIFY(!scene.freeGaze().enabled());
        QCOMPARE(scene.freeGaze().fixationMm(), fixation);
        QTest::mouseClick(w.tourWindow->previousButton, Qt::LeftButton);
        QVERIFY(&EyeModelOf(scene) == &TurningEyes());
        QTest::mouseClick(w.tourWindow->cancelButton, Qt::LeftButton);
        waitForFullScreenSwitch(*w.mainWindow);
        QCOMPARE(scene.freeGaze().enabled(), inside(*w.mainWindow).settings().freeGaze);
        QCOMPARE(scene.freeGaze().fixationMm(), fixation);
        QCOMPARE(scene.freeGaze().heringHillebrand(), deviation);
    }

    // "?" explains the tour's buttons and its window in a message over the tour window; the
    // page, its answer and its scene stay as they were.
    void theHelpButtonExplainsTheTour() {
        TourDir dir({"Tourdata", plainPage("Vorher", 1),
                     "Frage,x,1,\"Welche?\",2,\"Eine\",\"Andere\",1,0,4"});
        Windows w(dialogs_);
        start(w);
        QTest::mouseClick(w.tourWindow->nextButton, Qt::LeftButton);
        w.tourWindow->chooseAnswer(0);
        const QImage staged = inside(*w.mainWindow).scene().picture();
        QTest::mouseClick(w.tourWindow->helpButton, Qt::LeftButton);
        QCOMPARE(dialogs_.messages.size(), 1);
        QCOMPARE(dialogs_.messageParents, QList<QWidget*>{w.tourWindow.get()});
        QCOMPARE(dialogs_.messages[0].section(QLatin1Char('|'), 0, 0),
                 QStringLiteral("Hilfe zur Tour"));
        const QString help = dialogs_.messages[0].section(QLatin1Char('|'), 1);
        for (const char* said : {"»>>«", "»<<«", "»Abbrechen« (Alt+A)", "richtige Antwort",
                                 "Bild ab", "Bild auf", "Pfeil rechts", "Pfeil links", "Leertaste",
                                 "Pfeil", "zusammen", "Titelzeile", "verschieben"}) {
            QVERIFY2(help.contains(QString::fromUtf8(said)), said);
        }
        QCOMPARE(w.tourWindow->pageIndex, 1);
        QCOMPARE(w.tourWindow->chosenAnswer(), 0);
        QCOMPARE(inside(*w.mainWindow).scene().picture(), staged);
        QVERIFY(w.tourWindow->isVisible());
    }

    void aOnePageTourHasNoWayOnOrBack() {
        TourDir dir({"Tourdata", plainPage("Nur", 0)});
        Windows w(dialogs_);
        start(w);
        QVERIFY(!w.tourWindow->previousButton->isEnabled());
        QVERIFY(!w.tourWindow->nextButton->isEnabled());
    }

    // ">>" checks the answer in the tour window itself: a wrong one or none keeps the page,
    // its scene and the selection; a right one is confirmed first, and the next ">>" goes on.
    void questionsMustBeAnsweredRight() {
        TourDir dir({"Tourdata", plainPage("Vorher", 1),
                     "Frage,x,1,\"Welche?\",4,\"&Erste\",\"Zweite\",\"Dritte\",\"Vierte\",2,0,4",
                     plainPage("Danach", 0)});
        Windows w(dialogs_);
        start(w);
        QTest::mouseClick(w.tourWindow->nextButton, Qt::LeftButton);
        QCOMPARE(w.tourWindow->pageIndex, 1);
        QVERIFY(!w.tourWindow->answerBox->isHidden());
        QCOMPARE(w.tourWindow->answerBox->title(), QStringLiteral("Welche?"));
        QCOMPARE(w.tourWindow->answers(), (QStringList{"&Erste", "Zweite", "Dritte", "Vierte"}));
        QCOMPARE(w.tourWindow->chosenAnswer(), -1);
        const auto* scroller = w.tourWindow->answerBox->findChild<QScrollArea*>();
        QVERIFY(scroller == nullptr || scroller->isHidden()); // four answers fit
        const QImage staged = inside(*w.mainWindow).scene().picture();

        for (const int choice : {-1, 1, 2}) {
            w.tourWindow->chooseAnswer(choice);
            QTest::mouseClick(w.tourWindow->nextButton, Qt::LeftButton);
            QCOMPARE(w.tourWindow->feedbackTitleLabel->text(),
                     choice == 2 ? QStringLiteral("Richtig!")
                                 : QStringLiteral("Nochmal versuchen!"));
            QCOMPARE(w.tourWindow->pageIndex, 1);
            QCOMPARE(w.tourWindow->chosenAnswer(), choice);
            QCOMPARE(inside(*w.mainWindow).scene().picture(), staged);
        }
        QTest::mouseClick(w.tourWindow->nextButton, Qt::LeftButton);
        QCOMPARE(w.tourWindow->pageIndex, 2);
        QVERIFY(dialogs_.messages.isEmpty());
        QVERIFY(w.tourWindow->feedbackLabel->isHidden() && !w.tourWindow->textLabel->isHidden());

        // Back on the question page the selection is gone and the page is staged again.
        inside(*w.mainWindow).scene().state = State::NoMode;
        QTest::mouseClick(w.tourWindow->previousButton, Qt::LeftButton);
        QCOMPARE(w.tourWindow->pageIndex, 1);
        QCOMPARE(w.tourWindow->chosenAnswer(), -1);
        QCOMPARE(inside(*w.mainWindow).scene().state, State::HoropterReady);
        QVERIFY(findChildNamed<QAction>(*w.mainWindow, "projectionAction")->isChecked() &&
                findChildNamed<QAction>(*w.mainWindow, "disparityBarAction")->isChecked());
        QVERIFY(!findChildNamed<QAction>(*w.mainWindow, "traceAction")->isChecked());
    }

    // What the window says to an answer, in place of the page's text and in its size, at the
    // designed scale and grown for a lecture hall: the tour file's explanation of the chosen
    // answer where it has one, the program's own words where not. Choosing another answer
    // brings the text back.
    void theAnswerIsAnsweredInTheWindow_data() {
        QTest::addColumn<QString>("explained"); // what follows the page's action code
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("then"); // the page the next ">>" shows
        const QString wrong = QStringLiteral("Das ist leider die falsche Antwort :(");
        const QString right = QStringLiteral("Das ist die richtige Antwort. »>>« geht weiter.");
        const QString all = QStringLiteral(",E,\"Zu nah: F steht weiter weg.\",,\"Ja, 2 m.\"");
        QTest::newRow("wrong, explained") << all << 0 << "Nochmal versuchen!"
                                          << "Zu nah: F steht weiter weg." << 1;
        QTest::newRow("wrong, its explanation empty")
            << all << 1 << "Nochmal versuchen!" << wrong << 1;
        QTest::newRow("wrong, explanations left out at the end")
            << ",E,\"Zu nah.\"" << 1 << "Nochmal versuchen!" << wrong << 1;
        QTest::newRow("wrong, a tour without explanations")
            << "" << 0 << "Nochmal versuchen!" << wrong << 1;
        QTest::newRow("none chosen") << all << -1 << "Nochmal versuchen!" << wrong << 1;
        QTest::newRow("right, explained") << all << 2 << "Richtig!"
                                          << "Ja, 2 m." << 2;
        QTest::newRow("right, a tour without explanations") << "" << 2 << "Richtig!" << right << 2;
    }
    void theAnswerIsAnsweredInTheWindow() {
        QFETCH(QString, explained);
        QFETCH(int, choice);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(int, then);
        TourDir dir(
            {"Tourdata", plainPage("Vorher", 0),
             "Frage,\"\"\"Wo liegt F?\"\"\",1,\"Wie weit?\",3,\"1 m\",\"3 m\",\"2 m\",2,0,0" +
                 explained,
             plainPage("Danach", 0)});
        LoneTour tour(dialogs_);
        TourWindow& tourWindow = tour.window;
        for (const double scale : {1.0, 2.5}) {
            tourWindow.setScale(scale);
            tourWindow.pageIndex = 1;
            tourWindow.showPage();
            tourWindow.chooseAnswer(choice);
            QTest::mouseClick(tourWindow.nextButton, Qt::LeftButton);
            QCOMPARE(tourWindow.pageIndex, 1);
            QVERIFY(dialogs_.messages.isEmpty());
            QTRY_VERIFY(tourWindow.feedbackLabel->isVisible());
            QVERIFY(tourWindow.textLabel->isHidden());
            QCOMPARE(tourWindow.feedbackTitleLabel->text(), title);
            QCOMPARE(tourWindow.feedbackLabel->text(), text);
            const int textPixels = tourWindow.textLabel->font().pixelSize();
            QCOMPARE(textPixels, static_cast<int>(std::lround(11 * scale)));
            QCOMPARE(tourWindow.feedbackLabel->font().pixelSize(), textPixels);
            QCOMPARE(tourWindow.feedbackTitleLabel->font().pixelSize(), textPixels);
            QVERIFY(tourWindow.feedbackTitleLabel->font().bold());
            // Wholly on the window, above the answers it speaks of.
            const QRect shown(tourWindow.feedbackLabel->mapTo(&tourWindow, QPoint(0, 0)),
                              tourWindow.feedbackLabel->size());
            QVERIFY(tourWindow.rect().contains(shown));
            QVERIFY(tourWindow.feedbackLabel->height() >=
                    tourWindow.feedbackLabel->heightForWidth(tourWindow.feedbackLabel->width()));
            QVERIFY(shown.bottom() < tourWindow.answerBox->y());

            QTest::mouseClick(tourWindow.nextButton, Qt::LeftButton);
            QCOMPARE(tourWindow.pageIndex, then);
        }

        // Another choice takes the feedback away and the page's text is back.
        tourWindow.pageIndex = 1;
        tourWindow.showPage();
        tourWindow.chooseAnswer(0);
        QTest::mouseClick(tourWindow.nextButton, Qt::LeftButton);
        QVERIFY(!tourWindow.feedbackLabel->isHidden());
        tourWindow.chooseAnswer(1);
        QVERIFY(tourWindow.feedbackLabel->isHidden() && tourWindow.feedbackTitleLabel->isHidden());
        QVERIFY(!tourWindow.textLabel->isHidden());
        QVERIFY(tourWindow.textLabel->text().contains(QStringLiteral("Wo liegt F?")));
    }

    // A text longer than its box scrolls, with its bar shown and reaching the last line; a
    // text that fits shows no bar. A new page starts at its top.
    void aLongTextScrolls() {
        const QStringList many(40, QStringLiteral("\"\"Eine Zeile\"\""));
        TourDir dir({"Tourdata",
                     QStringLiteral("Lang,\"%1\",0,0,0").arg(many.join(QLatin1Char(','))),
                     plainPage("Kurz", 0)});
        LoneTour tour(dialogs_);
        TourWindow& tourWindow = tour.window;
        const QScrollBar* bar = tourWindow.textScroller->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible());
        QVERIFY(bar->maximum() + tourWindow.textScroller->viewport()->height() >=
                tourWindow.textLabel->heightForWidth(tourWindow.textLabel->width()));
        QVERIFY(
            tourWindow.rect().contains(QRect(bar->mapTo(&tourWindow, QPoint(0, 0)), bar->size())));
        tourWindow.textScroller->verticalScrollBar()->setValue(bar->maximum());
        QTest::mouseClick(tourWindow.nextButton, Qt::LeftButton);
        QTRY_VERIFY(!bar->isVisible());
        QTest::mouseClick(tourWindow.previousButton, Qt::LeftButton);
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(bar->value(), 0);
    }

    // The keys of a presenter's remote and the keyboard turn pages as ">>" and "<<" do,
    // whichever of the tour's buttons or answers has the focus, or the workspace; on a
    // question page the forward keys check the chosen answer. None of them ends the tour.
    void presenterKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("question");
        QTest::addColumn<int>("choice"); // -1 none, 0 a wrong answer, 1 the right one
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("page");       // after one press
        QTest::addColumn<QString>("answer"); // the feedback's title then; empty for none
        QTest::addColumn<int>("again");      // the page after a second press
        const QString retry = QStringLiteral("Nochmal versuchen!");
        const QString right = QStringLiteral("Richtig!");
        // Plain pages, from the buttons that Space or the arrows would otherwise press or
        // leave, and from the workspace.
        QTest::newRow("Space on Abbrechen")
            << int(Qt::Key_Space) << false << -1 << "cancelButton" << 2 << "" << 2;
        QTest::newRow("Space on <<")
            << int(Qt::Key_Space) << false << -1 << "previousButton" << 2 << "" << 2;
        QTest::newRow("PageDown on ?")
            << int(Qt::Key_PageDown) << false << -1 << "helpButton" << 2 << "" << 2;
        QTest::newRow("Right on the workspace")
            << int(Qt::Key_Right) << false << -1 << "workspace" << 2 << "" << 2;
        QTest::newRow("PageUp on >>")
            << int(Qt::Key_PageUp) << false << -1 << "nextButton" << 0 << "" << 0;
        QTest::newRow("Left on Abbrechen")
            << int(Qt::Key_Left) << false << -1 << "cancelButton" << 0 << "" << 0;
        QTest::newRow("Left on the workspace")
            << int(Qt::Key_Left) << false << -1 << "workspace" << 0 << "" << 0;
        // A question page: forward checks the answer, back goes back whatever was chosen.
        QTest::newRow("question, none, Space on Abbrechen")
            << int(Qt::Key_Space) << true << -1 << "cancelButton" << 1 << retry << 1;
        QTest::newRow("question, wrong, Right on the answer")
            << int(Qt::Key_Right) << true << 0 << "answer" << 1 << retry << 1;
        QTest::newRow("question, wrong, Space on the answer")
            << int(Qt::Key_Space) << true << 0 << "answer" << 1 << retry << 1;
        QTest::newRow("question, wrong, PageDown on the workspace")
            << int(Qt::Key_PageDown) << true << 0 << "workspace" << 1 << retry << 1;
        QTest::newRow("question, right, PageDown on the answer")
            << int(Qt::Key_PageDown) << true << 1 << "answer" << 1 << right << 2;
        QTest::newRow("question, right, Space on Abbrechen")
            << int(Qt::Key_Space) << true << 1 << "cancelButton" << 1 << right << 2;
        QTest::newRow("question, right, Right on the workspace")
            << int(Qt::Key_Right) << true << 1 << "workspace" << 1 << right << 2;
        QTest::newRow("question, wrong, Left on the answer")
            << int(Qt::Key_Left) << true << 0 << "answer" << 0 << "" << 0;
        QTest::newRow("question, none, PageUp on the workspace")
            << int(Qt::Key_PageUp) << true << -1 << "workspace" << 0 << "" << 0;
    }
    void presenterKeys() {
        QFETCH(int, key);
        QFETCH(bool, question);
        QFETCH(int, choice);
        QFETCH(QString, focus);
        QFETCH(int, page);
        QFETCH(QString, answer);
        QFETCH(int, again);
        TourDir dir({"Tourdata", plainPage("Eins", 1),
                     question
                         ? QStringLiteral("Frage,x,1,\"Welche?\",2,\"Falsch\",\"Richtig\",1,0,1")
                         : plainPage("Zwei", 1),
                     plainPage("Drei", 1)});
        Windows w(dialogs_);
        start(w);
        QTest::mouseClick(w.tourWindow->nextButton, Qt::LeftButton);
        QCOMPARE(w.tourWindow->pageIndex, 1);
        w.tourWindow->chooseAnswer(choice);

        QWidget* target = nullptr;
        if (focus == QLatin1String("workspace")) {
            target = inside(*w.mainWindow).workspaceView();
        } else if (focus == QLatin1String("answer")) {
            target =
                w.tourWindow->answerBox->findChildren<QRadioButton*>().value(std::max(choice, 0));
        } else {
            target = w.tourWindow->findChild<QPushButton*>(focus);
        }
        QVERIFY(target != nullptr);
        target->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), target->window());
        target->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), target);

        const auto pressed = [&](int expectedPage, const QString& feedback) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            QCOMPARE(w.tourWindow->pageIndex, expectedPage);
            QVERIFY(w.tourWindow->isVisible());
            QVERIFY(inside(*w.mainWindow).fullScreen().active);
            QCOMPARE(w.tourWindow->feedbackTitleLabel->isHidden(), feedback.isEmpty());
            QCOMPARE(w.tourWindow->feedbackTitleLabel->text(), feedback);
        };
        pressed(page, answer);
        if (page == 1) {
            // The selection is the one chosen: Right and Space on an answer did not change it.
            QCOMPARE(w.tourWindow->chosenAnswer(), choice);
            pressed(again, again == 1 ? answer : QString());
        }
        QVERIFY(dialogs_.messages.isEmpty());
    }

    // Up and Down still move between the answers; a key held down turns one page; only
    // "Abbrechen"'s own key, Alt and its underlined letter, ends the tour.
    void otherKeysKeepTheirWork() {
        TourDir dir({"Tourdata", QStringLiteral("Frage,x,1,\"Welche?\",3,a,b,c,2,0,1"),
                     plainPage("Zwei", 1), plainPage("Drei", 1)});
        Windows w(dialogs_);
        start(w);
        w.tourWindow->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w.tourWindow.get());
        w.tourWindow->chooseAnswer(0);
        QWidget* first = w.tourWindow->answerBox->findChildren<QRadioButton*>().value(0);
        first->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), first);
        QTest::keyClick(first, Qt::Key_Down);
        QCOMPARE(w.tourWindow->chosenAnswer(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(w.tourWindow->chosenAnswer(), 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(w.tourWindow->pageIndex, 1);

        QKeyEvent held(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(w.tourWindow->nextButton, &held);
        QCOMPARE(w.tourWindow->pageIndex, 1);

        QCOMPARE(w.tourWindow->cancelButton->text(), QStringLiteral("&Abbrechen"));
        QTest::keyClick(w.tourWindow.get(), Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(!w.tourWindow->isVisible());
        waitForFullScreenSwitch(*w.mainWindow);
        QCOMPARE(inside(*w.mainWindow).fullScreen().active, false);

        // The same key with the figure's window active, as after a click on the workspace.
        start(w);
        w.mainWindow->activateWindow();
        inside(*w.mainWindow).workspaceView()->setFocus();
        QTRY_VERIFY(w.mainWindow->isActiveWindow());
        QTest::keyClick(inside(*w.mainWindow).workspaceView(), Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(!w.tourWindow->isVisible());
        waitForFullScreenSwitch(*w.mainWindow);
    }

    void ampersandsMarkAccelerators() {
        // A single & underlines the character after it, and a doubled one gives one real &. That
        // is escaped for HTML like the angle brackets, so a tag in a page is shown as text and
        // does not format anything.
        QCOMPARE(acceleratorHtml(QStringLiteral("&Weiter && fertig <b>")),
                 QStringLiteral("<u>W</u>eiter &amp; fertig &lt;b&gt;"));
        // At the end there is no character to underline, so the & simply drops out.
        QCOMPARE(acceleratorHtml(QStringLiteral("Ende&")), QStringLiteral("Ende"));
    }

    void endingOnAPageAndStartingAgainStagesItAnew() {
        QStringList lines{"Tourdata"};
        for (int i = 0; i < 7; ++i) {
            lines << plainPage(QStringLiteral("Seite%1").arg(i), i == 5 ? 6 : 0);
        }
        TourDir dir(lines);
        Windows w(dialogs_);
        start(w);
        for (int i = 0; i < 5; ++i) {
            QTest::mouseClick(w.tourWindow->nextButton, Qt::LeftButton);
        }
        QCOMPARE(w.tourWindow->titleLabel->text(), QStringLiteral("Seite5"));
        w.tourWindow->cancelTour();
        enterHoropterMode(*w.mainWindow); // the user goes on working
        inside(*w.mainWindow).scene().Clock = [] { return std::int64_t{99}; };
        start(w);
        QCOMPARE(w.tourWindow->pageIndex, 5);
        QCOMPARE(w.tourWindow->titleLabel->text(), QStringLiteral("Seite5"));
        QCOMPARE(inside(*w.mainWindow).statusPanelText(1), QStringLiteral("Modus: Stereogramm"));
        // The page resumed on takes the pointer before any page is turned: the patch follows
        // a drag.
        QCOMPARE(inside(*w.mainWindow).scene().state, State::StereoReady);
        const QImage staged = inside(*w.mainWindow).scene().picture();
        WorkspaceView* workspace = inside(*w.mainWindow).workspaceView();
        const QPoint from =
            workspace->toWidget(QPoint(inside(*w.mainWindow).scene().width() / 2 - 150, 150));
        const QPoint to =
            workspace->toWidget(QPoint(inside(*w.mainWindow).scene().width() / 2 - 110, 150));
        QTest::mousePress(workspace, Qt::LeftButton, {}, from);
        QCOMPARE(inside(*w.mainWindow).scene().state, State::StereoDragging);
        QMouseEvent move(QEvent::MouseMove, to, workspace->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(workspace, &move);
        QTest::mouseRelease(workspace, Qt::LeftButton, {}, to);
        QCOMPARE(inside(*w.mainWindow).scene().state, State::StereoReady);
        QVERIFY(inside(*w.mainWindow).scene().picture() != staged);
    }

    // A page in the middle that cannot be read, or asks a question without answers: its
    // error comes up the first time it is reached and never again, nothing of it is staged,
    // ">>" goes on without an answer and "<<" goes back over it, and the counter follows.
    void noPageHoldsTheTour_data() {
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("error"); // the start of the error; empty for none
        QTest::newRow("correct answer no number")
            << "Kaputt,x,1,F,2,a,b,zwei,0,0"
            << "Duocula|Tour page 2, field 8 (correct answer): 'zwei' is not";
        QTest::newRow("correct answer -1")
            << "Kaputt,x,1,F,2,a,b,-1,0,0"
            << "Duocula|Tour page 2, field 8 (correct answer): -1 does not name";
        QTest::newRow("action code no number")
            << "Kaputt,x,0,0,drei"
            << "Duocula|Tour page 2, field 5 (action code): 'drei' is not";
        QTest::newRow("a picture that cannot be read after a question")
            << "Kaputt,x,1,F,2,a,b,1,1,kaputt.jpg,0"
            << "Duocula|kaputt.jpg: ";
        QTest::newRow("a picture that is a folder") << "Kaputt,x,0,1,ordner.bmp,0"
                                                    << "Duocula|Cannot open file ";
        QTest::newRow("a picture that is a FIFO") << "Kaputt,x,0,1,fifo.jpg,0"
                                                  << "Duocula|Cannot open file ";
        QTest::newRow("a question without answers") << "Kaputt,x,1,F,0,0,0,0"
                                                    << "";
    }
    void noPageHoldsTheTour() {
        QFETCH(QString, middle);
        QFETCH(QString, error);
        TourDir dir({"Tourdata", plainPage("Vorher", 1), middle, plainPage("Danach", 0)});
        dir.write(QStringLiteral("kaputt.jpg"), QByteArray("no picture at all"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ordner.bmp")));
        QVERIFY(::mkfifo(QFile::encodeName(dir.path() + QStringLiteral("/fifo.jpg")).constData(),
                         0600) == 0);
        Windows w(dialogs_);
        start(w);
        const QStringList errors = error.isEmpty() ? QStringList{} : QStringList{error};
        const auto errorsShown = [&] {
            QStringList starts;
            for (const QString& shown : dialogs_.errors) {
                starts << shown.left(error.size());
            }
            return starts;
        };

        // A direct click, with no event loop around it: the page's error must stop at the
        // button's handler instead of unwinding through Qt's signal delivery.
        try {
            w.tourWindow->nextButton->click();
        } catch (...) {
            QFAIL("the page's error left the handler through Qt's signal delivery");
        }
        QCOMPARE(w.tourWindow->pageNumberLabel->text(), QStringLiteral("Seite 2 von 3"));
        QCOMPARE(w.tourWindow->titleLabel->text(), QStringLiteral("Kaputt")); // what was read stays
        QCOMPARE(errorsShown(), errors);
        if (!error.isEmpty()) {
            // Over a window the user works in, not at a corner of the screen.
            QVERIFY(dialogs_.errorParents.constFirst() != nullptr);
            QVERIFY(dialogs_.errorParents.constFirst()->isVisible());
            // The action did not run: the first page's mode is still on.
            QCOMPARE(inside(*w.mainWindow).statusPanelText(1), QStringLiteral("Modus: Horopter"));
            QVERIFY(w.tourWindow->answers().isEmpty() && w.tourWindow->answerBox->isHidden());
        }
        QVERIFY(w.tourWindow->previousButton->isEnabled() && w.tourWindow->nextButton->isEnabled());

        QTest::mouseClick(w.tourWindow->nextButton, Qt::LeftButton);
        QCOMPARE(w.tourWindow->pageNumberLabel->text(), QStringLiteral("Seite 3 von 3"));
        QCOMPARE(w.tourWindow->titleLabel->text(), QStringLiteral("Danach"));
        QTest::mouseClick(w.tourWindow->previousButton, Qt::LeftButton);
        QCOMPARE(w.tourWindow->pageNumberLabel->text(), QStringLiteral("Seite 2 von 3"));
        QTest::mouseClick(w.tourWindow->previousButton, Qt::LeftButton);
        QCOMPARE(w.tourWindow->pageNumberLabel->text(), QStringLiteral("Seite 1 von 3"));
        QCOMPARE(w.tourWindow->titleLabel->text(), QStringLiteral("Vorher"));
        QCOMPARE(errorsShown(), errors);
        QVERIFY2(dialogs_.messages.isEmpty(),
                 qPrintable(dialogs_.messages.join(QLatin1Char('\n'))));
    }

    // Fields the tour cannot use are refused with the page and the field named, before the
    // page stages anything; the tour goes on past the page.
    void refusedFields_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("error");
        const auto longer = [](qsizetype length) { return QString(length, QLatin1Char('w')); };
        QTest::newRow("action code 2147483647")
            << plainPage("Kaputt", 2147483647)
            << "Tour page 2, field 5 (action code): 2147483647 is not an action code (0 to 9).";
        QTest::newRow("action code -1")
            << plainPage("Kaputt", -1)
            << "Tour page 2, field 5 (action code): -1 is not an action code (0 to 9).";
        QTest::newRow("action code 10, one past the last")
            << plainPage("Kaputt", 10)
            << "Tour page 2, field 5 (action code): 10 is not an action code (0 to 9).";
        // The free-gaze codes take F's distance in millimetres and H in thousandths.
        QTest::newRow("free gaze without its distance")
            << plainPage("Kaputt", 8)
            << "Tour page 2, field 6 (fixation distance): the field is missing.";
        QTest::newRow("free gaze, F nearer than 10 cm")
            << plainPage("Kaputt", 8) + ",99,100"
            << "Tour page 2, field 6 (fixation distance): 99 mm is no fixation distance (100 to "
               "3000 mm).";
        QTest::newRow("free gaze, F beyond 3 m")
            << plainPage("Kaputt", 9) + ",3001,100"
            << "Tour page 2, field 6 (fixation distance): 3001 mm is no fixation distance (100 "
               "to 3000 mm).";
        QTest::newRow("free gaze without H")
            << plainPage("Kaputt", 9) + ",400"
            << "Tour page 2, field 7 (Hering-Hillebrand deviation): the field is missing.";
        QTest::newRow("free gaze, H negative")
            << plainPage("Kaputt", 8) + ",400,-1"
            << "Tour page 2, field 7 (Hering-Hillebrand deviation): -1 is no deviation (0 to 500 "
               "thousandths).";
        QTest::newRow("free gaze, H 0.501")
            << plainPage("Kaputt", 8) + ",400,501"
            << "Tour page 2, field 7 (Hering-Hillebrand deviation): 501 is no deviation (0 to 500 "
               "thousandths).";
        QTest::newRow("correct answer one past the last")
            << "Kaputt,x,1,F,2,a,b,2,0,0"
            << "Tour page 2, field 8 (correct answer): 2 does not name an answer: the question "
               "has 2, counted from 0.";
        QTest::newRow("correct answer -1")
            << "Kaputt,x,1,F,2,a,b,-1,1,bild.bmp,0"
            << "Tour page 2, field 8 (correct answer): -1 does not name an answer: the question "
               "has 2, counted from 0.";
        QTest::newRow("correct answer 2147483647")
            << "Kaputt,x,1,F,1,a,2147483647,0,0"
            << "Tour page 2, field 7 (correct answer): 2147483647 does not name an answer: the "
               "question has 1, counted from 0.";
        QTest::newRow("negative answer count")
            << "Kaputt,x,1,F,-3,0,0,0"
            << "Tour page 2, field 5 (answer count): -3 is not a number of answers.";
        QTest::newRow("title")
            << longer(201) + ",x,0,0,0"
            << "Tour page 2, field 1 (title): 201 characters are more than the field may have "
               "(200).";
        QTest::newRow("text")
            << "T,\"" + longer(4001) + "\",0,0,0"
            << "Tour page 2, field 2 (text): 4001 characters are more than the field may have "
               "(4000).";
        QTest::newRow("question")
            << "T,x,1," + longer(201) + ",1,a,0,0,0"
            << "Tour page 2, field 4 (question): 201 characters are more than the field may have "
               "(200).";
        QTest::newRow("answer")
            << "T,x,1,F,2,a," + longer(201) + ",0,0,0"
            << "Tour page 2, field 7 (answer): 201 characters are more than the field may have "
               "(200).";
        QTest::newRow("picture file")
            << "T,x,0,1," + longer(1025) + ",0"
            << "Tour page 2, field 5 (picture file): 1025 characters are more than the field "
               "may have (1024).";
        QTest::newRow("number")
            << "T,x,0,0," + QString(33, QLatin1Char('0'))
            << "Tour page 2, field 5 (action code): 33 characters are more than the field may "
               "have (32).";
    }
    void refusedFields() {
        QFETCH(QString, line);
        QFETCH(QString, error);
        TourDir dir({"Tourdata", plainPage("Vorher", 0), line, plainPage("Danach", 3)});
        LoneTour tour(dialogs_);
        QTest::mouseClick(tour.window.nextButton, Qt::LeftButton);
        QCOMPARE(dialogs_.errorTexts(), QStringList{error});
        QCOMPARE(tour.stage.calls, 0);
        QTest::mouseClick(tour.window.nextButton, Qt::LeftButton);
        QCOMPARE(tour.window.titleLabel->text(), QStringLiteral("Danach"));
        QVERIFY(tour.stage.calls > 0);
    }

    // The largest page the tour takes, every field as long as it may be, reads, stages and
    // shows its answers within a turn of the page.
    void theLargestPageIsShownQuickly() {
        QStringList answers;
        for (int i = 0; i < 20; ++i) {
            answers << QStringLiteral("a%1").arg(i).leftJustified(200, QLatin1Char('w'));
        }
        const QString largest = QString(200, QLatin1Char('T')) + ",\"" +
                                QStringLiteral("Zeile, ").repeated(572).left(4000) + "\",1," +
                                QString(200, QLatin1Char('F')) + ",20," + answers.join(',') +
                                ",19,1," + QString(1024, QLatin1Char('p')) + "," +
                                QString(31, QLatin1Char('0')) + "3";
        TourDir dir({"Tourdata", plainPage("Vorher", 0), largest});
        LoneTour tour(dialogs_);
        WorkTimer timer;
        timer.start();
        QTest::mouseClick(tour.window.nextButton, Qt::LeftButton);
        QVERIFY2(timer.elapsed() < kPageTurnMs, qPrintable(QString::number(timer.elapsed())));
        QVERIFY2(dialogs_.errors.isEmpty(), qPrintable(dialogs_.errors.join(QLatin1Char('\n'))));
        QCOMPARE(tour.window.answers().size(), 20);
        QCOMPARE(tour.window.correctAnswerIndex, 19);
        QVERIFY(tour.stage.calls > 0);
    }

    // A field of megabytes, or millions of fields after the action code, cost no more than
    // a page turn, going to the page and leaving it.
    void hugeLinesTurnQuickly_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("error");
        const QString huge(15'000'000, QLatin1Char('x'));
        QTest::newRow("15 MB title")
            << huge + ",x,0,0,0"
            << "Tour page 2, field 1 (title): 15000000 characters are more than the field may "
               "have (200).";
        QTest::newRow("15 MB text")
            << "T,\"" + huge + "\",0,0,0"
            << "Tour page 2, field 2 (text): 15000000 characters are more than the field may "
               "have (4000).";
        QTest::newRow("7 million fields after the action code")
            << "T,x,0,0,0," + QStringLiteral("a,").repeated(7'000'000) << "";
    }
    void hugeLinesTurnQuickly() {
        QFETCH(QString, line);
        QFETCH(QString, error);
        TourDir dir({"Tourdata", plainPage("Vorher", 0), line, plainPage("Danach", 0)});
        LoneTour tour(dialogs_);
        WorkTimer timer;
        for (int turn = 1; turn <= 2; ++turn) {
            timer.start();
            QTest::mouseClick(tour.window.nextButton, Qt::LeftButton);
            QVERIFY2(timer.elapsed() < kPageTurnMs,
                     qPrintable(QStringLiteral("turn %1: %2 ms").arg(turn).arg(timer.elapsed())));
            QCOMPARE(tour.window.pageIndex, turn);
        }
        QCOMPARE(dialogs_.errorTexts(), error.isEmpty() ? QStringList{} : QStringList{error});
    }

    // A tour file of random bytes after its header is a long run of faulty pages: ">>" goes
    // through every one of them and "<<" all the way back, each turn quickly, each page's
    // error shown at most once.
    void randomBytesNeverHoldTheTour() {
        QRandomGenerator random(20240611);
        QByteArray bytes("Tourdata\r\n");
        for (int i = 0; i < 200'000; ++i) {
            bytes.append(static_cast<char>(1 + random.bounded(255))); // a NUL would end the text
        }
        TourDir dir({});
        dir.write(QStringLiteral("tour.dat"), bytes);
        LoneTour tour(dialogs_);
        const auto pages = tour.window.pageCount();
        QVERIFY(pages > 1000);
        // Each turn lands on the next page, as its counter says, and takes no longer than a
        // turn may; checked here, so the first fault ends the test.
        const auto turn = [&](QPushButton* button, int to) {
            WorkTimer timer;
            timer.start();
            QTest::mouseClick(button, Qt::LeftButton);
            const qint64 took = timer.elapsed();
            QVERIFY2(took < kPageTurnMs, qPrintable(QStringLiteral("%1 ms").arg(took)));
            QCOMPARE(tour.window.pageIndex, to);
            QCOMPARE(tour.window.pageNumberLabel->text(),
                     QStringLiteral("Seite %1 von %2").arg(to + 1).arg(pages));
        };
        for (int page = 1; page < pages && !QTest::currentTestFailed(); ++page) {
            const qsizetype before = dialogs_.errors.size();
            turn(tour.window.nextButton, page);
            QVERIFY(dialogs_.errors.size() <= before + 1);
        }
        QVERIFY(!tour.window.nextButton->isEnabled());
        // Nearly every line fails somewhere; the first page's error came with the start.
        const qsizetype shown = dialogs_.errors.size();
        QVERIFY2(shown > pages / 2, qPrintable(QString::number(shown)));
        for (int page = pages - 2; page >= 0 && !QTest::currentTestFailed(); --page) {
            turn(tour.window.previousButton, page);
        }
        QCOMPARE(dialogs_.errors.size(), shown);
        QVERIFY(dialogs_.messages.isEmpty());
    }

    // Absurd pages neither hang the program nor go unexplained: the longest text a page may
    // hold, as 2,000 lines, shows quickly, 20 answers are the most a question may have, and a
    // picture that cannot be read is named.
    void absurdPagesStayFastAndSayWhatIsWrong() {
        const QStringList lines(2000, QStringLiteral("z"));
        QStringList twenty;
        QStringList tooMany;
        for (int i = 0; i < 100000; ++i) {
            (i < 20 ? twenty : tooMany) << QStringLiteral("a%1").arg(i);
        }
        tooMany = twenty + tooMany;
        TourDir dir(
            {"Tourdata", plainPage("Start", 1),
             QStringLiteral("Lang,\"%1\",0,0,0").arg(lines.join(QLatin1Char(','))),
             QStringLiteral("Zwanzig,x,1,F,20,%1,0,0,0").arg(twenty.join(QLatin1Char(','))),
             "Bild,x,0,1,kaputt.jpg,0",
             QStringLiteral("Viele,x,1,F,100000,%1,0,0,0").arg(tooMany.join(QLatin1Char(',')))});
        dir.write(QStringLiteral("kaputt.jpg"), QByteArray("no picture at all"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ordner.bmp")));
        QVERIFY(::mkfifo(QFile::encodeName(dir.path() + QStringLiteral("/fifo.jpg")).constData(),
                         0600) == 0);
        Windows w(dialogs_);
        start(w);
        WorkTimer timer;
        for (int page = 2; page <= 5; ++page) {
            if (page == 4) {
                // Twenty answers do not fit the group: they scroll in it, each legible.
                QCOMPARE(w.tourWindow->answers().size(), 20);
                const auto* scroller = w.tourWindow->answerBox->findChild<QScrollArea*>();
                QVERIFY(scroller != nullptr);
                QTRY_VERIFY(scroller->isVisible());
                QVERIFY(scroller->geometry().bottom() < w.tourWindow->answerBox->height());
                for (const QRadioButton* answer :
                     w.tourWindow->answerBox->findChildren<QRadioButton*>()) {
                    QVERIFY(answer->height() >= answer->sizeHint().height());
                }
                w.tourWindow->chooseAnswer(0);
                QTest::mouseClick(w.tourWindow->nextButton, Qt::LeftButton); // confirmed as right
            }
            timer.start();
            QTest::mouseClick(w.tourWindow->nextButton, Qt::LeftButton);
            QVERIFY2(timer.elapsed() < kUserWaitMs,
                     qPrintable(QStringLiteral("page %1: %2 ms").arg(page).arg(timer.elapsed())));
            QCOMPARE(w.tourWindow->pageIndex, page - 1);
        }
        QCOMPARE(dialogs_.errors.size(), 2);
        QVERIFY2(dialogs_.errors.constFirst().contains(QStringLiteral("kaputt.jpg")),
                 qPrintable(dialogs_.errors.constFirst()));
        QCOMPARE(dialogs_.errors.constLast(),
                 QStringLiteral("Duocula|Tour page 5, field 5 (answer count): 100000 answers are "
                                "more "
                                "than a question may have (20)."));
    }

    void theViewerShownAtTheStartStaysShown() {
        TourDir dir({"Tourdata", plainPage("Eins", 2)});
        Windows w(dialogs_);
        w.mainWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.mainWindow.get()));
        inside(*w.mainWindow).workspaceArea().switchView();
        w.mainWindow->tour().start();
        waitForFullScreenSwitch(*w.mainWindow);
        QVERIFY(inside(*w.mainWindow).pictureViewer()->isVisible());
        QVERIFY(!inside(*w.mainWindow).workspaceView()->isVisible());
        QCOMPARE(inside(*w.mainWindow).statusPanelText(1), QStringLiteral("Modus: Horopter"));
    }

    void collapseAndExpand() {
        TourDir dir({"Tourdata", plainPage("Eins", 0)});
        Windows w(dialogs_);
        start(w);
        w.tourWindow->move(120, 80);
        const QPoint before = w.tourWindow->pos();
        QTest::mouseClick(w.tourWindow->collapseButton, Qt::LeftButton);
        QCOMPARE(w.tourWindow->isCollapsed(), true);
        QCOMPARE(w.tourWindow->pos(), QPoint(0, 0));
        QCOMPARE(w.tourWindow->size(), QSize(496, 35));
        QCOMPARE(w.tourWindow->expandedPlace().x(), before.x());
        QCOMPARE(w.tourWindow->expandedPlace().y(), before.y());
        QTest::mouseClick(w.tourWindow->collapseButton, Qt::LeftButton);
        QCOMPARE(w.tourWindow->isCollapsed(), false);
        QCOMPARE(w.tourWindow->pos(), before);
        QCOMPARE(w.tourWindow->size(), QSize(496, 337));
    }

    // The collapse button shows what it does: an arrow up folds the window to a strip, an
    // arrow down unfolds it; its tip says the same.
    void theCollapseButtonShowsWhichWayItGoes() {
        TourDir dir({"Tourdata", plainPage("Eins", 0)});
        Windows w(dialogs_);
        start(w);
        // The row of the arrow's broad end: its bottom for an arrow up, its top for one down.
        const auto broadRow = [&] {
            const QImage arrow = w.tourWindow->collapseButton->icon()
                                     .pixmap(w.tourWindow->collapseButton->iconSize())
                                     .toImage();
            int widest = -1;
            int widestRow = -1;
            for (int y = 0; y < arrow.height(); ++y) {
                int dark = 0;
                for (int x = 0; x < arrow.width(); ++x) {
                    dark += qAlpha(arrow.pixel(x, y)) > 128 ? 1 : 0;
                }
                if (dark > widest) {
                    widest = dark;
                    widestRow = y;
                }
            }
            return widest > 2 ? static_cast<double>(widestRow) / arrow.height() : -1.0;
        };
        QVERIFY(broadRow() > 0.5);
        const QString foldTip = w.tourWindow->collapseButton->toolTip();
        QTest::mouseClick(w.tourWindow->collapseButton, Qt::LeftButton);
        const double folded = broadRow();
        QVERIFY(folded >= 0.0 && folded < 0.5);
        QVERIFY(!w.tourWindow->collapseButton->toolTip().isEmpty());
        QVERIFY(w.tourWindow->collapseButton->toolTip() != foldTip);
    }

    // At scale 1 the window is the one the program has always shown, pixel for pixel: a
    // page with text, a question and a picture against a grab of the window before it
    // could be scaled. Only the collapse button has since been given its arrow, and
    // "Abbrechen" its key.
    void atScaleOneTheWindowIsAsItWas() {
        TourDir dir({"Tourdata",
                     "\"Der Horopter\",\"\"\"Die Punkte, deren Bilder auf korrespondierende "
                     "Netzhautstellen fallen, bilden den Horopter. Hier Text mit &Unterstrich und "
                     "mehr Zeilen, damit umbrochen wird.\"\",\"\"Zweite Zeile\"\"\",1,\"Welche "
                     "Antwort?\",3,\"Erste\",\"Zweite\",\"Dritte\",1,1,tour/horopter.bmp,0",
                     "Zwei,x,0,0,0"});
        dir.addTourPicture();
        Windows w(dialogs_);
        TourWindow& tourWindow = *w.tourWindow;
        tourWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tourWindow));
        tourWindow.chooseAnswer(1);
        if (QFontInfo(tourWindow.textLabel->font()).family() != QLatin1String("Liberation Sans") ||
            tourWindow.devicePixelRatioF() != 1.0) {
            QSKIP("the reference was grabbed with Liberation Sans at a pixel ratio of 1");
        }
        const QImage reference(QFINDTESTDATA("data/tour_window_designed.png"));
        QVERIFY(!reference.isNull());
        QImage now = tourWindow.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(now.size(), reference.size());
        QImage before = reference.convertToFormat(QImage::Format_RGB32);
        const QRect arrow = tourWindow.collapseButton->geometry();
        // "Abbrechen" has since been given its key, whose letter it underlines.
        const QRect cancel = tourWindow.cancelButton->geometry();
        int differing = 0;
        for (int y = 0; y < now.height(); ++y) {
            for (int x = 0; x < now.width(); ++x) {
                const bool changed = arrow.contains(x, y) || cancel.contains(x, y);
                differing += !changed && now.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
            }
        }
        QCOMPARE(differing, 0);
    }

    // At scale 1 the window is as designed. At another scale every part, font, frame and
    // mark grows with it and the picture is read from its finer files; back at 1 the window
    // is as it was, pixel for pixel.
    void theWindowScalesAsAWhole() {
        TourDir dir({"Tourdata", "Frage,Text,1,Welche?,2,Erste,Zweite,1,1,tour/horopter.bmp,0"});
        dir.addTourPicture();
        Windows w(dialogs_);
        start(w);
        TourWindow& tourWindow = *w.tourWindow;
        QVERIFY(!tourWindow.pictureLabel->isHidden());
        QCOMPARE(tourWindow.scale(), 1.0);
        QCOMPARE(tourWindow.size(), QSize(496, 337));
        QCOMPARE(tourWindow.style(), QApplication::style());
        struct Font {
            QWidget* widget;
            int pixels;
            bool bold;
        };
        const QList<Font> fonts{{tourWindow.textLabel, 11, false},
                                {tourWindow.answerBox, 11, false},
                                {tourWindow.nextButton, 11, false},
                                {tourWindow.titleLabel, 13, true},
                                {tourWindow.pageNumberLabel, 9, false}};
        for (const Font& f : fonts) {
            QCOMPARE(f.widget->font().pixelSize(), f.pixels);
            QCOMPARE(f.widget->font().bold(), f.bold);
        }
        const QImage designed = tourWindow.grab().toImage();
        const QSize picture = tourWindow.pictureLabel->pixmap().size();
        auto* answer = tourWindow.answerBox->findChild<QRadioButton*>();
        QVERIFY(answer != nullptr);
        const int mark =
            QApplication::style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, answer);

        const double scale = 2.5;
        const auto times = [&](double v) { return static_cast<int>(std::lround(v * scale)); };
        tourWindow.setScale(scale);
        QCOMPARE(tourWindow.size(), QSize(times(496), times(337)));
        for (const Place& p : designedPlaces(tourWindow)) {
            const QRect g = p.geometry;
            QCOMPARE(p.widget->geometry(),
                     QRect(QPoint(times(g.x()), times(g.y())),
                           QPoint(times(g.x() + g.width()) - 1, times(g.y() + g.height()) - 1)));
        }
        for (const Font& f : fonts) {
            QCOMPARE(f.widget->font().pixelSize(), times(f.pixels));
        }
        QCOMPARE(answer->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, answer),
                 times(mark));
        // The answer box makes room for its answers at the new size.
        QTRY_VERIFY(answer->geometry().height() >= answer->fontMetrics().height());
        QVERIFY(std::abs(tourWindow.pictureLabel->pixmap().width() - times(picture.width())) <= 1);

        tourWindow.setScale(1.0);
        QCOMPARE(tourWindow.style(), QApplication::style());
        QCOMPARE(answer->style(), QApplication::style());
        QCOMPARE(tourWindow.pictureLabel->pixmap().size(), picture);
        QTRY_COMPARE(tourWindow.grab().toImage(), designed);
    }

    // A drag on the band along the top moves the window, expanded and collapsed; expanding
    // goes back to where the user had moved the expanded window.
    void movedByItsTitle() {
        TourDir dir({"Tourdata", plainPage("Eins", 0)});
        Windows w(dialogs_);
        start(w);
        w.tourWindow->move(120, 80);
        QTRY_COMPARE(w.tourWindow->pos(), QPoint(120, 80));
        const auto drag = [&](QWidget* on, QPoint at, QPoint by) {
            const QPoint from = on->mapToGlobal(at);
            QMouseEvent press(QEvent::MouseButtonPress, at, from, Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(on, &press);
            for (int step = 1; step <= 4; ++step) {
                const QPoint to = from + by * step / 4;
                QMouseEvent move(QEvent::MouseMove, on->mapFromGlobal(to), to, Qt::NoButton,
                                 Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(on, &move);
            }
            QMouseEvent release(QEvent::MouseButtonRelease, on->mapFromGlobal(from + by), from + by,
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(on, &release);
        };
        drag(w.tourWindow->titleLabel, QPoint(40, 8), QPoint(60, 45));
        QTRY_COMPARE(w.tourWindow->pos(), QPoint(180, 125));
        // Below the band the text does not move the window.
        drag(w.tourWindow->textLabel, QPoint(40, 40), QPoint(100, 100));
        QCOMPARE(w.tourWindow->pos(), QPoint(180, 125));

        QTest::mouseClick(w.tourWindow->collapseButton, Qt::LeftButton);
        QCOMPARE(w.tourWindow->pos(), QPoint(0, 0));
        drag(w.tourWindow->titleBand, QPoint(300, 20), QPoint(200, 10));
        QTRY_COMPARE(w.tourWindow->pos(), QPoint(200, 10));
        QCOMPARE(w.tourWindow->size(), QSize(496, 35));
        QTest::mouseClick(w.tourWindow->collapseButton, Qt::LeftButton);
        QTRY_COMPARE(w.tourWindow->pos(), QPoint(180, 125));
        QCOMPARE(w.tourWindow->size(), QSize(496, 337));
    }

    // "Seite k von n" in the band between title and text, clear of every placed control
    // and inside the collapsed strip.
    void showsWhereItIs() {
        TourDir dir({"Tourdata", plainPage("Eins", 0), plainPage("Zwei", 0), plainPage("Drei", 0)});
        Windows w(dialogs_);
        start(w);
        QCOMPARE(w.tourWindow->pageNumberLabel->text(), QStringLiteral("Seite 1 von 3"));
        QVERIFY(w.tourWindow->pageNumberLabel->isVisible());
        QTest::mouseClick(w.tourWindow->nextButton, Qt::LeftButton);
        QCOMPARE(w.tourWindow->pageNumberLabel->text(), QStringLiteral("Seite 2 von 3"));
        const QRect label = w.tourWindow->pageNumberLabel->geometry();
        QVERIFY(label.bottom() < 35);
        QVERIFY(w.tourWindow->pageNumberLabel->sizeHint().width() <= label.width());
        for (QWidget* placed : {static_cast<QWidget*>(w.tourWindow->titleLabel),
                                static_cast<QWidget*>(w.tourWindow->textScroller),
                                static_cast<QWidget*>(w.tourWindow->collapseButton),
                                static_cast<QWidget*>(w.tourWindow->answerBox),
                                static_cast<QWidget*>(w.tourWindow->pictureLabel)}) {
            QVERIFY2(!label.intersects(placed->geometry()), qPrintable(placed->objectName()));
        }
    }

    // Runs of blanks and leading blanks stay as the author wrote them.
    void blanksAsWritten() {
        TourDir dir({"Tourdata", QStringLiteral("\"Zwei  Blanks\",\"\"\"  eingerückt\"\",\"\"a   "
                                                "b\"\"\",0,0,0")});
        Windows w(dialogs_);
        start(w);
        const auto shown = [](const QLabel* label) {
            QTextDocument doc;
            doc.setHtml(label->text());
            return doc.toPlainText().replace(QChar(0x00A0), QLatin1Char(' '));
        };
        QCOMPARE(shown(w.tourWindow->titleLabel), QStringLiteral("Zwei  Blanks"));
        QCOMPARE(shown(w.tourWindow->textLabel), QStringLiteral("  eingerückt\na   b"));
    }

    // A question flag with the question field missing: the answers of the page before are
    // gone, not left on screen under the new page.
    void aMissingQuestionClearsTheAnswersBefore() {
        TourDir dir({"Tourdata", QStringLiteral("Frage,x,1,\"Welche?\",2,a,b,0,0,0"),
                     QStringLiteral("Kaputt,x,1")});
        Windows w(dialogs_);
        start(w);
        QCOMPARE(w.tourWindow->answers(), (QStringList{"a", "b"}));
        w.tourWindow->chooseAnswer(0);
        QTest::mouseClick(w.tourWindow->nextButton, Qt::LeftButton); // confirmed as right
        QTest::mouseClick(w.tourWindow->nextButton, Qt::LeftButton);
        QCOMPARE(dialogs_.errors.size(), 1);
        QVERIFY(dialogs_.errors.constFirst().contains(QStringLiteral("(question)")));
        QCOMPARE(w.tourWindow->titleLabel->text(), QStringLiteral("Kaputt"));
        QVERIFY(w.tourWindow->answers().isEmpty());
    }

    // The band that holds the toolbars is hidden during the tour: showing a toolbar from
    // the workspace's context menu keeps it out of sight, so the workspace keeps its size
    // and the staged page; ending the tour brings both back.
    void toolbarsStayHiddenDuringTheTour() {
        TourDir dir({"Tourdata", plainPage("Eins", 2)});
        Windows w(dialogs_);
        start(w);
        QVERIFY(!findChildNamed<CommandBars>(*w.mainWindow, "commandBars")->barsVisible());
        const QImage staged = inside(*w.mainWindow).scene().picture();
        const QSize workspace = inside(*w.mainWindow).workspaceView()->size();
        findChildNamed<QAction>(*w.mainWindow, "showModeToolBarAction")->trigger();
        findChildNamed<QAction>(*w.mainWindow, "showFileToolBarAction")->trigger();
        // A layout the two items asked for is queued by now: it runs before the checks.
        QCoreApplication::processEvents();
        QVERIFY(!findChildNamed<QToolBar>(*w.mainWindow, "modeToolBar")->isVisible() &&
                !findChildNamed<QToolBar>(*w.mainWindow, "fileToolBar")->isVisible());
        QCOMPARE(inside(*w.mainWindow).workspaceView()->size(), workspace);
        QCOMPARE(inside(*w.mainWindow).scene().picture(), staged);

        QTest::mouseClick(w.tourWindow->cancelButton, Qt::LeftButton);
        waitForFullScreenSwitch(*w.mainWindow);
        QVERIFY(findChildNamed<CommandBars>(*w.mainWindow, "commandBars")->barsVisible());
        QVERIFY(findChildNamed<QToolBar>(*w.mainWindow, "modeToolBar")->isVisible() &&
                findChildNamed<QToolBar>(*w.mainWindow, "fileToolBar")->isVisible());
    }

    // The tour holds full screen, and the page it staged keeps its mode: over the main
    // window Esc, F11 and F1 (which would start the tour again) do nothing. "Abbrechen"
    // still ends both.
    void theTourKeepsFullScreenAgainstTheKeys() {
        TourDir dir({"Tourdata", plainPage("Eins", 2), plainPage("Zwei", 7)});
        Windows w(dialogs_);
        start(w);
        QTest::mouseClick(w.tourWindow->nextButton, Qt::LeftButton);
        QCOMPARE(inside(*w.mainWindow).scene().state, State::AutostereoReady);
        // The user clicks on the workspace: the main window is active, the tour stays on top.
        w.mainWindow->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w.mainWindow.get());
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_F11, Qt::Key_F1}) {
            // The click goes through the window system and runs what the key queued.
            QTest::keyClick(static_cast<QWidget*>(nullptr), key);
            QVERIFY(!inside(*w.mainWindow).fullScreen().waiting());
            QCOMPARE(inside(*w.mainWindow).fullScreen().active, true);
            QVERIFY(findChildNamed<QToolButton>(*w.mainWindow, "fullScreenButton")->isChecked());
            QVERIFY(w.tourWindow->isVisible());
            QCOMPARE(w.tourWindow->pageIndex, 1);
            QCOMPARE(inside(*w.mainWindow).scene().state, State::AutostereoReady);
        }

        QTest::mouseClick(w.tourWindow->cancelButton, Qt::LeftButton);
        waitForFullScreenSwitch(*w.mainWindow);
        QCOMPARE(inside(*w.mainWindow).fullScreen().active, false);
        QVERIFY(findChildNamed<QToolBar>(*w.mainWindow, "modeToolBar")->isVisible());
    }

    void controlsAndTabOrder() {
        TourDir dir({"Tourdata", plainPage("Eins", 0)});
        Windows w(dialogs_);
        QVERIFY(w.tourWindow->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(w.tourWindow->windowFlags() & Qt::WindowStaysOnTopHint);
        for (const Place& p : designedPlaces(*w.tourWindow)) {
            QCOMPARE(p.widget->geometry(), p.geometry);
        }
        QVERIFY(w.tourWindow->plainTextBox->isHidden());
        const QList<QWidget*> order{static_cast<QWidget*>(w.tourWindow->nextButton),
                                    w.tourWindow->previousButton,
                                    w.tourWindow->cancelButton,
                                    w.tourWindow->answerBox,
                                    w.tourWindow->helpButton,
                                    static_cast<QWidget*>(w.tourWindow->plainTextBox)};
        for (int i = 0; i + 1 < order.size(); ++i) {
            QCOMPARE(order[i]->nextInFocusChain(), order[i + 1]);
        }
    }
};

// The main that Qt Test offers would make a plain QApplication, but initTestCase() needs this
// program's own class. app is made before test so that it outlives it.
int main(int argc, char* argv[]) {
    DuoculaApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Duocula"));
    TourWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_tour_window.moc"
