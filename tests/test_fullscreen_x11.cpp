// Full screen on a real X server with a window manager, where the window system applies
// a new size later than the call that asked for it. On the offscreen platform sizes
// change at once, so there this test has nothing to prove and skips.

#include "ui/duocula_application.h"
#include "ui/main_window.h"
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

        form.ToolButton1Click();
        form.TheoretischerHoropter1Click();
        const QImage staged = form.scene().Background;
        QTest::qWait(800);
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
};

int main(int argc, char* argv[]) {
    DuoculaApplication app(argc, argv);
    FullScreenX11Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_fullscreen_x11.moc"
