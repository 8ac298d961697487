// How the main window is put together: menus, toolbars, workspace, status bar.

#include "main_window.h"
#include "picture_viewer.h"
#include "workspace_view.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// The object name stays the same whatever language the caption is in, so a lookup by name does not
// depend on the translation. The menu owns the action.
QAction* addItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

// A template because QMenuBar and QMenu both offer addMenu() but share no base class that declares
// it. The menu and its action carry the same name, so a lookup must also give the type.
template <class Parent>
QMenu* addSubmenu(Parent* parent, const char* name, const QString& caption) {
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

// The larger files serve scaled screens: a 16-pixel icon needs 32 pixels at a ratio of 2 and 48 at
// 3. The name "tour" gives ":/icons/tour-16.png" and its two larger companions.
QIcon toolbarIcon(const QString& name) {
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/%1-16.png").arg(name), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/%1-32.png").arg(name), QSize(32, 32));
    icon.addFile(QStringLiteral(":/icons/%1-48.png").arg(name), QSize(48, 48));
    return icon;
}

QToolButton* addButton(QToolBar* bar, const char* name, const QString& icon, const QString& hint) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setIcon(toolbarIcon(icon));
    button->setToolTip(hint);
    button->setAccessibleName(hint); // an icon alone says nothing to a screen reader
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The button can be reached with Tab, but a click on it does not take the keyboard focus from
    // the workspace.
    button->setFocusPolicy(Qt::TabFocus);
    bar->addWidget(button);
    return button;
}

QAction* addSeparator(QToolBar* bar, const char* name) {
    QAction* separator = bar->addSeparator();
    separator->setObjectName(QLatin1String(name));
    return separator;
}

QToolBar* makeToolBar(const char* name, const QString& title, QWidget* parent) {
    auto* bar = new QToolBar(title, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setIconSize(QSize(16, 16));
    // Movable within the band at the top, never torn off or docked elsewhere.
    bar->setMovable(true);
    bar->setFloatable(false);
    bar->setAllowedAreas(Qt::TopToolBarArea);
    // Under the default policy a right-click on the bar would bring up QMainWindow's own menu for
    // hiding toolbars.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    return bar;
}

} // namespace

// Must run before buildToolBars(), which attaches HoropterPopup and DrawPopup to buttons, and
// before anything that adds to View1 or binds keys to these actions. It only creates the entries
// and connects none of them.
void TForm1::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    Bild1 = addSubmenu(bar, "Bild1", tr("Datei"));
    Laden1 = addItem(Bild1, "Laden1", tr("Bild Laden"));
    Speichern1 = addItem(Bild1, "Speichern1", tr("Arbeitsfläche Speichern"));
    N1 = Bild1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Programmbeenden1 = addItem(Bild1, "Programmbeenden1", tr("Programm beenden"));

    Modus1 = addSubmenu(bar, "Modus1", tr("Modus"));
    Horopter2 = addItem(Modus1, "Horopter2", tr("Horopter"));
    Fusion1 = addItem(Modus1, "Fusion1", tr("Fusion"));
    Autostereogramm1 = addItem(Modus1, "Autostereogramm1", tr("Autostereogramm"));
    Stereogramm1 = addItem(Modus1, "Stereogramm1", tr("Stereogramm"));

    Zeichnen1 = addSubmenu(bar, "Zeichnen1", tr("Zeichnen"));
    TheortischerHoropter1 =
        addItem(Zeichnen1, "TheortischerHoropter1", tr("Theoretischer Horopter"));
    EmpirischerHoropter2 = addItem(Zeichnen1, "EmpirischerHoropter2", tr("Empirischer Horopter"));
    PanumschesAreal2 = addItem(Zeichnen1, "PanumschesAreal2", tr("Panumsches Areal"));
    Fixationspunkt3 = addItem(Zeichnen1, "Fixationspunkt3", tr("Fixationspunkt"));

    // "Tour" and "Über" act directly from the menu bar, without a submenu.
    Tour1 = bar->addAction(tr("Tour"));
    Tour1->setObjectName(QStringLiteral("Tour1"));
    ber1 = bar->addAction(tr("Über"));
    ber1->setObjectName(QStringLiteral("ber1"));

    // The context menu hangs in no menu bar, so the window is its parent and deletes it.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    View1 = addSubmenu(PopupMenu1, "View1", tr("Anzeigen"));
    // These two captions repeat the titles that buildToolBars() gives ToolBar1 and ToolBar2; a
    // change of wording concerns both places.
    Toolbar11 = addItem(View1, "Toolbar11", tr("Hauptmenü"));
    Dateimen1 = addItem(View1, "Dateimen1", tr("Dateimenü"));
    Beschriftung1 = addSubmenu(PopupMenu1, "Beschriftung1", tr("Beschriftung"));
    Abbildungsebene1 = addItem(Beschriftung1, "Abbildungsebene1", tr("Abbildungsebene"));
    EHoropter1 = addItem(Beschriftung1, "EHoropter1", tr("E. Horopter"));
    // Three separate actions share this caption: Fixationspunkt1 here, Fixationspunkt2 in
    // DrawPopup and Fixationspunkt3 in the "Zeichnen" menu. The number alone tells which menu is
    // meant.
    Fixationspunkt1 = addItem(Beschriftung1, "Fixationspunkt1", tr("Fixationspunkt"));
    Linse1 = addItem(Beschriftung1, "Linse1", tr("Linse"));
    Panum1 = addItem(Beschriftung1, "Panum1", tr("Panumsches Areal"));
    Retinaprojektion1 = addItem(Beschriftung1, "Retinaprojektion1", tr("Retinaprojektion"));
    THoropter1 = addItem(Beschriftung1, "THoropter1", tr("T. Horopter"));

    HoropterPopup = new QMenu(this);
    HoropterPopup->setObjectName(QStringLiteral("HoropterPopup"));
    Horopter1 = addItem(HoropterPopup, "Horopter1", tr("Horopter"));
    Projektion1 = addItem(HoropterPopup, "Projektion1", tr("Projektion"));
    Querdisparation1 = addItem(HoropterPopup, "Querdisparation1", tr("Querdisparation"));
    // The options are in no exclusive group, so each switches on its own and any combination can
    // be on, from none to all three.
    for (QAction* option : {Horopter1, Projektion1, Querdisparation1}) {
        option->setCheckable(true);
        option->setChecked(false);
    }

    // The same four commands as the "Zeichnen" menu, with the last two the other way round.
    DrawPopup = new QMenu(this);
    DrawPopup->setObjectName(QStringLiteral("DrawPopup"));
    // These are actions of their own, not those of the "Zeichnen" menu added again: connecting or
    // disabling one set leaves the other as it was. TheoretischerHoropter1 here and
    // TheortischerHoropter1 there differ by a single letter.
    TheoretischerHoropter1 =
        addItem(DrawPopup, "TheoretischerHoropter1", tr("Theoretischer Horopter"));
    EmpirischerHoropter1 = addItem(DrawPopup, "EmpirischerHoropter1", tr("Empirischer Horopter"));
    Fixationspunkt2 = addItem(DrawPopup, "Fixationspunkt2", tr("Fixationspunkt"));
    PanumschesAreal1 = addItem(DrawPopup, "PanumschesAreal1", tr("Panumsches Areal"));
}

// Appends to View1, so the order of the calls is the order in the menu, and buildMenus() must have
// run. The handler receives no argument and has to read the new state from the action.
QAction* TForm1::addViewOption(const char* name, const QString& caption, bool checked,
                               void (TForm1::*handler)()) {
    QAction* option = addItem(View1, name, caption);
    option->setCheckable(true);
    option->setChecked(checked);
    // triggered fires when the user picks the entry, but not on setChecked(), so neither the
    // initial value nor a later change from code calls the handler.
    connect(option, &QAction::triggered, this, handler);
    return option;
}

void TForm1::buildToolBars() {
    ToolBar1 = makeToolBar("ToolBar1", tr("Hauptmenü"), this);
    TourButton = addButton(ToolBar1, "TourButton", QStringLiteral("tour"), tr("Tour starten"));
    ToolButton1 =
        addButton(ToolBar1, "ToolButton1", QStringLiteral("fullscreen"), tr("Vollbild an/aus"));
    // The checked state stands for full screen elsewhere too: buildKeys() enables the Esc action
    // from it and follows its toggled signal.
    ToolButton1->setCheckable(true);
    ToolButton2 = addSeparator(ToolBar1, "ToolButton2");
    HoropterMode =
        addButton(ToolBar1, "HoropterMode", QStringLiteral("horopter"), tr("\"Horopter Modus\""));
    // setMenu() does not take ownership; the menu still belongs to the window.
    HoropterMode->setMenu(HoropterPopup);
    // Splits the button: the main part emits clicked, the arrow beside it opens the menu.
    HoropterMode->setPopupMode(QToolButton::MenuButtonPopup);
    FusionMode =
        addButton(ToolBar1, "FusionMode", QStringLiteral("fusion"), tr("\"Fusions Modus\""));
    AutostereoMode = addButton(ToolBar1, "AutostereoMode", QStringLiteral("autostereo"),
                               tr("\"Autostereogramm Modus\""));
    StereoMode =
        addButton(ToolBar1, "StereoMode", QStringLiteral("stereo"), tr("\"Stereogramm Modus\""));
    ToolButton3 = addSeparator(ToolBar1, "ToolButton3");
    // Only the arrow of this button does something: it opens the drawing menu.
    ToolButton4 = addButton(ToolBar1, "ToolButton4", QStringLiteral("pencil"), tr("Zeichnen"));
    ToolButton4->setMenu(DrawPopup);
    ToolButton4->setPopupMode(QToolButton::MenuButtonPopup);
    FreezeButton =
        addButton(ToolBar1, "FreezeButton", QStringLiteral("freeze"), tr("Bild \"einfrieren\""));
    ImageButton =
        addButton(ToolBar1, "ImageButton", QStringLiteral("picture"), tr("Anzeige umschalten"));
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    ToolBar2 = makeToolBar("ToolBar2", tr("Dateimenü"), this);
    ToolButton5 = addButton(ToolBar2, "ToolButton5", QStringLiteral("folder"), tr("Grafik laden"));
    ToolButton6 =
        addButton(ToolBar2, "ToolButton6", QStringLiteral("floppy"), tr("Grafik speichern"));
    addToolBar(Qt::TopToolBarArea, ToolBar2);
    ControlBar1.add(ToolBar1);
    ControlBar1.add(ToolBar2);
}

// Builds the central panel with its two views, then the status bar. WorkspaceView is constructed
// with scene_, and the texts set at the end describe the state left here: workspace visible, no
// mode chosen.
void TForm1::buildClientArea() {
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // A plain child widget does not paint its own background by default, so without this the white
    // set below would not show.
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);

    auto* layout = new QGridLayout(Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Image1 = new WorkspaceView(scene_, Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image2 = new PictureViewer(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    // A grid layout gives no space to hidden widgets, so Image1 has the whole cell at the start.
    // This must agree with the first status text below.
    Image2->hide();
    // Both occupy the same place; one of them is shown at a time.
    layout->addWidget(Image1, 0, 0);
    layout->addWidget(Image2, 0, 0);
    setCentralWidget(Panel1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    // The index is the panel number: 0 tells what is displayed, 1 the mode. Panel 1 thus becomes
    // "StatusPanel1" and starts with "Modus: Keiner".
    const QString initial[2] = {tr("Anzeige: Arbeitsfläche"), tr("Modus: Keiner")};
    for (int panel = 0; panel < 2; ++panel) {
        auto* label = new QLabel(initial[panel], StatusBar1);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(panel));
        // The fixed width keeps the second panel in place when the first text changes. A text
        // wider than 150 pixels is cut off, which matters for translations.
        label->setFixedWidth(150);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        StatusBar1->addWidget(label);
        statusPanels_[panel] = label;
    }
    setStatusBar(StatusBar1);
}
