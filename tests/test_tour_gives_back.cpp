// The tour borrows the lecturer's window: its pages enter modes, draw figures and switch
// the free gaze. When it ends, by "Abbrechen" on any page, the lecturer finds the scene as
// it was when the tour began: the mode, the figures, the object point, the caption, the
// trace, the options, the zoom, the full screen and the free gaze with its F.

#include "scene/eye_model.h"
#include "scene/picture_eyes/draw_commands.h"
#include "scene/turning_eyes/free_gaze.h"
#include "support/main_window_fixture.h"
#include "support/scripted_dialogs.h"
#include "ui/duocula_application.h"
#include "ui/main_window.h"
#include "ui/tour_staging.h"
#include "ui/tour_window.h"
#include "ui/zoom_control.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// A page without a question that stages the action code, with its free-gaze fields.
QString page(const QString& title, int code, const QString& more = {}) {
    return QStringLiteral("%1,\"\"\"Text von %1\"\"\",0,0,%2%3").arg(title).arg(code).arg(more);
}

// What the lecturer sees and works with, compared before and after the tour.
struct Look {
    State state;
    QImage picture;
    std::size_t steps;
    bool trace;
    bool projection;
    bool fullScreen;
    bool freeGaze;
    QPointF fixationMm;
    double zoom;
};

Look lookOf(MainWindow& mainWindow) {
    const Scene& scene = inside(mainWindow).scene();
    return {scene.state,
            scene.picture(),
            inside(mainWindow).interaction().journal().steps.size(),
            findChildNamed<QAction>(mainWindow, "traceAction")->isChecked(),
            findChildNamed<QAction>(mainWindow, "projectionAction")->isChecked(),
            inside(mainWindow).fullScreen().active,
            &EyeModelOf(scene) == &TurningEyes(),
            scene.freeGaze().fixationMm(),
            inside(mainWindow).workspaceView()->zoom()};
}

} // namespace

class TourGivesBackTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    ScriptedDialogs dialogs_;

private slots:
    void initTestCase() {
        static_cast<DuoculaApplication*>(qApp)->setDialogs(&dialogs_);
        QVERIFY(QFile::copy(QStringLiteral(DUOCULA_DATA_DIR "/augen.bmp"),
                            dir_.filePath(QStringLiteral("augen.bmp"))));
        QFile tour(dir_.filePath(QStringLiteral("tour.dat")));
        QVERIFY(tour.open(QIODevice::WriteOnly));
        // A random-dot page, a fusion page, a free-gaze page and one without a mode.
        tour.write(QStringList{QStringLiteral("Tourdata"), page(QStringLiteral("Eins"), 6),
                               page(QStringLiteral("Zwei"), 5),
                               page(QStringLiteral("Drei"), 8, QStringLiteral(",1500,200")),
                               page(QStringLiteral("Vier"), 0)}
                       .join(QStringLiteral("\r\n"))
                       .toLatin1());
        tour.close();
        QVERIFY(QDir::setCurrent(dir_.path()));
    }

    void init() {
        isolateSettings();
        dialogs_.clear();
    }

    void theLecturersSceneComesBack_data() {
        QTest::addColumn<bool>("freeGaze");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<int>("endPage");
        QTest::newRow("standard look, in a window, ended on the first page") << false << false << 0;
        QTest::newRow("standard look, in a window, ended on the last page") << false << false << 3;
        QTest::newRow("standard look, full screen, ended on the free-gaze page")
            << false << true << 2;
        QTest::newRow("free gaze, in a window, ended on the free-gaze page") << true << false << 2;
        QTest::newRow("free gaze, full screen, ended on the fusion page") << true << true << 1;
    }

    void theLecturersSceneComesBack() {
        QFETCH(bool, freeGaze);
        QFETCH(bool, fullScreen);
        QFETCH(int, endPage);
        auto mainWindow = std::make_unique<MainWindow>();
        inside(*mainWindow).setDialogs(&dialogs_);
        auto tour = std::make_unique<TourWindow>(mainWindow->tour(), mainWindow->dialogs(),
                                                 mainWindow.get());
        mainWindow->setTourWindow(tour.get());
        showAndWait(*mainWindow);
        if (fullScreen) {
            mainWindow->toggleFullScreen();
            waitForFullScreenSwitch(*mainWindow);
        }
        if (freeGaze) {
            findChildNamed<QAction>(*mainWindow, "freeGazeAction")->trigger();
        }
        findChildNamed<QAction>(*mainWindow, "zoom150Action")->trigger();
        findChildNamed<QAction>(*mainWindow, "traceAction")->setChecked(true);
        QTRY_VERIFY(inside(*mainWindow).workspaceView()->showsScene());

        // The lecturer's figure: two figures, a drag of P, a caption; in the free gaze F
        // turned aside first.
        enterHoropterMode(*mainWindow);
        if (freeGaze) {
            handleFixation(*mainWindow);
        }
        mainWindow->drawFigure(&DrawTheoreticalHoropter);
        mainWindow->drawFigure(&DrawFixationPoint);
        const QSize logical = inside(*mainWindow).workspaceView()->logicalSize();
        const QPoint p(logical.width() / 2 - 30, logical.height() / 2);
        mainWindow->pointerPressed(Qt::LeftButton, p.x(), p.y());
        mainWindow->pointerMoved(p.x() + 12, p.y() - 8);
        mainWindow->pointerReleased(Qt::LeftButton, p.x() + 12, p.y() - 8);
        mainWindow->pointerPressed(Qt::RightButton, p.x() + 40, p.y() - 40);
        mainWindow->pointerReleased(Qt::RightButton, p.x() + 80, p.y() - 70);
        inside(*mainWindow).workspaceMenu()->close();
        findChildNamed<QAction>(*mainWindow, "captionLensAction")->trigger();
        const Look before = lookOf(*mainWindow);
        QCOMPARE(before.steps, std::size_t{4});

        mainWindow->tour().start();
        waitForFullScreenSwitch(*mainWindow);
        QTRY_VERIFY(tour->isVisible());
        for (int page = 1; page <= endPage; ++page) {
            tour->nextButton->click();
            QTRY_COMPARE(tour->pageIndex, page);
        }
        QVERIFY(lookOf(*mainWindow).picture != before.picture);
        tour->cancelButton->click();
        waitForFullScreenSwitch(*mainWindow);
        QTRY_VERIFY(!tour->isVisible() && inside(*mainWindow).workspaceView()->showsScene());

        const Look after = lookOf(*mainWindow);
        QCOMPARE(after.state, before.state);
        QCOMPARE(after.steps, before.steps);
        QCOMPARE(after.trace, before.trace);
        QCOMPARE(after.projection, before.projection);
        QCOMPARE(after.fullScreen, before.fullScreen);
        QCOMPARE(after.freeGaze, before.freeGaze);
        QCOMPARE(after.fixationMm, before.fixationMm);
        QCOMPARE(after.zoom, before.zoom);
        QCOMPARE(inside(*mainWindow).statusPanelText(1), QStringLiteral("Modus: Horopter"));
        // The same window size and zoom: the very same picture.
        QCOMPARE(after.picture, before.picture);
    }

private:
    // F turned aside by the keys, as a lecturer would before the tour.
    static void handleFixation(MainWindow& mainWindow) {
        QWidget* view = inside(mainWindow).workspaceView();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_D, Qt::ShiftModifier);
        QTest::keyClick(view, Qt::Key_S);
    }
};

int main(int argc, char* argv[]) {
    DuoculaApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Duocula"));
    TourGivesBackTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_tour_gives_back.moc"
