#include "support/main_window_fixture.h"
#include "support/scripted_dialogs.h"
#include "ui/duocula_application.h"
#include "ui/main_window.h"
#include "ui/workspace_view.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

#include <array>
#include <functional>

namespace {

// A pointer move with exactly the given buttons held, as the window system sends it.
void moveWith(QWidget* widget, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Collects the rectangles the workspace view is asked to paint.
class PaintSpy : public QObject {
public:
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

using ModeCommand = std::function<void(TForm1&)>;

} // namespace

Q_DECLARE_METATYPE(ModeCommand)
Q_DECLARE_METATYPE(State)

class PointerStatesTest : public QObject {
    Q_OBJECT

    ScriptedDialogs dialogs_;

private slots:
    void initTestCase() {
        static_cast<DuoculaApplication*>(qApp)->setDialogs(&dialogs_);
        isolateSettings();
        QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR)));
    }
    void init() { dialogs_.clear(); }

    void pressBeforeAnyModeDrawsNothing() {
        TForm1 form;
        showAndWait(form);
        const QImage before = form.scene().picture();
        QTest::mousePress(form.Image1, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(form.Image1, QPoint(150, 120));
        QTest::mouseRelease(form.Image1, Qt::LeftButton, {}, QPoint(150, 120));
        QCOMPARE(form.scene().State, State::NoMode);
        QCOMPARE(form.scene().picture(), before);
        QCOMPARE(form.statusPanelText(1), QStringLiteral("Modus: Keiner"));
    }

    void modeCommands_data() {
        QTest::addColumn<ModeCommand>("command");
        QTest::addColumn<State>("ready");
        QTest::addColumn<QString>("status");
        QTest::newRow("horopter button") << ModeCommand([](TForm1& f) {
            QTest::mouseClick(f.HoropterMode, Qt::LeftButton, {}, QPoint(5, 8));
        }) << State::HoropterReady << "Modus: Horopter";
        QTest::newRow("horopter menu") << ModeCommand([](TForm1& f) { f.Horopter2->trigger(); })
                                       << State::HoropterReady << "Modus: Horopter";
        QTest::newRow("fusion button") << ModeCommand([](TForm1& f) { f.FusionMode->click(); })
                                       << State::FusionReady << "Modus: Fusion";
        QTest::newRow("fusion menu") << ModeCommand([](TForm1& f) { f.Fusion1->trigger(); })
                                     << State::FusionReady << "Modus: Fusion";
        QTest::newRow("autostereogram button")
            << ModeCommand([](TForm1& f) { f.AutostereoMode->click(); }) << State::AutostereoReady
            << "Modus: Autostereogramm";
        QTest::newRow("autostereogram menu")
            << ModeCommand([](TForm1& f) { f.Autostereogramm1->trigger(); })
            << State::AutostereoReady << "Modus: Autostereogramm";
        QTest::newRow("stereogram button") << ModeCommand([](TForm1& f) { f.StereoMode->click(); })
                                           << State::StereoReady << "Modus: Stereogramm";
        QTest::newRow("stereogram menu")
            << ModeCommand([](TForm1& f) { f.Stereogramm1->trigger(); }) << State::StereoReady
            << "Modus: Stereogramm";
    }
    void modeCommands() {
        QFETCH(ModeCommand, command);
        QFETCH(State, ready);
        QFETCH(QString, status);
        TForm1 form;
        showAndWait(form);
        command(form);
        QCOMPARE(form.scene().State, ready);
        QCOMPARE(form.statusPanelText(1), status);
        QCOMPARE(form.scene().Background, form.scene().picture());
        QVERIFY(dialogs_.errors.isEmpty());
        // The eyes stand centred 50 pixels above the bottom edge.
        if (ready != State::StereoReady) {
            QCOMPARE(form.scene().EyePictureRect.bottom, form.scene().H() - 50);
        }
        if (ready == State::AutostereoReady) {
            const int y = form.scene().H() / 2 - 50;
            QCOMPARE(form.scene().AutostereoLineY, y);
            QCOMPARE(form.scene().picture().pixel(form.scene().W() / 2 - 200, y),
                     NamedColor::Black);
            QCOMPARE(form.scene().picture().pixel(form.scene().W() / 2 + 199, y),
                     NamedColor::Black);
        }
    }

    // Every row of the transition table that starts from a ready state.
    void leftPressMoveRelease_data() {
        QTest::addColumn<ModeCommand>("command");
        QTest::addColumn<State>("ready");
        QTest::addColumn<State>("dragging");
        QTest::addColumn<bool>("pressDraws");
        QTest::addColumn<bool>("moveDraws");
        QTest::newRow("horopter") << ModeCommand(&TForm1::HoropterModeClick) << State::HoropterReady
                                  << State::HoropterDragging << true << true;
        QTest::newRow("fusion: every press draws, there is no drag")
            << ModeCommand(&TForm1::FusionModeClick) << State::FusionReady << State::FusionReady
            << true << false;
        QTest::newRow("autostereogram")
            << ModeCommand(&TForm1::AutostereoModeClick) << State::AutostereoReady
            << State::AutostereoDragging << true << true;
        // The press restores the pair as first drawn, which is what the mode showed.
        QTest::newRow("stereogram") << ModeCommand(&TForm1::StereoModeClick) << State::StereoReady
                                    << State::StereoDragging << false << true;
    }
    void leftPressMoveRelease() {
        QFETCH(ModeCommand, command);
        QFETCH(State, ready);
        QFETCH(State, dragging);
        QFETCH(bool, pressDraws);
        QFETCH(bool, moveDraws);
        TForm1 form;
        showAndWait(form);
        command(form);
        const QImage entered = form.scene().picture();
        QTest::mousePress(form.Image1, Qt::LeftButton, {}, QPoint(200, 120));
        QCOMPARE(form.scene().State, dragging);
        QCOMPARE(form.scene().picture() != entered, pressDraws);
        const QImage pressed = form.scene().picture();
        moveWith(form.Image1, QPoint(260, 140), Qt::LeftButton);
        QCOMPARE(form.scene().State, dragging);
        QCOMPARE(form.scene().picture() != pressed, moveDraws);
        const QImage moved = form.scene().picture();
        QTest::mouseRelease(form.Image1, Qt::LeftButton, {}, QPoint(260, 140));
        QCOMPARE(form.scene().State, ready);
        if (ready != State::StereoReady) {
            QCOMPARE(form.scene().picture(), moved); // the last drawing stays
        }
        const QImage released = form.scene().picture();
        moveWith(form.Image1, QPoint(300, 100), Qt::NoButton);
        QCOMPARE(form.scene().picture(), released);
    }

    void movesAreDispatchedByStateAlone() {
        TForm1 form;
        showAndWait(form);
        form.HoropterModeClick();
        QTest::mousePress(form.Image1, Qt::LeftButton, {}, QPoint(200, 120));
        const QImage pressed = form.scene().picture();
        // The release got lost somewhere: moves without a button still drag.
        moveWith(form.Image1, QPoint(330, 90), Qt::NoButton);
        QCOMPARE(form.scene().State, State::HoropterDragging);
        QVERIFY(form.scene().picture() != pressed);
        // A second press in the drag state only projects; it draws nothing.
        const QImage moved = form.scene().picture();
        QTest::mousePress(form.Image1, Qt::LeftButton, {}, QPoint(100, 100));
        QCOMPARE(form.scene().picture(), moved);
        QCOMPARE(form.scene().State, State::HoropterDragging);
        QTest::mouseRelease(form.Image1, Qt::LeftButton, {}, QPoint(100, 100));
        QCOMPARE(form.scene().State, State::HoropterReady);
    }

    void rightClickDuringALeftDrag() {
        TForm1 form;
        showAndWait(form);
        form.HoropterModeClick();
        QTest::mousePress(form.Image1, Qt::LeftButton, {}, QPoint(200, 120));
        const QImage pressed = form.scene().picture();
        QTest::mousePress(form.Image1, Qt::RightButton, {}, QPoint(10, 20));
        QTest::mouseRelease(form.Image1, Qt::RightButton, {}, QPoint(30, 40));
        QCOMPARE(form.scene().RightDownPos, QPoint(10, 20));
        QCOMPARE(form.scene().LabelPos, QPoint(30, 40));
        QTRY_VERIFY(form.PopupMenu1->isVisible());
        form.PopupMenu1->close();
        QCOMPARE(form.scene().State, State::HoropterDragging);
        QCOMPARE(form.scene().picture(), pressed);
    }

    void optionsFlipTheirChecksAndRedrawNothing() {
        TForm1 form;
        showAndWait(form);
        form.HoropterModeClick();
        const QImage entered = form.scene().picture();
        form.Projektion1Click();
        form.Querdisparation1Click();
        form.Horopter1Click();
        QVERIFY(form.Projektion1->isChecked() && form.scene().Options.Projektion1);
        QVERIFY(form.Querdisparation1->isChecked() && form.scene().Options.Querdisparation1);
        QVERIFY(form.Horopter1->isChecked() && form.scene().Options.Horopter1);
        QCOMPARE(form.scene().picture(), entered);
        // The marks follow the option at once; the lines come with the next entry.
        const TPointX line = form.scene().LeftProjectionLine;
        QTest::mousePress(form.Image1, Qt::LeftButton, {}, QPoint(200, 120));
        QTest::mouseRelease(form.Image1, Qt::LeftButton, {}, QPoint(200, 120));
        QCOMPARE(form.scene().picture().pixel(line.x - 149, line.y), NamedColor::White);
        const TPointX mark = form.scene().LeftProjectionMark;
        const QRgb markColour = form.scene().picture().pixel(mark.x, mark.y);
        QVERIFY(markColour == NamedColor::Gray || markColour == NamedColor::Red);
        form.HoropterModeClick();
        QCOMPARE(form.scene().picture().pixel(line.x - 149, line.y), NamedColor::Black);
        form.Projektion1->trigger(); // the menu item flips it back
        QVERIFY(!form.scene().Options.Projektion1);
    }

    void resizeEntersTheModeAfresh_data() {
        QTest::addColumn<ModeCommand>("command");
        QTest::addColumn<State>("ready");
        QTest::newRow("horopter") << ModeCommand(&TForm1::HoropterModeClick)
                                  << State::HoropterReady;
        QTest::newRow("fusion") << ModeCommand(&TForm1::FusionModeClick) << State::FusionReady;
        QTest::newRow("autostereogram")
            << ModeCommand(&TForm1::AutostereoModeClick) << State::AutostereoReady;
    }
    void resizeEntersTheModeAfresh() {
        QFETCH(ModeCommand, command);
        QFETCH(State, ready);
        TForm1 form;
        showAndWait(form);
        form.Horopter1->setChecked(true);
        form.Projektion1->setChecked(true);
        command(form);
        const QImage entered = form.scene().picture();
        const QSize size = form.size();
        // Draw something over the static scene, and a trace into it.
        for (int y = 40; y < form.scene().H() - 200; y += 3) {
            QTest::mousePress(form.Image1, Qt::LeftButton, {}, QPoint(form.scene().W() / 2, y));
            QTest::mouseRelease(form.Image1, Qt::LeftButton, {}, QPoint(form.scene().W() / 2, y));
        }
        form.resize(size + QSize(40, 30));
        QTRY_COMPARE(form.scene().picture().size(), form.Image1->size());
        QCOMPARE(form.scene().State, ready);
        QCOMPARE(form.scene().EyePictureRect.bottom, form.scene().H() - 50);
        form.resize(size);
        QTRY_COMPARE(form.scene().picture().size(), entered.size());
        QCOMPARE(form.scene().picture(), entered);
        QCOMPARE(form.scene().Background, entered);
    }

    void theStereogramProjectsNothing() {
        TForm1 form;
        showAndWait(form);
        form.HoropterModeClick();
        QTest::mousePress(form.Image1, Qt::LeftButton, {}, QPoint(200, 120));
        QTest::mouseRelease(form.Image1, Qt::LeftButton, {}, QPoint(200, 120));
        const Scene& scene = form.scene();
        const std::array<TPointX, 4> before{scene.LeftRetinaImage, scene.RightRetinaImage,
                                            scene.LeftProjectionMark, scene.RightProjectionMark};
        form.StereoModeClick();
        QTest::mousePress(form.Image1, Qt::LeftButton, {}, QPoint(300, 60));
        moveWith(form.Image1, QPoint(320, 90), Qt::LeftButton);
        QTest::mouseRelease(form.Image1, Qt::LeftButton, {}, QPoint(320, 90));
        const std::array<TPointX, 4> after{scene.LeftRetinaImage, scene.RightRetinaImage,
                                           scene.LeftProjectionMark, scene.RightProjectionMark};
        QVERIFY(before == after);
        QCOMPARE(scene.State, State::StereoReady);
    }

    void resizeInTheStereogramShowsANewPair() {
        TForm1 form;
        showAndWait(form);
        form.scene().Clock = [] { return std::int64_t{1000}; };
        form.StereoModeClick();
        const QRect pair(form.scene().W() / 2 - 250, 50, 500, 200);
        const QImage first = form.scene().picture().copy(pair);
        form.scene().Clock = [] { return std::int64_t{2000}; };
        form.resize(form.size() + QSize(0, 12)); // same width: the pair stays in place
        QTRY_COMPARE(form.scene().picture().size(), form.Image1->size());
        QCOMPARE(form.scene().State, State::StereoReady);
        QVERIFY(form.scene().picture().copy(pair) != first);
        QCOMPARE(form.statusPanelText(1), QStringLiteral("Modus: Stereogramm"));
    }

    void resizeDuringADragOnlyClears() {
        TForm1 form;
        showAndWait(form);
        form.HoropterModeClick();
        QTest::mousePress(form.Image1, Qt::LeftButton, {}, QPoint(200, 120));
        form.resize(form.size() + QSize(20, 20));
        QTRY_COMPARE(form.scene().picture().size(), form.Image1->size());
        QCOMPARE(form.scene().State, State::HoropterDragging);
        const QImage& shown = form.scene().picture();
        QCOMPARE(shown.pixel(shown.width() / 2, shown.height() - 70), NamedColor::White);
        QTest::mouseRelease(form.Image1, Qt::LeftButton, {}, QPoint(200, 120));
    }

    void aMissingEyePictureLeavesTheModeAsItWas() {
        TForm1 form;
        showAndWait(form);
        form.FusionModeClick();
        const QImage background = form.scene().Background;
        form.scene().EyePictureFile = QStringLiteral("missing.bmp");
        QTest::mouseClick(form.HoropterMode, Qt::LeftButton, {}, QPoint(5, 8));
        QCOMPARE(dialogs_.errors,
                 QStringList{QStringLiteral("Duocula|Cannot open file missing.bmp")});
        QCOMPARE(form.scene().State, State::FusionReady);
        QCOMPARE(form.statusPanelText(1), QStringLiteral("Modus: Fusion"));
        QCOMPARE(form.scene().Background, background);
        QCOMPARE(form.scene().DirtyRect, TRect{});
        const QImage white = [&] {
            QImage picture(form.scene().picture().size(), QImage::Format_RGB32);
            picture.fill(NamedColor::White);
            return picture;
        }();
        QCOMPARE(form.scene().picture(), white);
    }

    // At the start size every figure finds its fixation point, from either menu alike.
    void drawCommandsFromBothMenus_data() {
        QTest::addColumn<QString>("mainItem");
        QTest::addColumn<QString>("dropDownItem");
        QTest::newRow("theoretical") << "TheortischerHoropter1"
                                     << "TheoretischerHoropter1";
        QTest::newRow("empirical") << "EmpirischerHoropter2"
                                   << "EmpirischerHoropter1";
        QTest::newRow("Panum") << "PanumschesAreal2"
                               << "PanumschesAreal1";
        QTest::newRow("fixation point") << "Fixationspunkt3"
                                        << "Fixationspunkt2";
    }
    void drawCommandsFromBothMenus() {
        QFETCH(QString, mainItem);
        QFETCH(QString, dropDownItem);
        QImage figures[2];
        for (int i = 0; i < 2; ++i) {
            TForm1 form;
            showAndWait(form);
            QCOMPARE(form.frameGeometry().size(), QSize(671, 540));
            form.HoropterModeClick();
            const QImage entered = form.scene().Background;
            auto* item = form.findChild<QAction*>(i == 0 ? mainItem : dropDownItem);
            QVERIFY(item != nullptr);
            item->trigger();
            QVERIFY(form.scene().Background != entered);
            QCOMPARE(form.scene().picture(), form.scene().Background);
            QCOMPARE(form.scene().State, State::HoropterReady);
            figures[i] = form.scene().Background;
        }
        QCOMPARE(figures[0], figures[1]);
    }

    void captionsFromTheContextMenu() {
        TForm1 form;
        showAndWait(form);
        QTest::mousePress(form.Image1, Qt::RightButton, {}, QPoint(200, 150));
        QTest::mouseRelease(form.Image1, Qt::RightButton, {}, QPoint(120, 80));
        QTRY_VERIFY(form.PopupMenu1->isVisible());
        form.PopupMenu1->close();
        form.THoropter1->trigger();
        const QImage& shown = form.scene().picture();
        QCOMPARE(shown.pixel(200, 150), NamedColor::Black); // the leader line starts at the press
        int inked = 0;
        for (int y = 76; y < 104; ++y) {
            for (int x = 120; x < 200; ++x) {
                inked += shown.pixel(x, y) != NamedColor::White ? 1 : 0;
            }
        }
        QVERIFY(inked > 50);                         // both lines of text
        QCOMPARE(form.scene().State, State::NoMode); // captions work before any mode too
    }

    // A drag step repaints what it erased and what it drew, not the whole workspace.
    void aDragStepRepaintsOnlyItsDamage() {
        TForm1 form;
        showAndWait(form);
        form.HoropterModeClick();
        QTest::mousePress(form.Image1, Qt::LeftButton, {}, QPoint(200, 120));
        const TRect before = form.scene().DirtyRect;
        // Paints what the mode entry and the press left pending, now: a wait would leave it
        // to the spy whenever the machine is slower than the wait.
        form.Image1->repaint();
        PaintSpy spy;
        form.Image1->installEventFilter(&spy);
        moveWith(form.Image1, QPoint(210, 125), Qt::LeftButton);
        const TRect after = form.scene().DirtyRect;
        QTRY_VERIFY(!spy.painted.isEmpty());
        const QRect allowed =
            QRect(QPoint(before.Left, before.Top), QPoint(before.Right - 1, before.Bottom - 1))
                .united(
                    QRect(QPoint(after.Left, after.Top), QPoint(after.Right - 1, after.Bottom - 1)))
                .adjusted(-1, -1, 1, 1);
        QVERIFY2(allowed.contains(spy.painted.boundingRect()),
                 qPrintable(QStringLiteral("painted %1,%2 %3x%4")
                                .arg(spy.painted.boundingRect().x())
                                .arg(spy.painted.boundingRect().y())
                                .arg(spy.painted.boundingRect().width())
                                .arg(spy.painted.boundingRect().height())));
        QTest::mouseRelease(form.Image1, Qt::LeftButton, {}, QPoint(210, 125));
    }
};

int main(int argc, char* argv[]) {
    DuoculaApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Duocula"));
    PointerStatesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_pointer_states.moc"
