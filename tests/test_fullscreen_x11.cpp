// Full screen on a real X server with a window manager, where the window system applies
// a new size later than the call that asked for it. On the offscreen platform sizes
// change at once, so there this test has nothing to prove and skips.

#include "ui/duocula_application.h"
#include "ui/main_window.h"
#include "ui/tour_window.h"
#include "ui/workspace_view.h"

#include <QMenuBar>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

class FullScreenX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QSKIP("needs a real X server with a window manager (see .ci/run)");
        }
        QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR)));
    }

    // What is drawn right after the switch, as the tour does, survives the late resize.
    void drawingAfterTheSwitchSurvivesAndTheWindowComesBack() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::qWait(500); // let the window manager frame the window
        form.HoropterModeClick();
        const QRect before = form.geometry();
        const QRect frameBefore = form.frameGeometry();

        // The figure is drawn once the switch has settled, as the tour stages its pages.
        QImage staged;
        form.ToolButton1Click();
        form.fullScreen().whenSettled([&] {
            form.TheoretischerHoropter1Click();
            staged = form.scene().Background;
        });
        QTest::qWait(800);
        QVERIFY(!staged.isNull());
        QCOMPARE(form.frameGeometry().topLeft(), QPoint(0, 0));
        QCOMPARE(form.size(), QGuiApplication::primaryScreen()->geometry().size());
        QVERIFY(!form.menuBar()->isVisible());
        QVERIFY(form.ToolButton1->isChecked());
        QCOMPARE(form.scene().picture().size(), form.Image1->size());
        QCOMPARE(form.scene().Background, staged);
        QCOMPARE(form.scene().picture(), staged);

        form.ToolButton1Click();
        QTest::qWait(800);
        QCOMPARE(form.geometry(), before);
        QCOMPARE(form.frameGeometry(), frameBefore);
        QVERIFY(form.menuBar()->isVisible());
        QVERIFY(!form.ToolButton1->isChecked());
        QCOMPARE(form.scene().picture().size(), form.Image1->size());
        // Back in the window the mode was entered afresh: the figure went with the old size.
        QCOMPARE(form.scene().picture(), form.scene().Background);
    }

    // The tour switches to full screen, hides the bars and stages its first page; once the
    // window system is done, the page's figures are still there.
    void theTourPageSurvivesTheSwitch() {
        QTemporaryDir dir;
        QVERIFY(
            QFile::copy(QStringLiteral(DUOCULA_DATA_DIR "/augen.bmp"), dir.filePath("augen.bmp")));
        QFile tour(dir.filePath(QStringLiteral("tour.dat")));
        QVERIFY(tour.open(QIODevice::WriteOnly));
        tour.write("Tourdata\r\nHoropter,x,0,0,2\r\n");
        tour.close();
        QVERIFY(QDir::setCurrent(dir.path()));
        TForm1 form1;
        TForm2 form2(form1, form1.dialogs(), &form1);
        form1.setTourWindow(&form2);
        form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1));
        QTest::qWait(500);
        form1.TourButtonClick();
        QTest::qWait(1000);
        QVERIFY(form2.isVisible());
        QCOMPARE(form1.size(), QGuiApplication::primaryScreen()->geometry().size());
        const QImage& shown = form1.scene().picture();
        QCOMPARE(shown.size(), form1.Image1->size());
        QCOMPARE(shown, form1.scene().Background);
        int green = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                green += shown.pixel(x, y) == 0xff008000 ? 1 : 0;
            }
        }
        QVERIFY2(green > 100, qPrintable(QString::number(green))); // the fixation lines
        form2.CancelButtonClick();
        QTest::qWait(500);
        QVERIFY(!form2.isVisible());
        QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR)));
    }
};

int main(int argc, char* argv[]) {
    DuoculaApplication app(argc, argv);
    FullScreenX11Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_fullscreen_x11.moc"
