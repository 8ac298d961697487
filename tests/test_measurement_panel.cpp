// The "Messwerte" panel in the real main window: hidden until asked for, remembered,
// following every drag step and click (at most about 30 repaints a second, always ending
// on the latest values), the scale dialog's refusals, and the trace export.

#include "scene/measure/pair_viewing.h"
#include "scene/measure/point_measurements.h"
#include "scene/measure/scale_presets.h"
#include "scene/modes/modes.h"
#include "scene/picture_eyes/retinal_projection.h"
#include "scene/scene.h"
#include "support/eye_offsets.h"
#include "support/main_window_fixture.h"
#include "support/scripted_dialogs.h"
#include "ui/duocula_application.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/measurement_panel.h"
#include "ui/scale_dialog.h"
#include "ui/user_settings.h"
#include "ui/workspace_view.h"

#include "canvas/canvas.h"
#include "ui/measurements_control.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QTranslator>
#include <QtTest>

#include <cmath>

#include <tuple>

namespace {

// Delivers one drag step. A move event carries no button of its own, so the third argument is
// NoButton, and the held left button goes into the button state, which tells a drag from plain
// hovering. sendEvent runs the handlers before it returns, so the event can live on the stack and
// the scene has seen the move by the next line.
void moveWith(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// The window shown with the panel open (Ctrl+M), once the workspace has taken the room
// the panel leaves it.
void showWithPanel(MainWindow& mainWindow) {
    showAndWait(mainWindow);
    findChildNamed<QAction>(mainWindow, "measurementsAction")->trigger();
    QTRY_COMPARE(inside(mainWindow).scene().picture().size(),
                 inside(mainWindow).workspaceView()->size());
}

} // namespace

class MeasurementPanelTest : public QObject {
    Q_OBJECT

    ScriptedDialogs dialogs_;

private slots:
    // Runs once before the first test. The cast holds because main() below creates a
    // DuoculaApplication; with a plain QApplication it would be undefined behaviour. The working
    // directory is switched so that relative file names resolve inside the data directory.
    void initTestCase() {
        static_cast<DuoculaApplication*>(qApp)->setDialogs(&dialogs_);
        QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR)));
    }
    // QtTest calls this before each test function and again before each data row. A message left
    // from one refused row would otherwise spoil the count of exactly one in the next, and a
    // stored panel state would leak into the test of the default.
    void init() {
        isolateSettings();
        dialogs_.clear();
    }

    // Hidden by default; Ctrl+M shows it and the next start remembers; the item sits after
    // the two toolbar items of the context menu's "Anzeigen" submenu.
    void shownOnRequestAndRemembered() {
        {
            MainWindow mainWindow;
            showAndWait(mainWindow);
            QVERIFY(!inside(mainWindow).measurementPanel()->isVisible());
            QCOMPARE(findChildNamed<QMenu>(mainWindow, "viewMenu")
                         ->actions()
                         .indexOf(findChildNamed<QAction>(mainWindow, "measurementsAction")),
                     2);
            QCOMPARE(findChildNamed<QAction>(mainWindow, "measurementsAction")->text(),
                     QStringLiteral("Messwerte"));
            mainWindow.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
            QTest::keyClick(&mainWindow, Qt::Key_M, Qt::ControlModifier);
            QVERIFY(inside(mainWindow).measurementPanel()->isVisible());
            QVERIFY(findChildNamed<QAction>(mainWindow, "measurementsAction")->isChecked());
            QVERIFY(UserSettings::load().measurementsShown);
        }
        // Closing the program is not hiding the panel.
        QVERIFY(UserSettings::load().measurementsShown);
        {
            MainWindow mainWindow;
            showAndWait(mainWindow);
            QVERIFY(inside(mainWindow).measurementPanel()->isVisible());
            inside(mainWindow).measurementPanel()->close(); // the panel's own close button
            QVERIFY(!inside(mainWindow).measurementPanel()->isVisible());
            QVERIFY(!findChildNamed<QAction>(mainWindow, "measurementsAction")->isChecked());
        }
        QVERIFY(!UserSettings::load().measurementsShown);
    }

    // Every drag step brings the numbers up to date; "–" where nothing is defined.
    void followsTheDrag() {
        MainWindow mainWindow;
        showWithPanel(mainWindow);
        enterHoropterMode(mainWindow);
        QTRY_COMPARE(inside(mainWindow).measurementPanel()->valueText(QStringLiteral("vergenceP")),
                     QStringLiteral("–"));

        const QPoint at(inside(mainWindow).scene().width() / 2 - 40,
                        inside(mainWindow).scene().height() / 3);
        QTest::mousePress(inside(mainWindow).workspaceView(), Qt::LeftButton, {}, at);
        Scene& scene = inside(mainWindow).scene();
        const auto expected = [&](QPoint p) {
            const std::optional<TPointX> f = FixationPointOf(scene);
            return Measure(scene, TPointX(p.x(), p.y()), f, inside(mainWindow).settings().scale,
                           false);
        };
        const Measurements pressed = expected(at);
        QTRY_COMPARE(inside(mainWindow).measurementPanel()->valueText(QStringLiteral("vergenceP")),
                     QLocale(QLocale::German).toString(*pressed.vergenceAtP, 'f', 1) +
                         QStringLiteral("°"));
        QTRY_VERIFY(inside(mainWindow).measurementPanel()->valueText(QStringLiteral("vergenceF")) !=
                    QStringLiteral("–"));

        const QPoint nearer(at.x(), scene.LeftLens.y - 40);
        moveWith(inside(mainWindow).workspaceView(), nearer);
        QTRY_VERIFY2(
            inside(mainWindow)
                .measurementPanel()
                ->valueText(QStringLiteral("disparity"))
                .endsWith("′ gekreuzt"),
            qPrintable(
                inside(mainWindow).measurementPanel()->valueText(QStringLiteral("disparity"))));
        QTRY_VERIFY(inside(mainWindow)
                        .measurementPanel()
                        ->valueText(QStringLiteral("left"))
                        .endsWith(QStringLiteral("temporal")));

        // On a lens the point has no direction from it.
        moveWith(inside(mainWindow).workspaceView(), QPoint(scene.LeftLens.x, scene.LeftLens.y));
        QTRY_COMPARE(inside(mainWindow).measurementPanel()->valueText(QStringLiteral("vergenceP")),
                     QStringLiteral("–"));
        QTRY_COMPARE(inside(mainWindow).measurementPanel()->valueText(QStringLiteral("disparity")),
                     QStringLiteral("–"));
        QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::LeftButton, {},
                            QPoint(scene.LeftLens.x, scene.LeftLens.y));
    }

    // The panel's words every 7 pixels of a 640 x 480 horopter workspace: "auf dem
    // Horopter" exactly where the marks share a column, "gekreuzt" where the bar is lime
    // (the left mark left of the right one), "ungekreuzt" where it is aqua; each image on
    // the fovea, nasal or temporal as its mark stands at, right or left of F's mark.
    void wordsFollowTheMarks() {
        Scene scene;
        setStandardEyes(scene, QStringLiteral(DUOCULA_DATA_DIR "/augen.bmp"));
        scene.resizePicture(640, 480);
        EnterHoropterMode(scene);
        const std::optional<TPointX> f = FixationPointOf(scene);
        QVERIFY(f.has_value());
        const ObjectImages atF = ImagesOf(scene, *f);
        const int foveaLeft = atF.leftMark.x;
        const int foveaRight = atF.rightMark.x;
        // The image's word for a mark `columns` right of F's in that eye.
        const auto side = [](int columns, const char* rightwards, const char* leftwards) {
            return columns == 0  ? QStringLiteral("(Fovea)")
                   : columns > 0 ? QString::fromUtf8(rightwards)
                                 : QString::fromUtf8(leftwards);
        };
        for (int y = 0; y < scene.height(); y += 7) {
            for (int x = 0; x < scene.width(); x += 7) {
                const TPointX p(x, y);
                const Measurements m = Measure(scene, p, f, PhysicalScale{}, false);
                if (!m.leftImage || !m.rightImage) {
                    continue; // on a lens
                }
                const ObjectImages images = ImagesOf(scene, p);
                const int left = images.leftMark.x;
                const int right = images.rightMark.x;
                const QHash<QString, QString> texts = MeasurementPanel::pointTexts(m);
                const QString disparity = texts[QStringLiteral("disparity")];
                const QString at = QStringLiteral("P (%1, %2), marks %3 and %4: %5, %6, %7")
                                       .arg(x)
                                       .arg(y)
                                       .arg(left)
                                       .arg(right)
                                       .arg(disparity, texts[QStringLiteral("left")],
                                            texts[QStringLiteral("right")]);
                if (left == right) {
                    QVERIFY2(disparity == QStringLiteral("0′ (auf dem Horopter)"), qPrintable(at));
                } else {
                    QVERIFY2(disparity.endsWith(left < right ? QStringLiteral("′ gekreuzt")
                                                             : QStringLiteral("′ ungekreuzt")),
                             qPrintable(at));
                }
                QVERIFY2(texts[QStringLiteral("left")].endsWith(
                             side(left - foveaLeft, "nasal", "temporal")),
                         qPrintable(at));
                QVERIFY2(texts[QStringLiteral("right")].endsWith(
                             side(right - foveaRight, "temporal", "nasal")),
                         qPrintable(at));
            }
        }
    }

    // Clicked at F in the window, the panel shows F's images on both foveae and F on the
    // horopter.
    void fixationPointOnTheFoveae() {
        MainWindow mainWindow;
        showWithPanel(mainWindow);
        enterHoropterMode(mainWindow);
        const std::optional<TPointX> f = FixationPointOf(inside(mainWindow).scene());
        QVERIFY(f.has_value());
        QTest::mouseClick(inside(mainWindow).workspaceView(), Qt::LeftButton, {},
                          QPoint(f->x, f->y));
        const MeasurementPanel* panel = inside(mainWindow).measurementPanel();
        QTRY_COMPARE(panel->valueText(QStringLiteral("disparity")),
                     QStringLiteral("0′ (auf dem Horopter)"));
        QTRY_COMPARE(panel->valueText(QStringLiteral("left")), QStringLiteral("0,0° (Fovea)"));
        QTRY_COMPARE(panel->valueText(QStringLiteral("right")), QStringLiteral("0,0° (Fovea)"));
    }

    // F's row names the frame its numbers are in: the standard look measures from the line
    // through the lenses; the free gaze gives distance and direction from the midpoint
    // between the eyes, where F is placed.
    void fixationRowNamesItsFrame() {
        MainWindow mainWindow;
        mainWindow.resize(1000, 700);
        showWithPanel(mainWindow);
        enterHoropterMode(mainWindow);
        const MeasurementPanel* panel = inside(mainWindow).measurementPanel();
        const auto* value = findChildNamed<QLabel>(*panel, "distanceF");
        const auto label = [&] {
            for (const QLabel* l : panel->findChildren<QLabel*>()) {
                if (l->buddy() == value) {
                    return l->text();
                }
            }
            return QString();
        };
        QTRY_COMPARE(label(), QStringLiteral("Abstand F von der Linsenlinie:"));
        findChildNamed<QAction>(mainWindow, "freeGazeAction")->trigger();
        QTRY_COMPARE(label(), QStringLiteral("Abstand F von der Augenmitte:"));
        const QPointF f = inside(mainWindow).scene().freeGaze().fixationMm();
        QTRY_VERIFY2(value->text().startsWith(
                         numberLocale().toString(std::hypot(f.x(), f.y()) / 10.0, 'f', 1)),
                     qPrintable(value->text()));
        findChildNamed<QAction>(mainWindow, "freeGazeAction")->trigger();
        QTRY_COMPARE(label(), QStringLiteral("Abstand F von der Linsenlinie:"));
    }

    void fusionClicksAndTheStereogram() {
        MainWindow mainWindow;
        showWithPanel(mainWindow);
        enterFusionMode(mainWindow);
        QTest::mouseClick(inside(mainWindow).workspaceView(), Qt::LeftButton, {},
                          QPoint(inside(mainWindow).scene().width() / 2,
                                 inside(mainWindow).scene().height() / 3));
        QTRY_VERIFY2(
            inside(mainWindow)
                .measurementPanel()
                ->valueText(QStringLiteral("fused"))
                .endsWith("(Toleranz 6,0°)"),
            qPrintable(inside(mainWindow).measurementPanel()->valueText(QStringLiteral("fused"))));
        // The fusion row's value stands in the column of the point's values, also at
        // another zoom, where the labels' widths change.
        for (const double zoom : {1.0, 1.5}) {
            inside(mainWindow).measurementPanel()->setZoom(zoom);
            QTRY_VERIFY(
                inside(mainWindow).measurementPanel()->findChild<QLabel*>("fused")->isVisible());
            const auto column = [&](const char* key) {
                const auto* value =
                    findChildNamed<QLabel>(*inside(mainWindow).measurementPanel(), key);
                return value->mapTo(inside(mainWindow).measurementPanel(), QPoint(0, 0)).x();
            };
            QTRY_COMPARE(column("fused"), column("vergenceP"));
            QCOMPARE(column("distanceF"), column("vergenceP"));
        }
        inside(mainWindow).measurementPanel()->setZoom(1.0);

        // Entered, the stereogram's patch lies in the pattern without disparity.
        mainWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
        QTest::keyClick(&mainWindow, Qt::Key_4, Qt::ControlModifier);
        QCOMPARE(inside(mainWindow).scene().state, State::StereoReady);
        QTRY_COMPARE(inside(mainWindow).measurementPanel()->valueText(QStringLiteral("cells")),
                     QStringLiteral("0,00 Zellen"));
        QCOMPARE(inside(mainWindow).measurementPanel()->valueText(QStringLiteral("screenPixels")),
                 QStringLiteral("0 Pixel"));
        QCOMPARE(
            inside(mainWindow).measurementPanel()->valueText(QStringLiteral("stereoDisparity")),
            QStringLiteral("0,0′"));
        QVERIFY(inside(mainWindow).measurementPanel()->findChild<QLabel*>("cells")->isVisible());
        QVERIFY(!inside(mainWindow).measurementPanel()->findChild<QLabel*>("fused")->isVisible());
        const QPoint from(inside(mainWindow).scene().width() / 2 - 150, 100);
        QTest::mousePress(inside(mainWindow).workspaceView(), Qt::LeftButton, {}, from);
        moveWith(inside(mainWindow).workspaceView(), from + QPoint(60, 0));
        QTRY_COMPARE(inside(mainWindow).measurementPanel()->valueText(QStringLiteral("cells")),
                     QStringLiteral("15,00 Zellen"));
        QTRY_VERIFY(inside(mainWindow)
                        .measurementPanel()
                        ->valueText(QStringLiteral("stereoDisparity"))
                        .endsWith("gekreuzt"));
        QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::LeftButton, {},
                            from + QPoint(60, 0));
        QTRY_COMPARE(inside(mainWindow).measurementPanel()->valueText(QStringLiteral("cells")),
                     QStringLiteral("15,00 Zellen"));
    }

    // The deviation typed into its box with a decimal comma or point: taken once complete,
    // drawn, remembered and shown as the abathic distance in the language's notation. What a
    // spin box refuses (letters, a third decimal) is not typed, and a number beyond the
    // range of 0 to 0,5 is clamped to it.
    void typedDeviation_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("taken");
        QTest::addColumn<QString>("abathic");
        QTest::newRow("0,25") << false << "0,25" << 0.25 << "25,2 cm";
        QTest::newRow("0,05") << false << "0,05" << 0.05 << "126,0 cm";
        QTest::newRow("0,5") << false << "0,5" << 0.5 << "12,6 cm";
        QTest::newRow("0,45") << false << "0,45" << 0.45 << "14,0 cm";
        QTest::newRow("0,1") << false << "0,1" << 0.1 << "63,0 cm";
        QTest::newRow("0") << false << "0" << 0.0 << "– (in jeder Entfernung gekrümmt)";
        QTest::newRow("a third decimal") << false << "0,125" << 0.12 << "52,5 cm";
        QTest::newRow("beyond 0,5") << false << "0,7" << 0.5 << "12,6 cm";
        QTest::newRow("below 0") << false << "-0,2" << 0.0 << "– (in jeder Entfernung gekrümmt)";
        QTest::newRow("nan") << false << "nan" << 0.3 << "21,0 cm";
        QTest::newRow("inf") << false << "inf" << 0.3 << "21,0 cm";
        QTest::newRow("letters") << false << "viel" << 0.3 << "21,0 cm";
        QTest::newRow("German, a point") << false << "0.25" << 0.25 << "25,2 cm";
        QTest::newRow("English, 0.25") << true << "0.25" << 0.25 << "25.2 cm";
        QTest::newRow("English, a comma") << true << "0,25" << 0.25 << "25.2 cm";
        QTest::newRow("English, beyond 0.5") << true << "0.7" << 0.5 << "12.6 cm";
        QTest::newRow("English, letters") << true << "abc" << 0.3 << "21.0 cm";
    }
    void typedDeviation() {
        QFETCH(bool, english);
        QFETCH(QString, typed);
        QFETCH(double, taken);
        QFETCH(QString, abathic);
        QTranslator program;
        QTranslator qt;
        if (english) {
            loadLanguage(Language::English, program, qt);
            QVERIFY(QCoreApplication::installTranslator(&program));
        }
        const auto german = qScopeGuard([&] { QCoreApplication::removeTranslator(&program); });
        MainWindow mainWindow;
        mainWindow.resize(1000, 700);
        showAndWait(mainWindow);
        findChildNamed<QAction>(mainWindow, "measurementsAction")->trigger();
        findChildNamed<QAction>(mainWindow, "freeGazeAction")->trigger();
        findChildNamed<QAction>(mainWindow, "horopterModeAction")->trigger();
        MeasurementPanel* panel = inside(mainWindow).measurementPanel();
        auto* h = findChildNamed<QDoubleSpinBox>(*panel, "heringHillebrand");
        QTRY_VERIFY(h->isVisible());
        // From a deviation of its own, so that a refusal cannot pass for the default.
        h->setValue(0.3);
        QCOMPARE(inside(mainWindow).scene().freeGaze().heringHillebrand(), 0.3);
        h->setFocus();
        h->selectAll();
        QTest::keyClicks(h, typed);
        QTest::keyClick(h, Qt::Key_Return);
        QCOMPARE(h->value(), taken);
        QCOMPARE(inside(mainWindow).scene().freeGaze().heringHillebrand(), taken);
        QCOMPARE(UserSettings::load().heringHillebrand, taken);
        QTRY_COMPARE(panel->valueText(QStringLiteral("abathic")), abathic);
        QCOMPARE(h->text(), numberLocale().toString(taken, 'f', 2));
    }

    // The patch moved to the right in the left picture: nearer with parallel eyes and in the
    // anaglyph (the left picture goes to the left eye), farther when the eyes cross over,
    // where the surround itself stands in front of the screen. The choice is remembered.
    void theWayOfViewingDecidesTheSign() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        findChildNamed<QAction>(mainWindow, "measurementsAction")->trigger();
        QTRY_VERIFY(inside(mainWindow).workspaceView()->showsScene());
        enterStereoMode(mainWindow);
        const QPoint from(inside(mainWindow).scene().width() / 2 - 150, 100);
        QTest::mousePress(inside(mainWindow).workspaceView(), Qt::LeftButton, {}, from);
        moveWith(inside(mainWindow).workspaceView(), from + QPoint(20, 0));
        QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::LeftButton, {},
                            from + QPoint(20, 0));
        const MeasurementPanel* panel = inside(mainWindow).measurementPanel();
        const auto text = [panel](const char* key) { return panel->valueText(QLatin1String(key)); };

        // The panel shows the drag's values at most 30 ms late: waited for, so that the
        // entry's zero is not read for them on a busy machine.
        QTRY_COMPARE(text("cells"), QStringLiteral("5,00 Zellen"));

        // Parallel may already be the way shown, so the sign itself is waited for.
        findChildNamed<QAction>(mainWindow, "parallelViewingAction")->trigger();
        QTRY_VERIFY2(text("stereoDisparity").endsWith(QStringLiteral("′ gekreuzt")),
                     qPrintable(text("stereoDisparity")));
        QCOMPARE(text("viewing"), QStringLiteral("Parallelblick"));

        findChildNamed<QAction>(mainWindow, "crossedViewingAction")->trigger();
        QTRY_COMPARE(text("viewing"), QStringLiteral("Kreuzblick"));
        QVERIFY2(text("stereoDisparity").endsWith(QStringLiteral("′ ungekreuzt")),
                 qPrintable(text("stereoDisparity")));
        QVERIFY2(text("depth").endsWith(QStringLiteral("cm hinter der Umgebung")),
                 qPrintable(text("depth")));
        QVERIFY2(text("surround").endsWith(QStringLiteral("cm vor den Augen")),
                 qPrintable(text("surround")));
        QCOMPARE(UserSettings::load().pairViewing, std::optional(PairViewing::Crossed));

        // Shown as an anaglyph, the pair is seen that way whatever free viewing is chosen.
        findChildNamed<QAction>(mainWindow, "anaglyphAction")->trigger();
        QTRY_COMPARE(text("viewing"), QStringLiteral("Anaglyphe"));
        QVERIFY(text("stereoDisparity").endsWith(QStringLiteral("′ gekreuzt")));
        QVERIFY2(text("depth").endsWith(QStringLiteral("cm vor dem Bild")),
                 qPrintable(text("depth")));
        findChildNamed<QAction>(mainWindow, "anaglyphAction")->trigger();
        QTRY_COMPARE(text("viewing"), QStringLiteral("Kreuzblick"));
    }

    // Out of range or not a number: refused with a message naming the value, the dialog
    // stays, the old values stay. Within range: taken.
    void scaleDialog_data() {
        QTest::addColumn<QString>("interocular");
        QTest::addColumn<QString>("viewing");
        QTest::addColumn<QString>("pitch");
        QTest::addColumn<QString>("refusal"); // empty: accepted
        QTest::newRow("within range") << "65,5"
                                      << "120"
                                      << "0.3"
                                      << "";
        QTest::newRow("eyes too close") << "39"
                                        << "60"
                                        << "0,25"
                                        << "Augenabstand";
        QTest::newRow("eyes too far apart") << "90,5"
                                            << "60"
                                            << "0,25"
                                            << "Augenabstand";
        QTest::newRow("not a number") << "63"
                                      << "weit"
                                      << "0,25"
                                      << "Betrachtungsabstand";
        QTest::newRow("pixels too large") << "63"
                                          << "60"
                                          << "5,5"
                                          << "Pixelabstand";
    }
    void scaleDialog() {
        QFETCH(QString, interocular);
        QFETCH(QString, viewing);
        QFETCH(QString, pitch);
        QFETCH(QString, refusal);
        const PhysicalScale old;
        ScaleDialog dialog(old, ScalePreset::Screen, ScreenFacts{}, dialogs_);
        dialog.interocularEdit->setText(interocular);
        dialog.viewingDistanceEdit->setText(viewing);
        dialog.pixelPitchEdit->setText(pitch);
        dialog.show();
        dialog.accept();
        if (refusal.isEmpty()) {
            QVERIFY(dialogs_.messages.isEmpty());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.scale().interocularMm, 65.5);
            QCOMPARE(dialog.scale().viewingDistanceCm, 120.0);
            QCOMPARE(dialog.scale().pixelPitchMm, 0.3);
        } else {
            QCOMPARE(dialogs_.messages.size(), 1);
            QVERIFY2(dialogs_.messages.constFirst().contains(refusal),
                     qPrintable(dialogs_.messages.constFirst()));
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.scale().interocularMm, old.interocularMm);
            QCOMPARE(dialog.scale().viewingDistanceCm, old.viewingDistanceCm);
            QCOMPARE(dialog.scale().pixelPitchMm, old.pixelPitchMm);
        }
    }

    // The presets fill in the screen's values and say so; typing a value of neither makes
    // them the user's own, and OK keeps what the fields say.
    void scalePresets() {
        const ScreenFacts screen{0.2646, 1920};
        PhysicalScale own;
        own.interocularMm = 58.0;
        ScaleDialog dialog(own, ScalePreset::Custom, screen, dialogs_);
        QVERIFY(dialog.customValues->isChecked());
        dialog.lectureHallPreset->click();
        QCOMPARE(dialog.viewingDistanceEdit->text(), QStringLiteral("800"));
        QCOMPARE(dialog.pixelPitchEdit->text(), QStringLiteral("1,5625"));
        QCOMPARE(dialog.interocularEdit->text(), QStringLiteral("58"));
        dialog.screenPreset->click();
        QCOMPARE(dialog.viewingDistanceEdit->text(), QStringLiteral("60"));
        QCOMPARE(dialog.pixelPitchEdit->text(), QStringLiteral("0,2646"));
        // Typed to the hall's values, the hall is marked.
        QTest::keyClicks(dialog.viewingDistanceEdit, QStringLiteral("0"));
        QVERIFY(dialog.customValues->isChecked());
        dialog.viewingDistanceEdit->clear();
        QTest::keyClicks(dialog.viewingDistanceEdit, QStringLiteral("800"));
        dialog.pixelPitchEdit->clear();
        QTest::keyClicks(dialog.pixelPitchEdit, QStringLiteral("1,5625"));
        QVERIFY(dialog.lectureHallPreset->isChecked());
        dialog.accept();
        QCOMPARE(dialog.preset(), ScalePreset::LectureHall);
        QCOMPARE(dialog.scale().pixelPitchMm, 1.5625);
        QCOMPARE(dialog.scale().viewingDistanceCm, 800.0);
        QCOMPARE(dialog.scale().interocularMm, 58.0);
    }

    // The panel names the preset the settings hold, the hall's values follow this screen's
    // width, and a key of no preset is the screen's.
    void panelNamesThePreset_data() {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("shown");
        QTest::newRow("screen") << "screen"
                                << "Bildschirm";
        QTest::newRow("lecture hall") << "lectureHall"
                                      << "Hörsaal";
        QTest::newRow("custom") << "custom"
                                << "eigene Werte";
        QTest::newRow("nonsense") << "aula"
                                  << "Bildschirm";
    }
    void panelNamesThePreset() {
        QFETCH(QString, saved);
        QFETCH(QString, shown);
        QSettings file(QStringLiteral("Duocula"), QStringLiteral("Duocula"));
        file.setValue(QStringLiteral("scale/preset"), saved);
        file.setValue(QStringLiteral("scale/viewingDistanceCm"), 120.0);
        file.sync();
        MainWindow mainWindow;
        showAndWait(mainWindow);
        QCOMPARE(inside(mainWindow).measurementPanel()->valueText(QStringLiteral("preset")), shown);
        const ScreenFacts screen = inside(mainWindow).measurements().screenFacts();
        const double distance = inside(mainWindow).settings().scale.viewingDistanceCm;
        if (saved == QLatin1String("lectureHall")) {
            QCOMPARE(distance, 800.0);
            QCOMPARE(inside(mainWindow).settings().scale.pixelPitchMm,
                     3000.0 / screen.widthDevicePixels);
        } else {
            QCOMPARE(distance, saved == QLatin1String("custom") ? 120.0 : 60.0);
        }
    }

    // At 100 % the panel is as its window's font makes it, also after a larger zoom; at
    // 200 % and 400 % its capitals are twice and four times as high, its values as wide.
    void zoomedTexts() {
        QMainWindow window;
        window.setFont(dialogFont());
        auto* panel = new MeasurementPanel(&window);
        const auto look = [panel] {
            const QLabel* value = panel->findChild<QLabel*>(QStringLiteral("vergenceP"));
            return std::tuple(panel->font(), panel->widget()->minimumWidth(), value->size(),
                              panel->sizeHint());
        };
        QCOMPARE(panel->font(), dialogFont());
        const auto atFirst = look();
        const int capitals = QFontMetrics(panel->font()).capHeight();
        const int valueWidth = std::get<2>(atFirst).width();
        for (const double zoom : {2.0, 4.0}) {
            panel->setZoom(zoom);
            QVERIFY2(QFontMetrics(panel->font()).capHeight() >= capitals * zoom,
                     qPrintable(QString::number(QFontMetrics(panel->font()).capHeight())));
            QVERIFY(std::get<2>(look()).width() >= valueWidth * zoom * 0.9);
            QVERIFY(panel->widget()->minimumWidth() >= std::get<1>(atFirst) * zoom * 0.9);
        }
        panel->setZoom(1.0);
        QVERIFY(look() == atFirst);
    }

    // Opened in a window the screen has room beside, the panel widens the window by its
    // width and the workspace keeps its size; closed, it gives the width back. Where the
    // window already fills the screen's width the workspace makes room.
    void panelWidensTheWindow() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        const QRect available = mainWindow.screen()->availableGeometry();
        const int frame = mainWindow.frameGeometry().width() - mainWindow.width();
        const int atStart = inside(mainWindow).workspaceView()->width();
        mainWindow.resize(available.width() / 2 - frame, mainWindow.height());
        QTRY_VERIFY(inside(mainWindow).workspaceView()->width() < atStart &&
                    inside(mainWindow).workspaceView()->showsScene());
        const QSize workspace = inside(mainWindow).workspaceView()->size();
        const int width = mainWindow.width();
        QAction* panelAction = findChildNamed<QAction>(mainWindow, "measurementsAction");
        panelAction->trigger();
        QTRY_VERIFY(inside(mainWindow).measurementPanel()->isVisible());
        QVERIFY(mainWindow.width() > width + inside(mainWindow).measurementPanel()->width() / 2);
        QTRY_COMPARE(inside(mainWindow).workspaceView()->size(), workspace);
        QVERIFY(mainWindow.frameGeometry().right() <= available.right());
        inside(mainWindow).measurementPanel()->close();
        QTRY_COMPARE(mainWindow.width(), width);
        QTRY_COMPARE(inside(mainWindow).workspaceView()->size(), workspace);

        mainWindow.resize(available.width() - frame, mainWindow.height());
        QTRY_VERIFY(inside(mainWindow).workspaceView()->width() > workspace.width() &&
                    inside(mainWindow).workspaceView()->showsScene());
        const QSize wide = inside(mainWindow).workspaceView()->size();
        panelAction->trigger();
        QTRY_VERIFY(inside(mainWindow).workspaceView()->width() < wide.width());
        QCOMPARE(mainWindow.width(), available.width() - frame);
        panelAction->trigger();
        QTRY_COMPARE(inside(mainWindow).workspaceView()->size(), wide);
    }

    void traceExport() {
        MainWindow mainWindow;
        showAndWait(mainWindow);
        findChildNamed<QAction>(mainWindow, "traceAction")->setChecked(true);
        enterHoropterMode(mainWindow);
        Scene& scene = inside(mainWindow).scene();
        const std::optional<TPointX> f = FixationPointOf(scene);
        QVERIFY(f.has_value());
        // A drag through F leaves a trace dot there.
        QTest::mousePress(inside(mainWindow).workspaceView(), Qt::LeftButton, {},
                          QPoint(f->x, f->y + 5));
        moveWith(inside(mainWindow).workspaceView(), QPoint(f->x, f->y));
        QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::LeftButton, {},
                            QPoint(f->x, f->y));
        QVERIFY(!scene.Trace.empty());
        QTemporaryDir dir;
        dialogs_.fileToSave = dir.filePath(QStringLiteral("spur.csv"));
        findChildNamed<QAction>(mainWindow, "saveTraceAction")->trigger();
        QFile csv(dialogs_.fileToSave);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = csv.readAll().split('\n');
        QCOMPARE(lines.constFirst(),
                 QByteArray("x_px,y_px,x_cm,y_cm,vergenz_grad,disparation_bogenminuten"));
        QCOMPARE(lines.size(), static_cast<qsizetype>(scene.Trace.size()) + 2);
        // A new mode entry starts a new trace.
        enterHoropterMode(mainWindow);
        QVERIFY(scene.Trace.empty());
    }
};

// The test has its own main because the windows need the program's application class. The
// application must exist before any widget does, and the exit code is the number of failed tests
// that qExec returns.
int main(int argc, char* argv[]) {
    DuoculaApplication app(argc, argv);
    MeasurementPanelTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_measurement_panel.moc"
