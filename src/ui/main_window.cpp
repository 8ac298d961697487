/*
 * Builds the window's parts and turns each signal from workspace, bars, keys and tour into a call
 * on the part that does the work. Whatever changes the drawing takes one path: a handler wraps a
 * call on interaction_ in a lambda and gives it to steps_->run, which holds the scene, view, bars,
 * zoom and measurements. The constructor sets the order: settings, then bars and area, then the
 * connections, then the remaining parts, then the window's placing. The tour drives the same
 * window through the TourScreen overrides at the end, which pass its wishes on to the parts or run
 * them as steps.
 */
#include "main_window.h"
#include "connect_handler.h"

#include "about_window.h"
#include "autostereogram_maker.h"
#include "command_bars.h"
#include "duocula_application.h"
#include "interaction_steps.h"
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
#include <QToolButton>

#include <cmath>
#include <numbers>

namespace {

// The middle and side buttons all become Other, for presses and releases alike, so the two ends of
// a click still match.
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

// The lambda given to fullScreen_ reads workspaceView_ when it is called, not when it is made. The
// pointer is null until the area has been built in the body, so nothing may ask fullScreen_ about
// the scene before then.
MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), fullScreen_(*this, [this] { return workspaceView_->showsScene(); }) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Duocula"));
    setFont(dialogFont());
    setWindowIcon(applicationIcon());
    settings_ = UserSettings::load(screenPixelPitch(screen()));
    scene_.freeGaze().setEyeSeparation(settings_.scale.interocularMm);
    {
        // The fixation is stored as distance and angle, with the angle counted from the y axis. 0
        // degrees at 500 mm gives (0, 500), and 30 degrees gives about (250, 433), so a positive
        // angle moves the point towards positive x.
        const double direction = settings_.fixationDirectionDegrees * std::numbers::pi / 180.0;
        scene_.freeGaze().setFixation(QPointF(settings_.fixationDistanceMm * std::sin(direction),
                                              settings_.fixationDistanceMm * std::cos(direction)));
    }

    bars_ = std::make_unique<CommandBars>(*this);
    area_ =
        std::make_unique<WorkspaceArea>(*this, scene_, [this]() -> Dialogs& { return dialogs(); });
    // Both pointers are borrowed from area_. They have to be set before connectCommands and
    // buildParts, which dereference them.
    workspaceView_ = area_->view();
    pictureViewer_ = area_->viewer();
    scene_.state = State::NoMode;
    UseEyePicture(scene_, QString::fromLatin1(kStandardEyePictureFile));
    // Needs bars_ and the view, but not the other parts: its lambdas look up steps_ and tour_ only
    // when a signal arrives.
    connectCommands();
    buildParts();
    // These two callbacks let the measurements and the full-screen switch ask each other about the
    // start size. They are set before placeAtStart, so that a question asked during the placing
    // finds its answer.
    measurements_->setWindowPlaced([this] { return fullScreen_.startSizeFitted(); });
    fullScreen_.setStartWidening(
        [this](int startWidth) { return measurements_->startWidening(startWidth); });
    fullScreen_.placeAtStart();
    if (!settings_.unusableFile.isEmpty()) {
        // Said once the window stands.
        QMetaObject::invokeMethod(this, "reportUnusableSettings", Qt::QueuedConnection);
    }
}

// Called by its name as a string, so it must stay Q_INVOKABLE, and a new name has to be changed in
// the constructor too; the compiler would not notice a mismatch.
void MainWindow::reportUnusableSettings() {
    dialogs().showMessage(this, QStringLiteral("Duocula"),
                          unusableSettingsMessage(settings_.unusableFile));
}

// Defaulted here and not in the header, because the unique_ptr members need the complete types of
// the parts, which the header only declares.
MainWindow::~MainWindow() = default;

// Runs before buildParts, so no signal connected here may fire until that has made steps_ and
// tour_; the handlers do not check for null.
void MainWindow::connectCommands() {
    const auto on = handlersBoundTo(this);
    on(workspaceView_, &WorkspaceView::pressed, &MainWindow::pointerPressed);
    on(workspaceView_, &WorkspaceView::moved, &MainWindow::pointerMoved);
    on(workspaceView_, &WorkspaceView::released, &MainWindow::pointerReleased);
    on(workspaceView_, &WorkspaceView::resized, &MainWindow::redrawAfterResize);
    on(workspaceView_, &WorkspaceView::arrowPressed, &MainWindow::moveObjectByKeys);
    on(workspaceView_, &WorkspaceView::enterPressed, &MainWindow::placeObjectByKeys);
    on(workspaceView_, &WorkspaceView::fixationMoveRequested, [this](double steps, double degrees) {
        // The inner lambda holds steps and degrees by reference, so run must call it before this
        // handler returns. The same goes for every step below that captures its arguments this
        // way.
        steps_->run([&] { return interaction_.moveFixation(steps, degrees); });
    });

    const CommandBars& bars = *bars_;
    on(bars.tourButton, &QToolButton::clicked, [this] { tour_->start(); });
    on(bars.startTourAction, &QAction::triggered, [this] { tour_->start(); });
    // Uses clicked, not toggled: switchFullScreen sets the button's check mark itself, and
    // setChecked emits toggled but not clicked, so the switch does not call itself again.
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

    on(bars_.get(), &CommandBars::modeChosen, &MainWindow::enterMode);
    on(bars_.get(), &CommandBars::figureChosen, &MainWindow::drawFigure);
    // The workspace's context menu, "Beschriftung": a caption at the right-click position.
    on(bars_.get(), &CommandBars::captionChosen,
       [this](const QString& text, const QString& secondLine) {
           steps_->run([&] { return interaction_.caption(text, secondLine); });
       });

    // The check marks are the options: whoever flips one, the menu or the tour, the scene
    // reads the new value at its next drawing. Nothing is redrawn here.
    on(bars.traceAction, &QAction::toggled,
       [this](bool checked) { scene_.horopterOptions.trace = checked; });
    on(bars.projectionAction, &QAction::toggled,
       [this](bool checked) { scene_.horopterOptions.projection = checked; });
    on(bars.disparityBarAction, &QAction::toggled,
       [this](bool checked) { scene_.horopterOptions.disparityBar = checked; });
}

// The order follows the references the constructors take: zoom_ and measurements_ before steps_,
// and tour_ before keys_. Moving one up would dereference an empty pointer.
void MainWindow::buildParts() {
    const auto on = handlersBoundTo(this);
    QMenu& viewMenu = *bars_->viewMenu;
    // Asks for the dialogs at each use instead of holding a reference to the current ones. The
    // this-> is needed because the local name hides the method.
    const DialogsSource dialogs = [this]() -> Dialogs& { return this->dialogs(); };
    measurements_ = std::make_unique<MeasurementsControl>(*this, viewMenu, scene_, interaction_,
                                                          *workspaceView_, settings_, dialogs);
    zoom_ = std::make_unique<ZoomControl>(*this, viewMenu, scene_, *workspaceView_, settings_);
    steps_ = std::make_unique<InteractionSteps>(scene_, interaction_, *workspaceView_, *bars_,
                                                *zoom_, *measurements_);
    // A new zoom, look, eye separation or gaze model takes the same route as a new window size:
    // the mode is drawn afresh.
    on(zoom_.get(), &ZoomControl::redrawNeeded, &MainWindow::redrawAfterResize);
    viewOptions_ = std::make_unique<ViewOptions>(viewMenu, scene_, *workspaceView_, settings_);
    on(viewOptions_.get(), &ViewOptions::lookChanged, &MainWindow::redrawAfterResize);
    on(measurements_.get(), &MeasurementsControl::eyeSeparationChanged,
       &MainWindow::redrawAfterResize);
    on(measurements_.get(), &MeasurementsControl::gazeModelChanged, &MainWindow::redrawAfterResize);
    on(measurements_.get(), &MeasurementsControl::fixationChanged,
       [this] { steps_->run([&] { return interaction_.fixationPlaced(); }); });
    on(viewOptions_.get(), &ViewOptions::fusionGuidesChanged,
       [this] { steps_->showFusionGuides(); });
    on(viewOptions_.get(), &ViewOptions::anaglyphChanged, [this] { measurements_->update(); });
    on(area_.get(), &WorkspaceArea::viewChanged,
       [this](const QString& text) { bars_->setStatusText(0, text); });
    autostereograms_ = std::make_unique<AutostereogramMaker>(
        *this, viewMenu, scene_, *workspaceView_, *pictureViewer_, settings_, dialogs);
    on(autostereograms_.get(), &AutostereogramMaker::made, [this] { area_->showViewer(true); });
    // The last part to be given viewMenu, as its item belongs at the menu's end.
    language_ = std::make_unique<LanguageChoice>(*this, viewMenu, settings_, dialogs);
    // TourScreen is a private base, so the conversion is allowed here but not inside make_unique,
    // which would get a MainWindow and fail to compile. The named reference converts it first.
    TourScreen& tourScreen = *this;
    tour_ = std::make_unique<TourStaging>(*this, tourScreen, scene_, dialogs);
    // Once the new size has been laid out, so the area's children have their sizes.
    connect(area_.get(), &WorkspaceArea::roomChanged, tour_.get(), &TourStaging::refitBesideFigure,
            Qt::QueuedConnection);
    on(tour_.get(), &TourStaging::modeRequested, &MainWindow::enterMode);
    // The second handler of gazeModelChanged. Qt calls handlers in the order they were connected,
    // so the redraw connected above comes first.
    on(measurements_.get(), &MeasurementsControl::gazeModelChanged,
       [this] { tour_->keepLecturersDeviation(); });
    on(tour_.get(), &TourStaging::drawRequested, &MainWindow::drawFigure);
    // After the commands: a mode command the user gives runs first, then the workspace
    // takes the keys.
    keys_ = std::make_unique<KeyBindings>(*this, *bars_, *workspaceView_, *tour_, fullScreen_);
    on(keys_.get(), &KeyBindings::fullScreenToggleRequested, &MainWindow::toggleFullScreen);
}

void MainWindow::setTourWindow(TourWindow* tourWindow) {
    tour_->setTourWindow(tourWindow);
}

void MainWindow::redrawAfterResize() {
    steps_->redrawAfterResize();
}

void MainWindow::enterMode(Mode mode) {
    steps_->run([&] { return interaction_.enterMode(mode); });
}

void MainWindow::toggleFullScreen() {
    switchFullScreen({});
}

// The button takes its check mark from fullScreen_ after the toggle, because F11 and the tour come
// here without a click. fullScreenOn reads that mark, so any other way of switching would have to
// set it too.
void MainWindow::switchFullScreen(std::function<void()> then) {
    fullScreen_.toggle(std::move(then));
    bars_->fullScreenButton->setChecked(fullScreen_.active);
}

// Does nothing until the application has handed over the about window.
void MainWindow::showAbout() {
    if (aboutWindow_ != nullptr) {
        aboutWindow_->exec();
    }
}

void MainWindow::drawFigure(DrawCommand draw) {
    steps_->run([&] { return interaction_.drawFigure(draw); });
}

void MainWindow::freezeWorkspace() {
    steps_->run([&] { return interaction_.freeze(); });
}

void MainWindow::pointerPressed(Qt::MouseButton button, int x, int y) {
    steps_->run([&] { return interaction_.press(pointerButton(button), QPoint(x, y)); });
}

void MainWindow::pointerMoved(int x, int y) {
    steps_->run([&] { return interaction_.move(QPoint(x, y)); });
}

void MainWindow::pointerReleased(Qt::MouseButton button, int x, int y) {
    steps_->run([&] { return interaction_.release(pointerButton(button), QPoint(x, y)); });
}

// The keyboard's drag of the object point (or the random-dot patch) by a step in logical
// workspace pixels, and the fusion mode's click at the object point: both run the press,
// move and release a pointer would, through the interaction model.
void MainWindow::moveObjectByKeys(int dx, int dy) {
    steps_->run([&] { return interaction_.moveByKeys(QPoint(dx, dy)); });
}

void MainWindow::placeObjectByKeys() {
    steps_->run([&] { return interaction_.placeByKeys(); });
}

// Answers from the button's check mark, which switchFullScreen keeps in step with fullScreen_.
bool MainWindow::fullScreenOn() const {
    return bars_->fullScreenButton->isChecked();
}

void MainWindow::whenFullScreenSettled(std::function<void()> then) {
    fullScreen_.whenSettled(std::move(then));
}

void MainWindow::setBarsVisible(bool visible) {
    bars_->setBarsVisible(visible);
}

bool MainWindow::horopterOption(HoropterOption option) const {
    return bars_->horopterOptionAction(option)->isChecked();
}

// Setting the check mark is enough: if it changes, toggled fires and the handler from
// connectCommands writes the option into the scene. The new value shows at the next drawing, not
// at once.
void MainWindow::setHoropterOption(HoropterOption option, bool on) {
    bars_->horopterOptionAction(option)->setChecked(on);
}

QRect MainWindow::workspaceOnScreen() const {
    return area_->screenRect();
}

void MainWindow::reserveStrip(int width) {
    area_->reserveStrip(width);
}

void MainWindow::fitFigure(bool fit) {
    zoom_->setPresenting(fit);
}

void MainWindow::setFitCeiling(std::optional<double> ceiling) {
    zoom_->setPresentingCeiling(ceiling);
}

void MainWindow::showStandardLook(bool standard) {
    viewOptions_->showStandardLook(standard);
}

void MainWindow::showFreeGazeForPage(bool on) {
    viewOptions_->showFreeGazeForPage(on);
}

std::optional<double> MainWindow::parallelPairSpacing() const {
    return measurements_->parallelPairSpacing();
}

// Returned by value, so the tour keeps its own journal while the scene is drawn over, and hands it
// to giveSceneBack later.
DrawingJournal MainWindow::keptScene() const {
    return interaction_.journal();
}

// Restoring runs as a step like any command, so it reaches the view and the bars by the same path.
void MainWindow::giveSceneBack(const DrawingJournal& kept) {
    steps_->run([&] { return interaction_.restore(kept); });
}
