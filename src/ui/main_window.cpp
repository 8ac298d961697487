#include "main_window.h"
#include "connect_handler.h"

#include "about_window.h"
#include "autostereogram_maker.h"
#include "command_bars.h"
#include "duocula_application.h"
#include "key_bindings.h"
#include "language_choice.h"
#include "measurement_panel.h"
#include "measurements_control.h"
#include "picture_viewer.h"
#include "scene/picture_eyes/draw_commands.h"
#include "scene/picture_eyes/eye_layout.h"
#include "tour_staging.h"
#include "view_options.h"
#include "workspace_area.h"
#include "workspace_view.h"
#include "zoom_control.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QStatusBar>
#include <QToolButton>

namespace {

// How long the status bar says why a press did nothing.
constexpr int kNoticeMs = 6000;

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
    scene_.Gaze.eyeSeparationMm = settings_.scale.interocularMm;

    bars_ = new CommandBars(*this);
    area_ = new WorkspaceArea(*this, scene_, [this]() -> Dialogs& { return dialogs(); });
    workspaceView_ = area_->view();
    pictureViewer_ = area_->viewer();
    scene_.State = State::NoMode;
    UseEyePicture(scene_, QString::fromLatin1(kStandardEyePictureFile));
    connectCommands();
    buildParts();
    measurements_->setWindowPlaced([this] { return fullScreen_.startSizeFitted(); });
    fullScreen_.setStartWidening(
        [this](int startWidth) { return measurements_->startWidening(startWidth); });
    fullScreen_.placeAtStart();
    if (!settings_.unusableFile.isEmpty()) {
        // Said once the window stands.
        QMetaObject::invokeMethod(this, "reportUnusableSettings", Qt::QueuedConnection);
    }
}

void MainWindow::reportUnusableSettings() {
    dialogs().showMessage(this, QStringLiteral("Duocula"),
                          unusableSettingsMessage(settings_.unusableFile));
}

MainWindow::~MainWindow() {
    // The parts go before the scene they refer to: QWidget's destructor hides the panel,
    // which would otherwise ask for its numbers from a scene that is gone.
    for (QObject* part :
         std::initializer_list<QObject*>{keys_, tour_, language_, autostereograms_, area_,
                                         viewOptions_, zoom_, measurements_}) {
        delete part;
    }
}

void MainWindow::connectCommands() {
    const auto on = handlersBoundTo(this);
    on(workspaceView_, &WorkspaceView::pressed, &MainWindow::pointerPressed);
    on(workspaceView_, &WorkspaceView::moved, &MainWindow::pointerMoved);
    on(workspaceView_, &WorkspaceView::released, &MainWindow::pointerReleased);
    on(workspaceView_, &WorkspaceView::resized, &MainWindow::redrawAfterResize);
    on(workspaceView_, &WorkspaceView::arrowPressed, &MainWindow::moveObjectByKeys);
    on(workspaceView_, &WorkspaceView::enterPressed, &MainWindow::placeObjectByKeys);
    on(workspaceView_, &WorkspaceView::fixationMoveRequested, [this](double steps, double degrees) {
        handle([&] { return interaction_.moveFixation(steps, degrees); });
    });

    const CommandBars& bars = *bars_;
    on(bars.tourButton, &QToolButton::clicked, [this] { tour_->start(); });
    on(bars.startTourAction, &QAction::triggered, [this] { tour_->start(); });
    on(bars.fullScreenButton, &QToolButton::clicked, &MainWindow::toggleFullScreen);
    on(bars.freezeButton, &QToolButton::clicked, &MainWindow::freezeWorkspace);
    on(bars.switchViewButton, &QToolButton::clicked, [this] { area_->switchView(); });
    const auto openPicture = [this] { area_->openPicture(); };
    on(bars.openPictureAction, &QAction::triggered, openPicture);
    on(bars.openPictureButton, &QToolButton::clicked, openPicture);
    const auto saveWorkspace = [this] { area_->saveWorkspace(); };
    on(bars.saveWorkspaceAction, &QAction::triggered, saveWorkspace);
    on(bars.saveWorkspaceButton, &QToolButton::clicked, saveWorkspace);
    on(bars.quitAction, &QAction::triggered, &MainWindow::close);
    on(bars.aboutAction, &QAction::triggered, &MainWindow::showAbout);

    on(bars_, &CommandBars::modeChosen, &MainWindow::enterMode);
    on(bars_, &CommandBars::figureChosen, &MainWindow::drawFigure);
    // The workspace's context menu, "Beschriftung": a caption at the right-click position.
    on(bars_, &CommandBars::captionChosen, [this](const QString& text, const QString& secondLine) {
        handle([&] { return interaction_.caption(text, secondLine); });
    });

    // The check marks are the options: whoever flips one, the menu or the tour, the scene
    // reads the new value at its next drawing. Nothing is redrawn here.
    on(bars.traceAction, &QAction::toggled,
       [this](bool checked) { scene_.Options.trace = checked; });
    on(bars.projectionAction, &QAction::toggled,
       [this](bool checked) { scene_.Options.projection = checked; });
    on(bars.disparityBarAction, &QAction::toggled,
       [this](bool checked) { scene_.Options.disparityBar = checked; });
}

void MainWindow::buildParts() {
    const auto on = handlersBoundTo(this);
    QMenu& viewMenu = *bars_->viewMenu;
    const DialogsSource dialogs = [this]() -> Dialogs& { return this->dialogs(); };
    measurements_ = new MeasurementsControl(*this, viewMenu, scene_, interaction_, *workspaceView_,
                                            settings_, dialogs);
    zoom_ = new ZoomControl(*this, viewMenu, scene_, *workspaceView_, settings_);
    on(zoom_, &ZoomControl::redrawNeeded, &MainWindow::redrawAfterResize);
    viewOptions_ = new ViewOptions(viewMenu, scene_, *workspaceView_, settings_);
    on(viewOptions_, &ViewOptions::lookChanged, &MainWindow::redrawAfterResize);
    on(measurements_, &MeasurementsControl::eyeSeparationChanged, &MainWindow::redrawAfterResize);
    on(measurements_, &MeasurementsControl::gazeModelChanged, &MainWindow::redrawAfterResize);
    on(viewOptions_, &ViewOptions::fusionGuidesChanged, &MainWindow::showFusionGuides);
    on(viewOptions_, &ViewOptions::anaglyphChanged, [this] { measurements_->update(); });
    on(area_, &WorkspaceArea::viewChanged,
       [this](const QString& text) { bars_->setStatusText(0, text); });
    autostereograms_ = new AutostereogramMaker(*this, viewMenu, scene_, *workspaceView_,
                                               *pictureViewer_, settings_, dialogs);
    on(autostereograms_, &AutostereogramMaker::made, [this] { area_->showViewer(true); });
    language_ = new LanguageChoice(*this, viewMenu, settings_, dialogs);
    tour_ = new TourStaging(
        *this, *bars_, fullScreen_, scene_, *zoom_, *area_, *viewOptions_, dialogs,
        [this](std::function<void()> then) { switchFullScreen(std::move(then)); },
        [this] { return measurements_->parallelPairSpacing(); },
        TourStaging::SceneKeeping{[this] { return interaction_.journal(); },
                                  [this](const DrawingJournal& kept) {
                                      handle([&] { return interaction_.restore(kept); });
                                  }});
    on(tour_, &TourStaging::modeRequested, &MainWindow::enterMode);
    on(measurements_, &MeasurementsControl::gazeModelChanged,
       [this] { tour_->keepLecturersDeviation(); });
    on(tour_, &TourStaging::drawRequested, &MainWindow::drawFigure);
    // After the commands: a mode command the user gives runs first, then the workspace
    // takes the keys.
    keys_ = new KeyBindings(*this, *bars_, *workspaceView_, *tour_, fullScreen_);
    on(keys_, &KeyBindings::fullScreenToggleRequested, &MainWindow::toggleFullScreen);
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
    return bars_->statusText(panel);
}

void MainWindow::redrawAfterResize() {
    // The workspace picture always covers its control, at the zoom chosen.
    const auto repaint = qScopeGuard([this] { showDamage(); });
    workspaceView_->setZoom(zoom_->effectiveZoom());
    measurements_->setZoom(workspaceView_->zoom());
    scene_.setScale(workspaceView_->scale());
    const QSize logical = workspaceView_->logicalSize();
    scene_.setRowsAboveTop(workspaceView_->height() - logical.height());
    apply(interaction_.resize(logical));
    // All of the control, also the strip at its right and bottom edges that a zoom which
    // does not divide it leaves beside the picture: a control that shrank is not exposed
    // anew, and would keep there what the old zoom showed.
    workspaceView_->update();
}

template <class Step> void MainWindow::handle(Step step) {
    const auto repaint = qScopeGuard([this] { showDamage(); });
    apply(step());
}

void MainWindow::enterMode(Mode mode) {
    handle([&] { return interaction_.enterMode(mode); });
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
        bars_->setStatusText(1, *response.modeText);
    }
    measurements_->update();
    if (response.notice) {
        statusBar()->showMessage(*response.notice, kNoticeMs);
    }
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

void MainWindow::showAbout() {
    if (aboutWindow_ != nullptr) {
        aboutWindow_->exec();
    }
}

void MainWindow::drawFigure(DrawCommand draw) {
    handle([&] { return interaction_.drawFigure(draw); });
}

void MainWindow::freezeWorkspace() {
    handle([&] { return interaction_.freeze(); });
}

void MainWindow::pointerPressed(Qt::MouseButton button, int x, int y) {
    handle([&] { return interaction_.press(pointerButton(button), QPoint(x, y)); });
}

void MainWindow::pointerMoved(int x, int y) {
    handle([&] { return interaction_.move(QPoint(x, y)); });
}

void MainWindow::pointerReleased(Qt::MouseButton button, int x, int y) {
    handle([&] { return interaction_.release(pointerButton(button), QPoint(x, y)); });
}

// The keyboard's drag of the object point (or the random-dot patch) by a step in logical
// workspace pixels, and the fusion mode's click at the object point: both run the press,
// move and release a pointer would, through the interaction model.
void MainWindow::moveObjectByKeys(int dx, int dy) {
    handle([&] { return interaction_.moveByKeys(QPoint(dx, dy)); });
}

void MainWindow::placeObjectByKeys() {
    handle([&] { return interaction_.placeByKeys(); });
}

// The fusion guides were switched: the object the fusion mode shows gets its letters, or
// loses them, at once; the guides drawn on the random-dot pair are shown.
void MainWindow::showFusionGuides() {
    const auto repaint = qScopeGuard([this] { showDamage(); });
    if (scene_.State == State::FusionReady && interaction_.objectPoint()) {
        apply(interaction_.placeByKeys());
    }
}

void MainWindow::showDamage() {
    workspaceView_->updatePictureArea(scene_.canvas().takeDamage());
}
