#pragma once

// The window's commands as the user finds them: the menu bar, the workspace's context
// menu, the horopter options and drawing drop-downs, the mode and file toolbars in their
// band, and the status bar's two panels. Built once on the main window; every item is
// named for its command, so the window's wiring and the tests find it by that name, and
// the menu commands get their shortcuts here, where they are made.

#include "scene/interaction/interaction.h"
#include "tour/tour_stage.h"
#include "ui/control_bar.h"

#include <QObject>
#include <QString>

#include <array>

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QToolButton;
class Scene;

// One of the figures of the "Zeichnen" menu, drawn into the scene.
using DrawCommand = void (*)(Scene&);

class CommandBars : public QObject {
    Q_OBJECT
public:
    explicit CommandBars(QMainWindow& window);

    // The menu bar.
    QMenu* fileMenu = nullptr;
    QAction* openPictureAction = nullptr;
    QAction* saveWorkspaceAction = nullptr;
    QAction* quitAction = nullptr;
    QMenu* modeMenu = nullptr;
    QAction* horopterModeAction = nullptr;
    QAction* fusionModeAction = nullptr;
    QAction* autostereoModeAction = nullptr;
    QAction* stereoModeAction = nullptr;
    QMenu* drawMenu = nullptr;
    QAction* startTourAction = nullptr;
    QAction* aboutAction = nullptr;

    // The workspace's context menu: "Anzeigen", which the window's parts add to, and the
    // captions.
    QMenu* workspaceMenu = nullptr;
    QMenu* viewMenu = nullptr;
    QAction* showModeToolBarAction = nullptr;
    QAction* showFileToolBarAction = nullptr;
    QMenu* captionMenu = nullptr;

    // The horopter button's drop-down: the three options the horopter mode draws with.
    QAction* traceAction = nullptr;
    QAction* projectionAction = nullptr;
    QAction* disparityBarAction = nullptr;
    QMenu* horopterOptionsMenu = nullptr;
    // The check mark of one of the three.
    [[nodiscard]] QAction* horopterOptionAction(HoropterOption option) const;
    QMenu* drawButtonMenu = nullptr;

    // The four figures, from the "Zeichnen" menu (first) and the drawing drop-down.
    struct FigureItems {
        QAction* theoreticalHoropter = nullptr;
        QAction* empiricalHoropter = nullptr;
        QAction* panumArea = nullptr;
        QAction* fixationPoint = nullptr;
    };
    std::array<FigureItems, 2> figures{};

    // The caption items with the texts they write; the theoretical horopter's caption
    // has a second line.
    struct CaptionItem {
        QAction* action = nullptr;
        QString text;
        QString secondLine;
    };
    std::array<CaptionItem, 7> captions{};

    // The toolbars and their buttons.
    QToolBar* modeToolBar = nullptr;
    QToolButton* tourButton = nullptr;
    QToolButton* fullScreenButton = nullptr;
    QToolButton* horopterModeButton = nullptr;
    QToolButton* fusionModeButton = nullptr;
    QToolButton* autostereoModeButton = nullptr;
    QToolButton* stereoModeButton = nullptr;
    QToolButton* freezeButton = nullptr;
    QToolButton* switchViewButton = nullptr;
    QToolBar* fileToolBar = nullptr;
    QToolButton* openPictureButton = nullptr;
    QToolButton* saveWorkspaceButton = nullptr;

    QStatusBar* statusBar = nullptr;
    std::array<QLabel*, 2> statusPanels{};

    // "Hauptmenü" and "Dateimenü" in the context menu show their toolbar again.
    void showModeToolBar();
    void showFileToolBar();
    // The status bar's panels: 0 shows what is displayed, 1 the mode.
    [[nodiscard]] QString statusText(int panel) const;
    void setStatusText(int panel, const QString& text);
    // The band, both toolbars and the status bar, hidden for the tour and shown after it.
    void setBarsVisible(bool visible);
    [[nodiscard]] bool barsVisible() const { return band_.isVisible(); }

signals:
    // A mode button or "Modus" item, a figure of "Zeichnen" or the drawing drop-down, a
    // caption of the workspace's menu.
    void modeChosen(Mode mode);
    void figureChosen(DrawCommand draw);
    void captionChosen(const QString& text, const QString& secondLine);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus(QMainWindow& window);
    void buildFileMenu(QMainWindow& window, QMenuBar* bar);
    void buildModeMenu(QMainWindow& window, QMenuBar* bar);
    void buildDrawMenu(QMenuBar* bar);
    void addMenuBarCommands(QMainWindow& window, QMenuBar* bar);
    void buildWorkspaceMenu(QMainWindow& window);
    void buildCaptionMenu();
    void buildHoropterOptionsMenu(QMainWindow& window);
    void buildDrawButtonMenu(QMainWindow& window);
    void buildToolBars(QMainWindow& window);
    void buildStatusBar(QMainWindow& window);
    void connectChoices();

    ControlBar band_;
};
