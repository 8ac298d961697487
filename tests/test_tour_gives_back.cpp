// The tour borrows the lecturer's window: its pages enter modes, draw figures and switch
// the free gaze. When it ends, by "Abbrechen" on any page, the lecturer finds the scene as
// it was when the tour began: the mode, the figures, the object point, the caption, the
// trace, the options, the zoom, the full screen and the free gaze with its F.

#include "scene/draw_commands.h"
#include "scene/free_gaze.h"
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

Look lookOf(MainWindow& form) {
    const Scene& scene = form.scene();
    return {scene.State,
            scene.picture(),
            form.interaction().journal().steps.size(),
            findChildNamed<QAction>(form, "traceAction")->isChecked(),
            findChildNamed<QAction>(form, "projectionAction")->isChecked(),
            form.fullScreen().active,
            FreeGazeShown(scene),
            scene.Gaze.fixationMm,
            form.workspaceView()->zoom()};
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
        auto form = std::make_unique<MainWindow>();
        form->setDialogs(&dialogs_);
        auto tour = std::make_unique<TourWindow>(form->tour(), form->dialogs(), form.get());
        form->setTourWindow(tour.get());
        showAndWait(*form);
        if (fullScreen) {
            form->toggleFullScreen();
            waitForFullScreenSwitch(*form);
        }
        if (freeGaze) {
            findChildNamed<QAction>(*form, "freeGazeAction")->trigger();
        }
        findChildNamed<QAction>(*form, "zoom150Action")->trigger();
        findChildNamed<QAction>(*form, "traceAction")->setChecked(true);
        QTRY_VERIFY(form->workspaceView()->showsScene());

        // The lecturer's figure: two figures, a drag of P, a caption; in the free gaze F
        // turned aside first.
        form->enterHoropterMode();
        if (freeGaze) {
            handleFixation(*form);
        }
        form->drawFigure(&DrawTheoreticalHoropter);
        form->drawFigure(&DrawFixationPoint);
        const QSize logical = form->workspaceView()->logicalSize();
        const QPoint p(logical.width() / 2 - 30, logical.height() / 2);
        form->pointerPressed(Qt::LeftButton, p.x(), p.y());
        form->pointerMoved(p.x() + 12, p.y() - 8);
        form->pointerReleased(Qt::LeftButton, p.x() + 12, p.y() - 8);
        form->pointerPressed(Qt::RightButton, p.x() + 40, p.y() - 40);
        form->pointerReleased(Qt::RightButton, p.x() + 80, p.y() - 70);
        form->workspaceMenu()->close();
        findChildNamed<QAction>(*form, "captionLensAction")->trigger();
        const Look before = lookOf(*form);
        QCOMPARE(before.steps, std::size_t{4});

        form->tour().start();
        waitForFullScreenSwitch(*form);
        QTRY_VERIFY(tour->isVisible());
        for (int page = 1; page <= endPage; ++page) {
            tour->nextButton->click();
            QTRY_COMPARE(tour->pageIndex, page);
        }
        QVERIFY(lookOf(*form).picture != before.picture);
        tour->cancelButton->click();
        waitForFullScreenSwitch(*form);
        QTRY_VERIFY(!tour->isVisible() && form->workspaceView()->showsScene());

        const Look after = lookOf(*form);
        QCOMPARE(after.state, before.state);
        QCOMPARE(after.steps, before.steps);
        QCOMPARE(after.trace, before.trace);
        QCOMPARE(after.projection, before.projection);
        QCOMPARE(after.fullScreen, before.fullScreen);
        QCOMPARE(after.freeGaze, before.freeGaze);
        QCOMPARE(after.fixationMm, before.fixationMm);
        QCOMPARE(after.zoom, before.zoom);
        QCOMPARE(form->statusPanelText(1), QStringLiteral("Modus: Horopter"));
        // The same window size and zoom: the very same picture.
        QCOMPARE(after.picture, before.picture);
    }

private:
    // F turned aside by the keys, as a lecturer would before the tour.
    static void handleFixation(MainWindow& form) {
        QWidget* view = form.workspaceView();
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
