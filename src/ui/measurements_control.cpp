#include "measurements_control.h"
#include "connect_handler.h"

#include "files/atomic_save.h"
#include "measurement_panel.h"
#include "scale_dialog.h"
#include "scene/eye_model.h"
#include "scene/interaction/interaction.h"
#include "scene/measure/pair_viewing.h"
#include "scene/measure/point_measurements.h"
#include "scene/measure/scale_presets.h"
#include "scene/measure/trace_export.h"
#include "scene/scene.h"
#include "scene/stereo/stereogram.h"
#include "scene/turning_eyes/free_gaze.h"
#include "scene/turning_eyes/second_object.h"
#include "user_settings.h"
#include "workspace_view.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <numbers>

double screenPixelPitch(const QScreen* screen) {
    if (screen == nullptr || screen->geometry().width() <= 0) {
        return PhysicalScale{}.pixelPitchMm;
    }
    const double pitch =
        screen->physicalSize().width() / (screen->geometry().width() * screen->devicePixelRatio());
    return pitch >= PhysicalScale::kMinPixelPitchMm && pitch <= PhysicalScale::kMaxPixelPitchMm
               ? pitch
               : PhysicalScale{}.pixelPitchMm;
}

MeasurementsControl::MeasurementsControl(QMainWindow& window, QMenu& viewMenu, Scene& scene,
                                         const Interaction& interaction, const WorkspaceView& view,
                                         UserSettings& settings, DialogsSource dialogs)
    : QObject(&window), window_(window), scene_(scene), interaction_(interaction), view_(view),
      settings_(settings), dialogs_(std::move(dialogs)) {
    setObjectName(QStringLiteral("measurementsControl"));
    panel_ = new MeasurementPanel(&window);
    window.addDockWidget(Qt::RightDockWidgetArea, panel_);
    panel_->hide();

    // The panel's own show/hide action is the menu item, so the two never disagree.
    QAction* showPanel = panel_->toggleViewAction();
    showPanel->setObjectName(QStringLiteral("measurementsAction"));
    showPanel->setText(tr("Messwerte"));
    showPanel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    // The key works whichever window has the focus: during the tour that is the tour window.
    showPanel->setShortcutContext(Qt::ApplicationShortcut);
    viewMenu.addAction(showPanel);
    window.addAction(showPanel); // the shortcut works without the menu open
    QAction* scaleAction = viewMenu.addAction(tr("Maßstab …"));
    scaleAction->setObjectName(QStringLiteral("scaleAction"));
    QAction* saveTraceAction = viewMenu.addAction(tr("Spur speichern …"));
    saveTraceAction->setObjectName(QStringLiteral("saveTraceAction"));
    // How the random-dot pair is free-viewed decides the sign and the depth of its patch.
    QMenu* viewingMenu = viewMenu.addMenu(tr("Zufallspunktpaar betrachten"));
    viewingMenu->menuAction()->setObjectName(QStringLiteral("pairViewingMenu"));
    viewings_ = new QActionGroup(this);
    const std::array<std::pair<PairViewing, QString>, 2> choices{
        std::pair{PairViewing::Parallel, tr("Parallelblick")},
        std::pair{PairViewing::Crossed, tr("Kreuzblick")}};
    for (const auto& choiceAndText : choices) {
        const PairViewing viewing = choiceAndText.first;
        const QString& text = choiceAndText.second;
        QAction* choice = viewingMenu->addAction(text);
        choice->setObjectName(viewing == PairViewing::Parallel
                                  ? QStringLiteral("parallelViewingAction")
                                  : QStringLiteral("crossedViewingAction"));
        choice->setCheckable(true);
        choice->setData(static_cast<int>(viewing));
        viewings_->addAction(choice);
        connectHandler(choice, &QAction::triggered, this, [this, viewing] {
            settings_.pairViewing = viewing;
            settings_.save(Setting::PairViewing);
            update();
        });
    }

    // Remembered when the user shows or hides it, not when the window goes away.
    const auto remember = [this](bool shown) {
        settings_.measurementsShown = shown;
        settings_.save(Setting::MeasurementsShown);
    };
    showViewing();
    connectHandler(showPanel, &QAction::triggered, this, remember);
    connectHandler(panel_, &MeasurementPanel::closedByUser, this, [remember] { remember(false); });
    // The panel's choices of the free gaze's model: remembered, then drawn.
    const auto chosen = [this](Setting choice) {
        settings_.save(choice);
        takeGazeModel();
        emit gazeModelChanged();
        update();
    };
    connectHandler(panel_, &MeasurementPanel::heringHillebrandChosen, this,
                   [this, chosen](double h) {
                       settings_.heringHillebrand = h;
                       chosen(Setting::HeringHillebrand);
                   });
    connectHandler(panel_, &MeasurementPanel::coarseObjectsChosen, this,
                   [this, chosen](bool coarse) {
                       settings_.coarseObjects = coarse;
                       chosen(Setting::CoarseObjects);
                   });
    connectHandler(panel_, &MeasurementPanel::equalDisparityCurvesChosen, this,
                   [this, chosen](bool on) {
                       settings_.equalDisparityCurves = on;
                       chosen(Setting::EqualDisparityCurves);
                   });
    connectHandler(panel_, &MeasurementPanel::secondObjectChosen, this, [this](bool shown) {
        FreeGaze& gaze = scene_.freeGaze();
        gaze.setSecondObject(shown ? std::optional(SecondObjectStart(gaze.fixationMm()))
                                   : std::nullopt);
        gaze.notePlacement();
        emit gazeModelChanged();
        update();
    });
    // F and the eyes, placed from the panel: each in the model's units, F's distance
    // keeping its direction and the other way round.
    connectHandler(panel_, &MeasurementPanel::fixationDistanceChosen, this, [this](double cm) {
        const QPointF f = scene_.freeGaze().fixationMm();
        placeFixation(cm * 10.0, std::atan2(f.x(), f.y()));
    });
    connectHandler(panel_, &MeasurementPanel::fixationDirectionChosen, this,
                   [this](double degrees) {
                       const QPointF f = scene_.freeGaze().fixationMm();
                       placeFixation(std::hypot(f.x(), f.y()), degrees * std::numbers::pi / 180.0);
                   });
    connectHandler(panel_, &MeasurementPanel::eyeSeparationChosen, this,
                   &MeasurementsControl::setEyeSeparation);
    takeGazeModel();
    connectHandler(showPanel, &QAction::toggled, this, &MeasurementsControl::panelToggled);
    connectHandler(scaleAction, &QAction::triggered, this, &MeasurementsControl::chooseScale);
    connectHandler(saveTraceAction, &QAction::triggered, this, &MeasurementsControl::saveTrace);

    // A preset chosen before stands for this screen's values: the hall's projector may
    // have another width of pixels than the last one.
    if (settings_.scalePreset != ScalePreset::Custom) {
        settings_.scale = presetScale(settings_.scalePreset, settings_.scale, screenFacts());
    }
    panel_->showPreset(settings_.scalePreset);
    if (settings_.measurementsShown) {
        panel_->show();
    }
}

void MeasurementsControl::showViewing() {
    for (QAction* choice : viewings_->actions()) {
        choice->setChecked(choice->data().toInt() == static_cast<int>(freeViewing()));
    }
}

std::optional<double> MeasurementsControl::parallelPairSpacing() const {
    if (freeViewing() != PairViewing::Parallel || settings_.scale.pixelPitchMm <= 0.0) {
        return std::nullopt;
    }
    return settings_.scale.interocularMm / settings_.scale.pixelPitchMm;
}

PairViewing MeasurementsControl::freeViewing() const {
    if (settings_.pairViewing) {
        return *settings_.pairViewing;
    }
    return settings_.scalePreset == ScalePreset::LectureHall ? PairViewing::Crossed
                                                             : PairViewing::Parallel;
}

PairViewing MeasurementsControl::pairViewing() const {
    return settings_.anaglyph ? PairViewing::Anaglyph : freeViewing();
}

ScreenFacts MeasurementsControl::screenFacts() const {
    const QScreen* screen = window_.screen();
    if (screen == nullptr) {
        return {};
    }
    return {screenPixelPitch(screen),
            static_cast<int>(std::lround(screen->geometry().width() * screen->devicePixelRatio()))};
}

int MeasurementsControl::panelExtent() const {
    return panel_->sizeHint().width() +
           window_.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &window_);
}

bool MeasurementsControl::inWindow() const {
    return window_.isVisible() && (!windowPlaced_ || windowPlaced_()) &&
           (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) == 0;
}

int MeasurementsControl::widenWindow(int delta) {
    if (delta == 0 || !inWindow()) {
        return 0;
    }
    if (const QScreen* screen = window_.screen(); delta > 0 && screen != nullptr) {
        const QRect available = screen->availableGeometry();
        const QRect frame = window_.frameGeometry();
        delta = std::min(delta, std::max(0, available.width() - frame.width()));
        if (const int beyond = frame.right() + delta - available.right(); beyond > 0) {
            window_.move(window_.x() - beyond, window_.y());
        }
    }
    if (delta != 0) {
        window_.resize(window_.width() + delta, window_.height());
    }
    return delta;
}

int MeasurementsControl::minimumWorkspaceWidth() const {
    return static_cast<int>(std::ceil(kMinimumFigureWidth * workspaceZoom_));
}

int MeasurementsControl::startWidening(int startWidth) {
    if (panel_->isHidden()) {
        return 0;
    }
    fitPanelZoom();
    accountedExtent_ = panelExtent();
    widenedBy_ = accountedExtent_ + std::max(0, minimumWorkspaceWidth() - startWidth);
    return widenedBy_;
}

void MeasurementsControl::panelToggled(bool shown) {
    // Shown again while the window has its room already (the start gave it): nothing to do.
    if (shown && accountedExtent_ > 0) {
        update();
        return;
    }
    if (shown) {
        fitPanelZoom();
        accountedExtent_ = panelExtent();
        widenedBy_ += widenWindow(accountedExtent_);
        keepWorkspaceWide();
        // The panel keeps the size it opened with while the window keeps its size.
        zoomFollow_ = {window_.size(), settings_.zoomPercent, true};
    } else {
        widenWindow(-widenedBy_);
        widenedBy_ = 0;
        accountedExtent_ = 0;
    }
    update();
}

void MeasurementsControl::fitPanelZoom() {
    // At most a quarter of the screen's width, so that the figure keeps the rest, also
    // beside the tour window.
    const QScreen* screen = window_.screen();
    const int room = screen != nullptr ? screen->availableGeometry().width() / 4 : 0;
    if (room <= 0 || workspaceZoom_ <= 1.0) {
        panel_->setZoom(std::max(workspaceZoom_, 0.01));
        return;
    }
    panel_->setZoom(workspaceZoom_);
    if (const int extent = panelExtent(); extent > room) {
        panel_->setZoom(std::max(1.0, workspaceZoom_ * room / extent));
    }
}

void MeasurementsControl::keepWorkspaceWide() {
    if (panel_->isHidden() || !inWindow()) {
        return;
    }
    const auto workspaceWidth = [this] { return window_.width() - panelExtent(); };
    if (const int short_ = minimumWorkspaceWidth() - workspaceWidth(); short_ > 0) {
        widenedBy_ += widenWindow(short_);
    }
    // A screen too narrow for both: the panel gives up its zoom before the figure its room.
    if (workspaceWidth() < minimumWorkspaceWidth() && panel_->zoom() > 1.0) {
        panel_->setZoom(1.0);
        accountedExtent_ = panelExtent();
    }
}

void MeasurementsControl::setZoom(double zoom) {
    if (zoom == workspaceZoom_) {
        return;
    }
    const bool beside = !panel_->isHidden();
    if (beside) {
        if (zoomFollow_.windowSize == window_.size() &&
            zoomFollow_.level == settings_.zoomPercent) {
            if (zoomFollow_.changed) {
                return;
            }
        } else {
            zoomFollow_ = {window_.size(), settings_.zoomPercent, false};
        }
        zoomFollow_.changed = true;
    }
    workspaceZoom_ = zoom;
    fitPanelZoom();
    if (beside && inWindow()) {
        // A larger panel widens the window, a smaller one gives back what it was given.
        // At full screen the window's own size is kept for its return, panel included.
        const int delta = panelExtent() - accountedExtent_;
        widenedBy_ += widenWindow(delta > 0 ? delta : std::max(delta, -widenedBy_));
        accountedExtent_ = panelExtent();
        keepWorkspaceWide();
    }
}

std::optional<TPointX> MeasurementsControl::fixationPoint() {
    const std::array<int, 10> layout{scene_.LeftLens.x,   scene_.LeftLens.y,   scene_.RightLens.x,
                                     scene_.RightLens.y,  scene_.LeftFovea.x,  scene_.LeftFovea.y,
                                     scene_.RightFovea.x, scene_.RightFovea.y, scene_.width(),
                                     scene_.height()};
    if (!fixation_.valid || fixation_.layout != layout) {
        fixation_.layout = layout;
        fixation_.point = EyeModelOf(scene_).fixationPoint(scene_);
        fixation_.valid = true;
    }
    return fixation_.point;
}

void MeasurementsControl::takeGazeModel() {
    scene_.freeGaze().setHeringHillebrand(settings_.heringHillebrand);
    scene_.freeGaze().setFusionTarget(settings_.coarseObjects ? gaze::FusionTarget::Coarse
                                                              : gaze::FusionTarget::Fine);
    scene_.freeGaze().setEqualDisparityCurves(settings_.equalDisparityCurves);
}

void MeasurementsControl::placeFixation(double distanceMm, double direction) {
    // The pointer holds F or drags P: the panel shows where F is.
    if (pointerBusy()) {
        update();
        return;
    }
    FreeGaze& gaze = scene_.freeGaze();
    const QPointF wanted(distanceMm * std::sin(direction), distanceMm * std::cos(direction));
    gaze.fitRangeTo(wanted);
    gaze.setFixation(PlaceableFixation(scene_, wanted));
    const QPointF f = gaze.fixationMm();
    settings_.fixationDistanceMm = std::hypot(f.x(), f.y());
    settings_.fixationDirectionDegrees = std::atan2(f.x(), f.y()) * 180.0 / std::numbers::pi;
    settings_.save(Setting::Fixation);
    emit fixationChanged();
}

bool MeasurementsControl::pointerBusy() const {
    return interaction_.fixationHeld() || scene_.state == State::HoropterDragging;
}

void MeasurementsControl::setEyeSeparation(double mm) {
    if (pointerBusy() || mm == settings_.scale.interocularMm) {
        update();
        return;
    }
    // The scale's own eye separation, which "Maßstab …" shows and keeps.
    settings_.scale.interocularMm = mm;
    settings_.save(Setting::Scale);
    scene_.freeGaze().setEyeSeparation(mm);
    emit fixationChanged();
}

void MeasurementsControl::update() {
    if (panel_->isHidden()) {
        return;
    }
    const std::optional<double> abathic = gaze::abathicDistance(
        scene_.freeGaze().eyeSeparationMm(), scene_.freeGaze().heringHillebrand());
    const EyeModel& model = EyeModelOf(scene_);
    panel_->showGazeModel(model.measuresHoropterWithDeviation(),
                          scene_.freeGaze().heringHillebrand(),
                          scene_.freeGaze().fusionTarget() == gaze::FusionTarget::Coarse,
                          scene_.freeGaze().equalDisparityCurves(),
                          abathic ? std::optional(*abathic / 10.0) : std::nullopt);
    panel_->showSecondObject(scene_.freeGaze().secondObjectMm().has_value());
    if (model.measuresHoropterWithDeviation()) {
        const QPointF f = scene_.freeGaze().fixationMm();
        panel_->showFixation(std::hypot(f.x(), f.y()) / 10.0,
                             std::atan2(f.x(), f.y()) * 180.0 / std::numbers::pi,
                             scene_.freeGaze().eyeSeparationMm());
    }
    switch (scene_.state) {
    case State::HoropterReady:
    case State::HoropterDragging:
    case State::AutostereoReady:
    case State::AutostereoDragging:
    case State::FusionReady: {
        const bool fusion = scene_.state == State::FusionReady;
        const std::optional<TPointX> p = interaction_.objectPoint();
        if (const std::optional<Measurements> m = model.measure(
                scene_, p, p ? fixationPoint() : std::nullopt, settings_.scale, fusion)) {
            panel_->showPoint(*m, fusion);
            return;
        }
        break;
    }
    case State::StereoReady:
    case State::StereoDragging: {
        // The patch starts where it lies in the pattern, without disparity; the pointer's
        // last offset counts only once it has dragged the patch.
        const int offset =
            interaction_.patchMoved() ? scene_.StereoLastX - scene_.StereoAnchorX : 0;
        const std::optional<double> eyes = parallelPairSpacing();
        panel_->showStereo(stereoDisparity(offset, view_.scale(), settings_.scale, pairViewing(),
                                           StereoPairSpacing(scene_)),
                           eyes && !ParallelPairFits(*eyes, view_.devicePixelRatioF()));
        return;
    }
    default:
        break;
    }
    panel_->showNothing();
}

void MeasurementsControl::chooseScale() {
    ScaleDialog dialog(settings_.scale, settings_.scalePreset, screenFacts(), dialogs_(), &window_);
    if (dialog.exec() == QDialog::Accepted) {
        settings_.scale = dialog.scale();
        settings_.scalePreset = dialog.preset();
        settings_.save(Setting::Scale);
        showViewing(); // the default way of viewing follows the scale
        panel_->showPreset(settings_.scalePreset);
        if (scene_.freeGaze().eyeSeparationMm() != settings_.scale.interocularMm) {
            scene_.freeGaze().setEyeSeparation(settings_.scale.interocularMm);
            if (EyeModelOf(scene_).drawsEyeSeparation()) {
                emit eyeSeparationChanged();
            }
        }
        update();
    }
}

void MeasurementsControl::saveTrace() {
    const QString fileName = dialogs_().askFileToSave(&window_);
    if (fileName.isEmpty()) {
        return;
    }
    //: The exported trace's column names: no blanks, words joined by underscores.
    const QString header = tr("x_px,y_px,x_cm,y_cm,vergenz_grad,disparation_bogenminuten");
    saveFileAtomically(fileName,
                       traceCsv(scene_, fixationPoint(), settings_.scale, header.toUtf8()));
}
