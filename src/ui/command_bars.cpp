#include "command_bars.h"
#include "connect_handler.h"

#include "scene/picture_eyes/draw_commands.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

QAction* addItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

template <class Parent>
QMenu* addSubmenu(Parent* parent, const char* name, const QString& caption) {
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

// The window holds the action as well as its menu, so the key works while the menu bar
// or the toolbars are hidden (full screen, the tour).
void bindKey(QWidget& window, QAction* action, const QKeySequence& key) {
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
}

QMenu* makePopup(QWidget* window, const char* name) {
    auto* menu = new QMenu(window);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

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
    button->setFocusPolicy(Qt::TabFocus);
    bar->addWidget(button);
    return button;
}

void addSeparator(QToolBar* bar, const char* name) {
    bar->addSeparator()->setObjectName(QLatin1String(name));
}

QToolBar* makeToolBar(const char* name, const QString& title, QWidget* parent) {
    auto* bar = new QToolBar(title, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setIconSize(QSize(16, 16));
    // Movable within the band at the top, never torn off or docked elsewhere.
    bar->setMovable(true);
    bar->setFloatable(false);
    bar->setAllowedAreas(Qt::TopToolBarArea);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    return bar;
}

} // namespace

CommandBars::CommandBars(QMainWindow& window) : QObject(&window) {
    setObjectName(QStringLiteral("commandBars"));
    buildMenus(window);
    buildToolBars(window);
    buildStatusBar(window);
    connectChoices();
}

void CommandBars::connectChoices() {
    struct ModeItems {
        QAction* action;
        QToolButton* button;
        Mode mode;
    };
    for (const ModeItems& items :
         {ModeItems{horopterModeAction, horopterModeButton, Mode::Horopter},
          ModeItems{fusionModeAction, fusionModeButton, Mode::Fusion},
          ModeItems{autostereoModeAction, autostereoModeButton, Mode::Autostereo},
          ModeItems{stereoModeAction, stereoModeButton, Mode::Stereo}}) {
        const Mode mode = items.mode;
        connectHandler(items.action, &QAction::triggered, this,
                       [this, mode] { emit modeChosen(mode); });
        connectHandler(items.button, &QToolButton::clicked, this,
                       [this, mode] { emit modeChosen(mode); });
    }
    // The same four figures from the "Zeichnen" menu and the drawing drop-down.
    for (const FigureItems& items : figures) {
        for (const std::pair<QAction*, DrawCommand>& item :
             {std::pair<QAction*, DrawCommand>{items.theoreticalHoropter, &DrawTheoreticalHoropter},
              std::pair<QAction*, DrawCommand>{items.empiricalHoropter, &DrawEmpiricalHoropter},
              std::pair<QAction*, DrawCommand>{items.panumArea, &DrawPanumArea},
              std::pair<QAction*, DrawCommand>{items.fixationPoint, &DrawFixationPoint}}) {
            const DrawCommand draw = item.second;
            connectHandler(item.first, &QAction::triggered, this,
                           [this, draw] { emit figureChosen(draw); });
        }
    }
    for (const CaptionItem& caption : captions) {
        connectHandler(caption.action, &QAction::triggered, this,
                       [this, caption] { emit captionChosen(caption.text, caption.secondLine); });
    }
}

QAction* CommandBars::horopterOptionAction(HoropterOption option) const {
    switch (option) {
    case HoropterOption::Trace:
        return traceAction;
    case HoropterOption::Projection:
        return projectionAction;
    case HoropterOption::Disparity:
        return disparityBarAction;
    }
    return nullptr;
}

QString CommandBars::statusText(int panel) const {
    return statusPanels.at(static_cast<std::size_t>(panel))->text();
}

void CommandBars::setStatusText(int panel, const QString& text) {
    statusPanels.at(static_cast<std::size_t>(panel))->setText(text);
}

void CommandBars::buildMenus(QMainWindow& window) {
    QMenuBar* bar = window.menuBar();
    bar->setObjectName(QStringLiteral("mainMenuBar"));
    buildFileMenu(window, bar);
    buildModeMenu(window, bar);
    buildDrawMenu(bar);
    addMenuBarCommands(window, bar);
    buildWorkspaceMenu(window);
    buildHoropterOptionsMenu(window);
    buildDrawButtonMenu(window);
}

void CommandBars::buildFileMenu(QMainWindow& window, QMenuBar* bar) {
    fileMenu = addSubmenu(bar, "fileMenu", tr("Datei"));
    openPictureAction = addItem(fileMenu, "openPictureAction", tr("Bild Laden"));
    saveWorkspaceAction = addItem(fileMenu, "saveWorkspaceAction", tr("Arbeitsfläche Speichern"));
    fileMenu->addSeparator()->setObjectName(QStringLiteral("fileMenuSeparator"));
    quitAction = addItem(fileMenu, "quitAction", tr("Programm beenden"));
    bindKey(window, openPictureAction, QKeySequence(Qt::CTRL | Qt::Key_O));
    bindKey(window, saveWorkspaceAction, QKeySequence(Qt::CTRL | Qt::Key_S));
    bindKey(window, quitAction, QKeySequence(Qt::CTRL | Qt::Key_Q));
}

void CommandBars::buildModeMenu(QMainWindow& window, QMenuBar* bar) {
    modeMenu = addSubmenu(bar, "modeMenu", tr("Modus"));
    horopterModeAction = addItem(modeMenu, "horopterModeAction", tr("Horopter"));
    fusionModeAction = addItem(modeMenu, "fusionModeAction", tr("Fusion"));
    autostereoModeAction = addItem(modeMenu, "autostereoModeAction", tr("Autostereogramm"));
    stereoModeAction = addItem(modeMenu, "stereoModeAction", tr("Stereogramm"));
    bindKey(window, horopterModeAction, QKeySequence(Qt::CTRL | Qt::Key_1));
    bindKey(window, fusionModeAction, QKeySequence(Qt::CTRL | Qt::Key_2));
    bindKey(window, autostereoModeAction, QKeySequence(Qt::CTRL | Qt::Key_3));
    bindKey(window, stereoModeAction, QKeySequence(Qt::CTRL | Qt::Key_4));
}

void CommandBars::buildDrawMenu(QMenuBar* bar) {
    drawMenu = addSubmenu(bar, "drawMenu", tr("Zeichnen"));
    figures[0] = {
        addItem(drawMenu, "drawTheoreticalHoropterAction", tr("Theoretischer Horopter")),
        addItem(drawMenu, "drawEmpiricalHoropterAction", tr("Empirischer Horopter")),
        addItem(drawMenu, "drawPanumAreaAction", tr("Panumsches Areal")),
        addItem(drawMenu, "drawFixationPointAction", tr("Fixationspunkt")),
    };
}

// "Tour" and "Über" act directly from the menu bar, without a submenu.
void CommandBars::addMenuBarCommands(QMainWindow& window, QMenuBar* bar) {
    startTourAction = bar->addAction(tr("Tour"));
    startTourAction->setObjectName(QStringLiteral("startTourAction"));
    bindKey(window, startTourAction, QKeySequence(Qt::Key_F1));
    aboutAction = bar->addAction(tr("Über"));
    aboutAction->setObjectName(QStringLiteral("aboutAction"));
}

// The workspace's context menu: "Anzeigen" with the two toolbars, and the captions.
void CommandBars::buildWorkspaceMenu(QMainWindow& window) {
    workspaceMenu = makePopup(&window, "workspaceMenu");
    viewMenu = addSubmenu(workspaceMenu, "viewMenu", tr("Anzeigen"));
    showModeToolBarAction = addItem(viewMenu, "showModeToolBarAction", tr("Hauptmenü"));
    showFileToolBarAction = addItem(viewMenu, "showFileToolBarAction", tr("Dateimenü"));
    connectHandler(showModeToolBarAction, &QAction::triggered, this, &CommandBars::showModeToolBar);
    connectHandler(showFileToolBarAction, &QAction::triggered, this, &CommandBars::showFileToolBar);
    buildCaptionMenu();
}

void CommandBars::buildCaptionMenu() {
    captionMenu = addSubmenu(workspaceMenu, "captionMenu", tr("Beschriftung"));
    // The menu's captions are short; what they write is the full name.
    captions = {{
        {addItem(captionMenu, "captionImagePlaneAction", tr("Abbildungsebene")),
         tr("Abbildungsebene"),
         {}},
        {addItem(captionMenu, "captionEmpiricalHoropterAction", tr("E. Horopter")),
         tr("empirischer Horopter"),
         {}},
        {addItem(captionMenu, "captionFixationPointAction", tr("Fixationspunkt")),
         tr("Fixationspunkt"),
         {}},
        {addItem(captionMenu, "captionLensAction", tr("Linse")), tr("Linse"), {}},
        {addItem(captionMenu, "captionPanumAreaAction", tr("Panumsches Areal")),
         tr("Panumsches Areal"),
         {}},
        {addItem(captionMenu, "captionRetinalProjectionAction", tr("Retinaprojektion")),
         tr("Retinaprojektion"),
         {}},
        {addItem(captionMenu, "captionTheoreticalHoropterAction", tr("T. Horopter")),
         tr("theoretischer Horopter"), tr("(Vieth-Müller-Kreis)")},
    }};
}

void CommandBars::buildHoropterOptionsMenu(QMainWindow& window) {
    horopterOptionsMenu = makePopup(&window, "horopterOptionsMenu");
    traceAction = addItem(horopterOptionsMenu, "traceAction", tr("Horopter"));
    projectionAction = addItem(horopterOptionsMenu, "projectionAction", tr("Projektion"));
    disparityBarAction = addItem(horopterOptionsMenu, "disparityBarAction", tr("Querdisparation"));
    for (QAction* option : {traceAction, projectionAction, disparityBarAction}) {
        option->setCheckable(true);
        option->setChecked(false);
    }
}

// The same four commands as the "Zeichnen" menu, with the last two the other way round.
void CommandBars::buildDrawButtonMenu(QMainWindow& window) {
    drawButtonMenu = makePopup(&window, "drawButtonMenu");
    figures[1].theoreticalHoropter = addItem(drawButtonMenu, "drawButtonTheoreticalHoropterAction",
                                             tr("Theoretischer Horopter"));
    figures[1].empiricalHoropter =
        addItem(drawButtonMenu, "drawButtonEmpiricalHoropterAction", tr("Empirischer Horopter"));
    figures[1].fixationPoint =
        addItem(drawButtonMenu, "drawButtonFixationPointAction", tr("Fixationspunkt"));
    figures[1].panumArea =
        addItem(drawButtonMenu, "drawButtonPanumAreaAction", tr("Panumsches Areal"));
}

void CommandBars::buildToolBars(QMainWindow& window) {
    modeToolBar = makeToolBar("modeToolBar", tr("Hauptmenü"), &window);
    tourButton = addButton(modeToolBar, "tourButton", QStringLiteral("tour"), tr("Tour starten"));
    fullScreenButton = addButton(modeToolBar, "fullScreenButton", QStringLiteral("fullscreen"),
                                 tr("Vollbild an/aus"));
    fullScreenButton->setCheckable(true);
    addSeparator(modeToolBar, "separatorBeforeModes");
    horopterModeButton = addButton(modeToolBar, "horopterModeButton", QStringLiteral("horopter"),
                                   tr("\"Horopter Modus\""));
    horopterModeButton->setMenu(horopterOptionsMenu);
    horopterModeButton->setPopupMode(QToolButton::MenuButtonPopup);
    fusionModeButton = addButton(modeToolBar, "fusionModeButton", QStringLiteral("fusion"),
                                 tr("\"Fusions Modus\""));
    autostereoModeButton = addButton(modeToolBar, "autostereoModeButton",
                                     QStringLiteral("autostereo"), tr("\"Autostereogramm Modus\""));
    stereoModeButton = addButton(modeToolBar, "stereoModeButton", QStringLiteral("stereo"),
                                 tr("\"Stereogramm Modus\""));
    addSeparator(modeToolBar, "separatorAfterModes");
    // Only the arrow of this button does something: it opens the drawing menu.
    QToolButton* drawButton =
        addButton(modeToolBar, "drawButton", QStringLiteral("pencil"), tr("Zeichnen"));
    drawButton->setMenu(drawButtonMenu);
    drawButton->setPopupMode(QToolButton::MenuButtonPopup);
    freezeButton =
        addButton(modeToolBar, "freezeButton", QStringLiteral("freeze"), tr("Bild \"einfrieren\""));
    switchViewButton = addButton(modeToolBar, "switchViewButton", QStringLiteral("picture"),
                                 tr("Anzeige umschalten"));
    window.addToolBar(Qt::TopToolBarArea, modeToolBar);
    // Leaving the mode toolbar with the keyboard unchecks its item, as the band's own
    // toolbar did.
    modeToolBar->installEventFilter(this);

    fileToolBar = makeToolBar("fileToolBar", tr("Dateimenü"), &window);
    openPictureButton =
        addButton(fileToolBar, "openPictureButton", QStringLiteral("folder"), tr("Grafik laden"));
    saveWorkspaceButton = addButton(fileToolBar, "saveWorkspaceButton", QStringLiteral("floppy"),
                                    tr("Grafik speichern"));
    window.addToolBar(Qt::TopToolBarArea, fileToolBar);
    band_.add(modeToolBar);
    band_.add(fileToolBar);
}

void CommandBars::buildStatusBar(QMainWindow& window) {
    statusBar = new QStatusBar(&window);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    statusBar->setSizeGripEnabled(true);
    const std::array<QString, 2> initial{tr("Anzeige: Arbeitsfläche"), tr("Modus: Keiner")};
    const std::array<const char*, 2> names{"viewStatusPanel", "modeStatusPanel"};
    for (std::size_t panel = 0; panel < initial.size(); ++panel) {
        auto* label = new QLabel(initial[panel], statusBar);
        label->setObjectName(QLatin1String(names[panel]));
        label->setFixedWidth(150);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        statusBar->addWidget(label);
        statusPanels[panel] = label;
    }
    window.setStatusBar(statusBar);
}

void CommandBars::showModeToolBar() {
    band_.setBarVisible(modeToolBar, true);
}

void CommandBars::showFileToolBar() {
    band_.setBarVisible(fileToolBar, true);
}

void CommandBars::setBarsVisible(bool visible) {
    // Hidden band first, then its bars; shown bars first, then the band.
    if (!visible) {
        band_.setVisible(false);
    }
    band_.setBarVisible(modeToolBar, visible);
    band_.setBarVisible(fileToolBar, visible);
    statusBar->setVisible(visible);
    if (visible) {
        band_.setVisible(true);
    }
}

bool CommandBars::eventFilter(QObject* watched, QEvent* event) {
    if (watched == modeToolBar && event->type() == QEvent::FocusOut) {
        showModeToolBarAction->setChecked(false);
    }
    return QObject::eventFilter(watched, event);
}
