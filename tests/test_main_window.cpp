#include "errors/app_error.h"
#include "support/main_window_fixture.h"
#include "support/scripted_dialogs.h"
#include "ui/duocula_application.h"
#include "ui/main_window.h"
#include "ui/picture_viewer.h"
#include "ui/workspace_view.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// An object whose event handler fails, as a handler with a missing file does.
class FailingObject : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            throw AppError(QStringLiteral("Cannot open file augen.bmp"));
        }
        return QObject::event(e);
    }
};

QStringList captionsOf(const QList<QAction*>& actions) {
    QStringList captions;
    for (const QAction* action : actions) {
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return captions;
}

QStringList namesOf(const QList<QAction*>& actions) {
    QStringList names;
    for (const QAction* action : actions) {
        names << action->objectName();
    }
    return names;
}

bool allWhite(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != NamedColor::White) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    ScriptedDialogs dialogs_;

    static DuoculaApplication* app() { return static_cast<DuoculaApplication*>(qApp); }

private slots:
    void initTestCase() {
        app()->setDialogs(&dialogs_);
        isolateSettings();
    }

    void windowAtStart() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.objectName(), QStringLiteral("Form1"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Duocula"));
        QCOMPARE(form.frameGeometry().size(), QSize(671, 540));
        QVERIFY(!form.windowIcon().isNull());
        QCOMPARE(form.scene().State, State::NoMode);
        QCOMPARE(form.scene().EyePictureFile, QStringLiteral("augen.bmp"));
        QCOMPARE(form.scene().LeftLensOffset, QPoint(60, 20));
        QCOMPARE(form.scene().LeftFoveaOffset, QPoint(41, 96));
        QCOMPARE(form.scene().RightLensOffset, QPoint(208, 20));
        QCOMPARE(form.scene().RightFoveaOffset, QPoint(226, 96));
        QVERIFY(form.scene().Background.isNull());

        QCOMPARE(form.statusPanelText(0), QStringLiteral("Anzeige: Arbeitsfläche"));
        QCOMPARE(form.statusPanelText(1), QStringLiteral("Modus: Keiner"));
        const auto panels = form.StatusBar1->findChildren<QLabel*>();
        QCOMPARE(panels.size(), 2);
        for (const QLabel* panel : panels) {
            QCOMPARE(panel->width(), 150);
        }

        QVERIFY(form.Image1->isVisible());
        QVERIFY(!form.Image2->isVisible());
        QVERIFY(form.Image2->picture().isNull());
        QCOMPARE(form.scene().picture().size(), form.Image1->size());
        QVERIFY(allWhite(form.scene().picture()));
        // What the view shows is the scene's picture.
        const QImage grabbed = form.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(grabbed.pixel(10, 10), NamedColor::White);
    }

    void menus_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("main menu")
            << "MainMenu1" << QStringList{"Bild1", "Modus1", "Zeichnen1", "Tour1", "ber1"}
            << QStringList{"Datei", "Modus", "Zeichnen", "Tour", "Über"};
        QTest::newRow("Datei") << "Bild1"
                               << QStringList{"Laden1", "Speichern1", "N1", "Programmbeenden1"}
                               << QStringList{"Bild Laden", "Arbeitsfläche Speichern", "-",
                                              "Programm beenden"};
        QTest::newRow("Modus") << "Modus1"
                               << QStringList{"Horopter2", "Fusion1", "Autostereogramm1",
                                              "Stereogramm1"}
                               << QStringList{"Horopter", "Fusion", "Autostereogramm",
                                              "Stereogramm"};
        QTest::newRow("Zeichnen") << "Zeichnen1"
                                  << QStringList{"TheortischerHoropter1", "EmpirischerHoropter2",
                                                 "PanumschesAreal2", "Fixationspunkt3"}
                                  << QStringList{"Theoretischer Horopter", "Empirischer Horopter",
                                                 "Panumsches Areal", "Fixationspunkt"};
        QTest::newRow("context menu") << "PopupMenu1" << QStringList{"View1", "Beschriftung1"}
                                      << QStringList{"Anzeigen", "Beschriftung"};
        // The two toolbar items first; the measurement items we add come after them, then
        // the zoom levels and the high-contrast view, then the stereo aids.
        const QStringList viewNames{"Toolbar11",
                                    "Dateimen1",
                                    "Messwerte1",
                                    "Massstab1",
                                    "SpurSpeichern1",
                                    "N2",
                                    "Zoom100",
                                    "Zoom125",
                                    "Zoom150",
                                    "Zoom200",
                                    "Zoom250",
                                    "Zoom300",
                                    "Einpassen1",
                                    "N3",
                                    "Kontrastreich1",
                                    "N4",
                                    "Anaglyphe1",
                                    "Fusionshilfen1",
                                    "AutostereogrammErzeugen1",
                                    "AutostereogrammSpeichern1",
                                    "N5",
                                    "Sprache1"};
        const QStringList viewCaptions{"Hauptmenü",
                                       "Dateimenü",
                                       "Messwerte",
                                       "Maßstab …",
                                       "Spur speichern …",
                                       "-",
                                       "100 %",
                                       "125 %",
                                       "150 %",
                                       "200 %",
                                       "250 %",
                                       "300 %",
                                       "Einpassen",
                                       "-",
                                       "Kontrastreich",
                                       "-",
                                       "Anaglyphe (rot/cyan)",
                                       "Fusionshilfen",
                                       "Autostereogramm erzeugen …",
                                       "Autostereogramm speichern …",
                                       "-",
                                       "Sprache / Language"};
        QTest::newRow("Anzeigen") << "View1" << viewNames << viewCaptions;
        QTest::newRow("Beschriftung")
            << "Beschriftung1"
            << QStringList{"Abbildungsebene1", "EHoropter1",        "Fixationspunkt1", "Linse1",
                           "Panum1",           "Retinaprojektion1", "THoropter1"}
            << QStringList{"Abbildungsebene",  "E. Horopter",      "Fixationspunkt", "Linse",
                           "Panumsches Areal", "Retinaprojektion", "T. Horopter"};
        QTest::newRow("horopter options")
            << "HoropterPopup" << QStringList{"Horopter1", "Projektion1", "Querdisparation1"}
            << QStringList{"Horopter", "Projektion", "Querdisparation"};
        // The drawing drop-down has the last two commands the other way round.
        QTest::newRow("drawing drop-down")
            << "DrawPopup"
            << QStringList{"TheoretischerHoropter1", "EmpirischerHoropter1", "Fixationspunkt2",
                           "PanumschesAreal1"}
            << QStringList{"Theoretischer Horopter", "Empirischer Horopter", "Fixationspunkt",
                           "Panumsches Areal"};
    }
    void menus() {
        QFETCH(QString, menu);
        QFETCH(QStringList, names);
        QFETCH(QStringList, captions);
        TForm1 form;
        QWidget* widget = form.findChild<QWidget*>(menu);
        QVERIFY2(widget != nullptr, qPrintable(menu));
        QCOMPARE(namesOf(widget->actions()), names);
        QCOMPARE(captionsOf(widget->actions()), captions);
    }

    void menuChecksAndSubmenus() {
        TForm1 form;
        for (QAction* option : {form.Horopter1, form.Projektion1, form.Querdisparation1}) {
            QVERIFY(option->isCheckable());
            QVERIFY(!option->isChecked());
        }
        // "Tour" and "Über" act directly; the others open their submenus.
        QVERIFY(form.Tour1->menu() == nullptr);
        QVERIFY(form.ber1->menu() == nullptr);
        for (QMenu* submenu : {form.Bild1, form.Modus1, form.Zeichnen1}) {
            QVERIFY(form.menuBar()->actions().contains(submenu->menuAction()));
        }
        for (QAction* item :
             form.Modus1->actions() + form.Zeichnen1->actions() + form.Beschriftung1->actions()) {
            QVERIFY(!item->isCheckable());
        }
    }

    void toolbars_data() {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("hints");
        QTest::newRow("main toolbar")
            << "ToolBar1"
            << "Hauptmenü"
            << QStringList{"TourButton",  "ToolButton1",    "ToolButton2", "HoropterMode",
                           "FusionMode",  "AutostereoMode", "StereoMode",  "ToolButton3",
                           "ToolButton4", "FreezeButton",   "ImageButton"}
            << QStringList{"Tour starten",
                           "Vollbild an/aus",
                           "-",
                           "\"Horopter Modus\"",
                           "\"Fusions Modus\"",
                           "\"Autostereogramm Modus\"",
                           "\"Stereogramm Modus\"",
                           "-",
                           "Zeichnen",
                           "Bild \"einfrieren\"",
                           "Anzeige umschalten"};
        QTest::newRow("file toolbar") << "ToolBar2"
                                      << "Dateimenü" << QStringList{"ToolButton5", "ToolButton6"}
                                      << QStringList{"Grafik laden", "Grafik speichern"};
    }
    void toolbars() {
        QFETCH(QString, bar);
        QFETCH(QString, title);
        QFETCH(QStringList, names);
        QFETCH(QStringList, hints);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* toolbar = form.findChild<QToolBar*>(bar);
        QVERIFY(toolbar != nullptr);
        QCOMPARE(toolbar->windowTitle(), title);
        QVERIFY(toolbar->isMovable());
        QVERIFY(!toolbar->isFloatable());
        QCOMPARE(toolbar->allowedAreas(), Qt::TopToolBarArea);
        QCOMPARE(form.toolBarArea(toolbar), Qt::TopToolBarArea);
        QStringList seenNames;
        QStringList seenHints;
        int lastLeft = -1;
        for (QAction* action : toolbar->actions()) {
            if (action->isSeparator()) {
                seenNames << action->objectName();
                seenHints << QStringLiteral("-");
                continue;
            }
            auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
            QVERIFY(button != nullptr);
            seenNames << button->objectName();
            seenHints << button->toolTip();
            // A screen reader names the button by its hint, as the eye reads its picture.
            QCOMPARE(button->accessibleName(), button->toolTip());
            QVERIFY(button->isVisible());
            QVERIFY(button->x() > lastLeft);
            lastLeft = button->x();
            // Every button has its picture, at 16 and at 32 pixels for high-DPI screens.
            const QList<QSize> sizes = button->icon().availableSizes();
            QVERIFY2(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32)),
                     qPrintable(button->objectName()));
            QVERIFY(button->text().isEmpty() ||
                    button->toolButtonStyle() == Qt::ToolButtonIconOnly);
        }
        QCOMPARE(seenNames, names);
        QCOMPARE(seenHints, hints);
    }

    void toolbarButtonKinds() {
        TForm1 form;
        QVERIFY(form.ToolButton1->isCheckable());
        QVERIFY(!form.ToolButton1->isChecked());
        QCOMPARE(form.HoropterMode->popupMode(), QToolButton::MenuButtonPopup);
        QCOMPARE(form.HoropterMode->menu(), form.HoropterPopup);
        QCOMPARE(form.ToolButton4->popupMode(), QToolButton::MenuButtonPopup);
        QCOMPARE(form.ToolButton4->menu(), form.DrawPopup);
        for (QToolButton* push :
             {form.TourButton, form.FusionMode, form.AutostereoMode, form.StereoMode,
              form.FreezeButton, form.ImageButton, form.ToolButton5, form.ToolButton6}) {
            QVERIFY(!push->isCheckable());
            QVERIFY(push->menu() == nullptr);
        }
    }

    void pressingTheMainPartOfTheDrawButtonDoesNothing() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QImage before = form.scene().picture();
        QTest::mouseClick(form.ToolButton4, Qt::LeftButton, {}, QPoint(4, 8));
        QVERIFY(!form.DrawPopup->isVisible());
        QCOMPARE(form.scene().picture(), before);
        QCOMPARE(form.scene().State, State::NoMode);
    }

    void resizeWithoutModeLeavesAWhiteWorkspace() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.scene().canvas().SetBrushColor(NamedColor::Red);
        form.scene().canvas().FillRect(0, 0, 20, 20);
        const QSize before = form.Image1->size();
        form.resize(form.width() + 37, form.height() + 23);
        QTRY_COMPARE(form.Image1->size(), before + QSize(37, 23));
        QCOMPARE(form.scene().picture().size(), form.Image1->size());
        QVERIFY(allWhite(form.scene().picture()));
        QCOMPARE(form.scene().State, State::NoMode);
        QCOMPARE(form.statusPanelText(0), QStringLiteral("Anzeige: Arbeitsfläche"));
        QCOMPARE(form.statusPanelText(1), QStringLiteral("Modus: Keiner"));
    }

    void rightClickRecordsBothPositionsThenOpensTheContextMenu() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QImage before = form.scene().picture();
        QTest::mousePress(form.Image1, Qt::RightButton, {}, QPoint(40, 50));
        QCOMPARE(form.scene().RightDownPos, QPoint(40, 50));
        QVERIFY(!form.PopupMenu1->isVisible());
        QTest::mouseRelease(form.Image1, Qt::RightButton, {}, QPoint(60, 70));
        QCOMPARE(form.scene().LabelPos, QPoint(60, 70));
        QTRY_VERIFY(form.PopupMenu1->isVisible());
        QCOMPARE(form.PopupMenu1->pos(), form.Image1->mapToGlobal(QPoint(60, 70)));
        form.PopupMenu1->close();
        QCOMPARE(form.scene().State, State::NoMode);
        QCOMPARE(form.scene().picture(), before);

        // The middle button does nothing at all.
        QTest::mousePress(form.Image1, Qt::MiddleButton, {}, QPoint(5, 6));
        QTest::mouseRelease(form.Image1, Qt::MiddleButton, {}, QPoint(7, 8));
        QCOMPARE(form.scene().RightDownPos, QPoint(40, 50));
        QCOMPARE(form.scene().LabelPos, QPoint(60, 70));
        QVERIFY(!form.PopupMenu1->isVisible());
    }

    void handlerErrorsEndAtTheEventLoop() {
        dialogs_.errors.clear();
        FailingObject failing;
        QEvent event(QEvent::User);
        QVERIFY(QCoreApplication::sendEvent(&failing, &event));
        QCOMPARE(dialogs_.errors,
                 QStringList{QStringLiteral("Duocula|Cannot open file augen.bmp")});
    }
};

int main(int argc, char* argv[]) {
    DuoculaApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Duocula"));
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_main_window.moc"
