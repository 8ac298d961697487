#include "main_window.h"

#include "about_window.h"
#include "autostereogram_maker.h"
#include "canvas/picture_file.h"
#include "command_bars.h"
#include "duocula_application.h"
#include "key_bindings.h"
#include "language_choice.h"
#include "measurement_panel.h"
#include "measurements_control.h"
#include "picture_viewer.h"
#include "scene/anaglyph.h"
#include "scene/draw_commands.h"
#include "scene/eye_layout.h"
#include "scene/labels.h"
#include "tour_staging.h"
#include "view_options.h"
#include "workspace_view.h"
#include "zoom_control.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

PointerButton pointerButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return PointerButton::Left;
    case Qt::RightButton:
        return PointerButton::Right;
    default:
        return PointerButton::Other;
    }
}

Mode modeOf(StageMode mode) {
    switch (mode) {
    case StageMode::Horopter:
        return Mode::Horopter;
    case StageMode::Fusion:
        return Mode::Fusion;
    case StageMode::Autostereo:
        return Mode::Autostereo;
    case StageMode::Stereo:
        return Mode::Stereo;
    case StageMode::None:
        break;
    }
    return Mode::None;
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), fullScreen_(*this, [this] { return workspaceView_->showsScene(); }) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Duocula"));
    setFont(dialogFont());
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/duocula-%1.png").arg(side), QSize(side, side));
    }
    setWindowIcon(icon);
    settings_ = UserSettings::load(screenPixelPitch(screen()));

    bars_ = new CommandBars(*this);
    buildWorkspace();
    connectCommands();
    buildParts();
    fullScreen_.placeAtStart();
}

MainWindow::~MainWindow() {
    // The parts go before the scene they refer to: QWidget's destructor hides the panel,
    // which would otherwise ask for its numbers from a scene that is gone.
    for (QObject* part : std::initializer_list<QObject*>{keys_, tour_, language_, autostereograms_,
                                                         viewOptions_, zoom_, measurements_}) {
        delete part;
    }
    scene_.Background = QImage();
    scene_.State = State::NoMode;
}

void MainWindow::buildWorkspace() {
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("workspaceArea"));
    area->setAutoFillBackground(true);
    QPalette white = area->palette();
    white.setColor(QPalette::Window, Qt::white);
    area->setPalette(white);

    auto* layout = new QGridLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    workspaceView_ = new WorkspaceView(scene_, area);
    workspaceView_->setObjectName(QStringLiteral("workspaceView"));
    pictureViewer_ = new PictureViewer(area);
    pictureViewer_->setObjectName(QStringLiteral("pictureViewer"));
    pictureViewer_->hide();
    // Both occupy the same place; one of them is shown at a time.
    layout->addWidget(workspaceView_, 0, 0);
    layout->addWidget(pictureViewer_, 0, 0);
    setCentralWidget(area);

    scene_.State = State::NoMode;
    scene_.Background = QImage();
    UseEyePicture(scene_, QString::fromLatin1(kStandardEyePictureFile));
}

void MainWindow::connectCommands() {
    connect(workspaceView_, &WorkspaceView::pressed, this, &MainWindow::pointerPressed);
    connect(workspaceView_, &WorkspaceView::moved, this, &MainWindow::pointerMoved);
    connect(workspaceView_, &WorkspaceView::released, this, &MainWindow::pointerReleased);
    connect(workspaceView_, &WorkspaceView::resized, this, &MainWindow::redrawAfterResize);
    connect(workspaceView_, &WorkspaceView::arrowPressed, this, &MainWindow::moveObjectByKeys);
    connect(workspaceView_, &WorkspaceView::enterPressed, this, &MainWindow::placeObjectByKeys);

    const CommandBars& bars = *bars_;
    connect(bars.tourButton, &QToolButton::clicked, this, [this] { tour_->start(); });
    connect(bars.startTourAction, &QAction::triggered, this, [this] { tour_->start(); });
    connect(bars.fullScreenButton, &QToolButton::clicked, this, &MainWindow::toggleFullScreen);
    connect(bars.freezeButton, &QToolButton::clicked, this, &MainWindow::freezeWorkspace);
    connect(bars.switchViewButton, &QToolButton::clicked, this, &MainWindow::switchView);
    connect(bars.openPictureAction, &QAction::triggered, this, &MainWindow::openPicture);
    connect(bars.openPictureButton, &QToolButton::clicked, this, &MainWindow::openPicture);
    connect(bars.saveWorkspaceAction, &QAction::triggered, this, &MainWindow::saveWorkspace);
    connect(bars.saveWorkspaceButton, &QToolButton::clicked, this, &MainWindow::saveWorkspace);
    connect(bars.quitAction, &QAction::triggered, this, &MainWindow::close);
    connect(bars.aboutAction, &QAction::triggered, this, &MainWindow::showAbout);

    for (auto [button, action, enter] :
         {std::tuple{bars.horopterModeButton, bars.horopterModeAction,
                     &MainWindow::enterHoropterMode},
          std::tuple{bars.fusionModeButton, bars.fusionModeAction, &MainWindow::enterFusionMode},
          std::tuple{bars.autostereoModeButton, bars.autostereoModeAction,
                     &MainWindow::enterAutostereoMode},
          std::tuple{bars.stereoModeButton, bars.stereoModeAction, &MainWindow::enterStereoMode}}) {
        connect(button, &QToolButton::clicked, this, enter);
        connect(action, &QAction::triggered, this, enter);
    }

    // The same four figures from the "Zeichnen" menu and the drawing drop-down.
    for (const CommandBars::FigureItems& items : bars.figures) {
        for (auto [action, figure] :
             {std::pair{items.theoreticalHoropter, StageFigure::TheoreticalHoropter},
              std::pair{items.empiricalHoropter, StageFigure::EmpiricalHoropter},
              std::pair{items.panumArea, StageFigure::PanumArea},
              std::pair{items.fixationPoint, StageFigure::FixationPoint}}) {
            connect(action, &QAction::triggered, this, [this, f = figure] { drawFigure(f); });
        }
    }

    // The workspace's context menu, "Beschriftung": a caption at the right-click position.
    for (const CommandBars::CaptionItem& caption : bars.captions) {
        connect(caption.action, &QAction::triggered, this, [this, caption] {
            const RepaintGuard repaint(*this);
            DrawLabel(scene_, caption.text);
            if (!caption.secondLine.isEmpty()) {
                DrawLabelSecondLine(scene_, caption.secondLine);
            }
        });
    }

    // The check marks are the options: whoever flips one, the menu or the tour, the scene
    // reads the new value at its next drawing. Nothing is redrawn here.
    connect(bars.traceAction, &QAction::toggled, this,
            [this](bool on) { scene_.Options.trace = on; });
    connect(bars.projectionAction, &QAction::toggled, this,
            [this](bool on) { scene_.Options.projection = on; });
    connect(bars.disparityBarAction, &QAction::toggled, this,
            [this](bool on) { scene_.Options.disparityBar = on; });
}

void MainWindow::buildParts() {
    QMenu& viewMenu = *bars_->viewMenu;
    const DialogsSource dialogs = [this]() -> Dialogs& { return this->dialogs(); };
    measurements_ = new MeasurementsControl(*this, viewMenu, scene_, interaction_, *workspaceView_,
                                            settings_, dialogs);
    zoom_ = new ZoomControl(*this, viewMenu, scene_, *workspaceView_, settings_);
    connect(zoom_, &ZoomControl::redrawNeeded, this, &MainWindow::redrawAfterResize);
    viewOptions_ = new ViewOptions(viewMenu, scene_, *workspaceView_, settings_);
    connect(viewOptions_, &ViewOptions::lookChanged, this, &MainWindow::redrawAfterResize);
    connect(viewOptions_, &ViewOptions::fusionGuidesChanged, this, &MainWindow::showFusionGuides);
    autostereograms_ = new AutostereogramMaker(*this, viewMenu, scene_, *workspaceView_,
                                               *pictureViewer_, settings_, dialogs);
    connect(autostereograms_, &AutostereogramMaker::made, this, [this] { showView(true); });
    language_ = new LanguageChoice(*this, viewMenu, settings_, dialogs);
    tour_ =
        new TourStaging(*this, *bars_, fullScreen_, scene_, dialogs,
                        [this](std::function<void()> then) { switchFullScreen(std::move(then)); });
    connect(tour_, &TourStaging::modeRequested, this,
            [this](StageMode mode) { enterMode(modeOf(mode)); });
    connect(tour_, &TourStaging::figureRequested, this, &MainWindow::drawFigure);
    keys_ = new KeyBindings(*this, *bars_, *workspaceView_, *tour_, fullScreen_);
    connect(keys_, &KeyBindings::fullScreenToggleRequested, this, &MainWindow::toggleFullScreen);
}

void MainWindow::setTourWindow(TourWindow* tourWindow) {
    tour_->setTourWindow(tourWindow);
}

Dialogs& MainWindow::dialogs() {
    if (dialogs_ == nullptr) {
        if (auto* app = qobject_cast<DuoculaApplication*>(QCoreApplication::instance())) {
            return app->dialogs();
        }
        return ownDialogs_;
    }
    return *dialogs_;
}

MeasurementPanel* MainWindow::measurementPanel() const {
    return measurements_->panel();
}

QMenu* MainWindow::workspaceMenu() const {
    return bars_->workspaceMenu;
}

QString MainWindow::statusPanelText(int panel) const {
    return bars_->statusPanels.at(static_cast<std::size_t>(panel))->text();
}

void MainWindow::setStatusPanelText(int panel, const QString& text) {
    bars_->statusPanels.at(static_cast<std::size_t>(panel))->setText(text);
}

void MainWindow::redrawAfterResize() {
    // The workspace picture always covers its control, at the zoom chosen.
    const RepaintGuard repaint(*this);
    workspaceView_->setZoom(zoom_->effectiveZoom());
    scene_.setScale(workspaceView_->scale());
    apply(interaction_.resize(workspaceView_->logicalSize()));
}

void MainWindow::enterMode(Mode mode) {
    const RepaintGuard repaint(*this);
    apply(interaction_.enterMode(mode));
}

void MainWindow::enterHoropterMode() {
    enterMode(Mode::Horopter);
}

void MainWindow::enterFusionMode() {
    enterMode(Mode::Fusion);
}

void MainWindow::enterAutostereoMode() {
    enterMode(Mode::Autostereo);
}

void MainWindow::enterStereoMode() {
    enterMode(Mode::Stereo);
}

void MainWindow::showNoMode() {
    enterMode(Mode::None);
}

void MainWindow::apply(const InteractionResponse& response) {
    if (!response.damage.isEmpty()) {
        if (response.paintNow) {
            workspaceView_->repaintPictureArea(response.damage);
        } else {
            workspaceView_->updatePictureArea(response.damage);
        }
    }
    if (response.modeText) {
        setStatusPanelText(1, *response.modeText);
    }
    measurements_->update();
    if (response.captionMenuAt) {
        bars_->workspaceMenu->popup(
            workspaceView_->mapToGlobal(workspaceView_->toWidget(*response.captionMenuAt)));
    }
}

void MainWindow::toggleFullScreen() {
    switchFullScreen({});
}

void MainWindow::switchFullScreen(std::function<void()> then) {
    fullScreen_.toggle(std::move(then));
    bars_->fullScreenButton->setChecked(fullScreen_.active);
}

// What the workspace shows now survives every erase.
void MainWindow::freezeWorkspace() {
    scene_.freeze();
}

void MainWindow::showView(bool viewer) {
    workspaceView_->setVisible(!viewer);
    pictureViewer_->setVisible(viewer);
    viewerShown_ = viewer;
    setStatusPanelText(0, viewer ? tr("Anzeige: Bildbetrachter") : tr("Anzeige: Arbeitsfläche"));
}

void MainWindow::switchView() {
    showView(!viewerShown_);
}

void MainWindow::openPicture() {
    const QString fileName = dialogs().askPictureToOpen(this);
    if (fileName.isEmpty()) {
        return;
    }
    // A picture that cannot be read throws here, before anything has changed.
    pictureViewer_->setPicture(loadPicture(fileName));
    // A loaded picture is only looked at: no menu, as before any autostereogram was made.
    pictureViewer_->setContextMenuPolicy(Qt::NoContextMenu);
    showView(true);
}

// The workspace as shown, as a bitmap or PNG file.
void MainWindow::saveWorkspace() {
    const PictureSaveChoice choice = dialogs().askPictureToSave(this);
    if (choice.fileName.isEmpty()) {
        return;
    }
    savePictureFile(ShownPicture(scene_), choice.fileName, choice.type);
}

// The about window, modal.
void MainWindow::showAbout() {
    if (aboutWindow_ != nullptr) {
        aboutWindow_->exec();
    }
}

void MainWindow::drawFigure(StageFigure figure) {
    const RepaintGuard repaint(*this);
    switch (figure) {
    case StageFigure::TheoreticalHoropter:
        DrawTheoreticalHoropter(scene_);
        break;
    case StageFigure::EmpiricalHoropter:
        DrawEmpiricalHoropter(scene_);
        break;
    case StageFigure::FixationPoint:
        DrawFixationPoint(scene_);
        break;
    case StageFigure::PanumArea:
        DrawPanumArea(scene_);
        break;
    }
}

void MainWindow::pointerPressed(Qt::MouseButton button, int x, int y) {
    const RepaintGuard repaint(*this);
    apply(interaction_.press(pointerButton(button), QPoint(x, y)));
}

void MainWindow::pointerMoved(int x, int y) {
    const RepaintGuard repaint(*this);
    apply(interaction_.move(QPoint(x, y)));
}

void MainWindow::pointerReleased(Qt::MouseButton button, int x, int y) {
    const RepaintGuard repaint(*this);
    apply(interaction_.release(pointerButton(button), QPoint(x, y)));
}

// The keyboard's drag of the object point (or the random-dot patch) by a step in logical
// workspace pixels, and the fusion mode's click at the object point: both run the press,
// move and release a pointer would, through the interaction model.
void MainWindow::moveObjectByKeys(int dx, int dy) {
    const RepaintGuard repaint(*this);
    apply(interaction_.moveByKeys(QPoint(dx, dy)));
}

void MainWindow::placeObjectByKeys() {
    const RepaintGuard repaint(*this);
    apply(interaction_.placeByKeys());
}

// The fusion guides were switched: the object the fusion mode shows gets its letters, or
// loses them, at once; the guides drawn on the random-dot pair are shown.
void MainWindow::showFusionGuides() {
    const RepaintGuard repaint(*this);
    if (scene_.State == State::FusionReady && interaction_.objectPoint()) {
        apply(interaction_.placeByKeys());
    }
}

void MainWindow::showDamage() {
    workspaceView_->updatePictureArea(scene_.canvas().takeDamage());
}
