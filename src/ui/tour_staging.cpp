#include "tour_staging.h"

#include "command_bars.h"
#include "duocula_application.h"
#include "errors/app_error.h"
#include "full_screen.h"
#include "scene/draw_commands.h"
#include "scene/scene.h"
#include "scene/stereogram.h"
#include "scene/zoom.h"
#include "tour_window.h"
#include "view_options.h"
#include "workspace_area.h"
#include "zoom_control.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QMainWindow>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Text read from the back of a lecture hall: capitals at least this share of the screen's
// height (17 pixels of 1080).
constexpr double kCapitalsPerScreenHeight = 1.0 / 64.0;
// The least room beside the tour window in which the figure still stands: the eyes with
// the inner part of what is drawn around them.
constexpr int kLeastFigureRoom = 400;

// The smallest scale, to a hundredth, at which the tour's text has capitals of the height.
double scaleForCapitals(double capitalHeight) {
    QFont font = TourWindow::designTextFont();
    const int designed = font.pixelSize();
    for (int pixels = designed;; ++pixels) {
        font.setPixelSize(pixels);
        if (QFontMetricsF(font).capHeight() >= capitalHeight || pixels > 50 * designed) {
            // The scale whose rounded font size is this one.
            return std::ceil((pixels - 0.5) * 100.0 / designed) / 100.0;
        }
    }
}

} // namespace

TourStaging::TourStaging(QMainWindow& window, CommandBars& bars, FullScreenSwitch& fullScreen,
                         Scene& scene, ZoomControl& zoom, WorkspaceArea& area,
                         ViewOptions& viewOptions, DialogsSource dialogs,
                         FullScreenToggle toggleFullScreen, PairSpacing pairSpacing,
                         SceneKeeping sceneKeeping)
    : QObject(&window), window_(window), bars_(bars), fullScreen_(fullScreen), scene_(scene),
      zoom_(zoom), area_(area), viewOptions_(viewOptions), dialogs_(std::move(dialogs)),
      toggleFullScreen_(std::move(toggleFullScreen)), pairSpacing_(std::move(pairSpacing)),
      sceneKeeping_(std::move(sceneKeeping)) {
    setObjectName(QStringLiteral("tourStaging"));
    // After the resize has been laid out, so the area's children have their sizes.
    connect(&area_, &WorkspaceArea::roomChanged, this, &TourStaging::refitBesideFigure,
            Qt::QueuedConnection);
}

bool TourStaging::tourRunning() const {
    return tourWindow_ != nullptr && tourWindow_->isVisible();
}

void TourStaging::settleLayout() {
    // Hidden bars give the workspace more room at the next layout pass; run it now, so
    // its resize (which starts the mode afresh) comes before what is staged next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TourStaging::start() {
    // Only its key reaches here while the tour runs (the bars and the menu are hidden);
    // starting it again would leave the staged page without its mode.
    if (tourRunning()) {
        return;
    }
    if (tourWindow_ == nullptr || tourWindow_->pageCount() == 0) {
        dialogs_().showMessage(&window_, QStringLiteral("Error"),
                               QStringLiteral("Tour data missing!"));
        return;
    }
    before_ = {bars_.fullScreenButton->isChecked(),
               bars_.traceAction->isChecked(),
               bars_.projectionAction->isChecked(),
               bars_.disparityBarAction->isChecked(),
               scene_.Gaze.fixationMm,
               scene_.Gaze.heringHillebrand,
               sceneKeeping_.keep ? sceneKeeping_.keep() : DrawingJournal{}};
    // The pages' texts describe the standard colours and the two random-dot pictures side
    // by side, whatever look the lecturer chose; that choice comes back at the end.
    viewOptions_.showStandardLook(true);
    // The first page is staged once the full-screen size has arrived, so the resize that
    // comes with it does not wipe the page's figures.
    auto stageFirstPage = [this] {
        presenting_ = true;
        setBarsVisible(false);
        settleLayout();
        standBesideFigure();
        // Showing the window stages its page: the page's mode takes the pointer at once.
        tourWindow_->show();
    };
    if (!bars_.fullScreenButton->isChecked()) {
        toggleFullScreen_(stageFirstPage);
    } else {
        fullScreen_.whenSettled(stageFirstPage);
    }
}

// The workspace leaves a strip along its right edge as wide as the tour window, and the
// figure is fitted into the rest: no page's figure lies under the tour window. The tour
// window grows with the screen, as the figure does. On a screen too small for both side
// by side the tour window stands over the workspace as designed.
void TourStaging::standBesideFigure() {
    const QRect screen = area_.screenRect();
    fittedRoom_ = screen.size();
    const EyePictureOffsets offsets{scene_.LeftLensOffset, scene_.LeftFoveaOffset,
                                    scene_.RightLensOffset, scene_.RightFoveaOffset};
    std::optional<SideBySide> side;
    try {
        side = FitSideBySide(
            scene_.EyePictureFile, offsets, screen.size(), TourWindow::designSize(),
            scaleForCapitals(screen.height() * kCapitalsPerScreenHeight), StereoPairExtent());
    } catch (const AppError&) {
        // An unreadable eye picture is reported by the page's mode; the window stays small.
    }
    const int designWidth = TourWindow::designSize().width();
    if (!side && screen.width() - designWidth >= kLeastFigureRoom &&
        TourWindow::designSize().height() <= screen.height()) {
        // Too little room for the whole figure at 100 % beside the window (a small screen,
        // the panel shown): the figure moves aside into what is left, its wide parts cut
        // off at the edges, rather than lying under the window.
        side = SideBySide{1.0, designWidth, kMinFitZoom};
    }
    if (!side) {
        // Too small for both: the window stands over the workspace as designed.
        area_.reserveStrip(0);
        zoom_.setPresenting(false);
        tourWindow_->setScale(1.0);
        return;
    }
    zoom_.setPresenting(true);
    area_.reserveStrip(side->stripWidth);
    tourWindow_->setScale(side->scale);
    // Half way down the strip; a window the lecturer folded up unfolds to there.
    const QPoint place(screen.right() + 1 - side->stripWidth,
                       screen.top() + std::max(0, (screen.height() - tourWindow_->height()) / 2));
    tourWindow_->standAt(place);
    settleLayout();
}

void TourStaging::refitBesideFigure() {
    if (!presenting_) {
        return;
    }
    // A switch of full screen under way fits them once its size has arrived.
    fullScreen_.whenSettled([this] {
        if (presenting_ && tourRunning() && area_.screenRect().size() != fittedRoom_) {
            runHandler([this] { standBesideFigure(); });
        }
    });
}

void TourStaging::setHoropterOption(HoropterOption option, bool on) {
    switch (option) {
    case HoropterOption::Trace:
        bars_.traceAction->setChecked(on);
        break;
    case HoropterOption::Projection:
        bars_.projectionAction->setChecked(on);
        break;
    case HoropterOption::Disparity:
        bars_.disparityBarAction->setChecked(on);
        break;
    }
}

void TourStaging::runModeCommand(StageMode mode) {
    // The free-viewing pages ask the viewer to fuse the pair. Viewed in parallel, its
    // centres must stand no farther apart on the screen than the eyes: the pictures move
    // together, and the figure is drawn no larger than they allow.
    scene_.Aids.parallelPairSpacing = pairSpacing_ ? pairSpacing_() : std::nullopt;
    const std::optional<double> spacing = scene_.Aids.parallelPairSpacing;
    const double ratio = window_.devicePixelRatioF();
    zoom_.setPresentingCeiling(mode == StageMode::Stereo && spacing
                                   ? std::optional(ZoomForParallelPair(*spacing, ratio))
                                   : std::nullopt);
    if (mode == StageMode::Stereo && spacing && !ParallelPairFits(*spacing, ratio) &&
        tourWindow_ != nullptr) {
        // A projector's large pixels, or the hall's scale: even the narrowest pair stands
        // farther apart than the eyes.
        tourWindow_->addStagingNote(
            tr("Im Parallelblick lassen sich die Bilder hier nicht verschmelzen: Sie stehen auf "
               "diesem Bildschirm weiter auseinander als die Augen. Schauen Sie im Kreuzblick "
               "(Kontextmenü „Anzeigen“, „Zufallspunktpaar betrachten“, „Kreuzblick“)."));
    }
    switch (mode) {
    case StageMode::None:
        emit modeRequested(Mode::None);
        break;
    case StageMode::Horopter:
        emit modeRequested(Mode::Horopter);
        break;
    case StageMode::Fusion:
        emit modeRequested(Mode::Fusion);
        break;
    case StageMode::Autostereo:
        emit modeRequested(Mode::Autostereo);
        break;
    case StageMode::Stereo:
        emit modeRequested(Mode::Stereo);
        break;
    }
}

void TourStaging::stageFreeGaze(std::optional<GazeStaging> gaze) {
    viewOptions_.showFreeGazeForPage(gaze.has_value());
    if (gaze) {
        // The workspace's range follows F at the mode entry the page runs next.
        scene_.Gaze.fixationMm = QPointF(0.0, gaze->fixationMm);
        scene_.Gaze.heringHillebrand = gaze->heringHillebrand;
    } else {
        restoreGaze();
    }
}

void TourStaging::keepLecturersDeviation() {
    if (tourRunning()) {
        before_.heringHillebrand = scene_.Gaze.heringHillebrand;
    }
}

void TourStaging::restoreGaze() {
    scene_.Gaze.fixationMm = before_.fixationMm;
    scene_.Gaze.heringHillebrand = before_.heringHillebrand;
}

void TourStaging::runDrawCommand(StageFigure figure) {
    switch (figure) {
    case StageFigure::TheoreticalHoropter:
        emit drawRequested(&DrawTheoreticalHoropter);
        break;
    case StageFigure::EmpiricalHoropter:
        emit drawRequested(&DrawEmpiricalHoropter);
        break;
    case StageFigure::FixationPoint:
        emit drawRequested(&DrawFixationPoint);
        break;
    case StageFigure::PanumArea:
        emit drawRequested(&DrawPanumArea);
        break;
    }
}

void TourStaging::setBarsVisible(bool visible) {
    bars_.setBarsVisible(visible);
}

void TourStaging::endTour() {
    presenting_ = false;
    // The figure gets the whole workspace back, at the zoom chosen before.
    zoom_.setPresenting(false);
    scene_.Aids.parallelPairSpacing.reset();
    // The lecturer's F and deviation, which free-gaze pages replaced; the look below
    // switches the free gaze back as the lecturer had it, and redraws.
    restoreGaze();
    area_.reserveStrip(0);
    setBarsVisible(true);
    bars_.traceAction->setChecked(before_.trace);
    bars_.projectionAction->setChecked(before_.projection);
    bars_.disparityBarAction->setChecked(before_.disparityBar);
    viewOptions_.showStandardLook(false);
    // The lecturer's own scene comes back as it was when the tour began, drawn once the
    // workspace has its size again, so that no late resize draws the last page instead.
    const auto giveBack = [this] {
        if (sceneKeeping_.giveBack) {
            sceneKeeping_.giveBack(before_.scene);
        }
    };
    // A lecturer who was presenting full screen before the tour stays there.
    if (!before_.fullScreen && bars_.fullScreenButton->isChecked()) {
        toggleFullScreen_(giveBack);
    } else {
        settleLayout();
        fullScreen_.whenSettled(giveBack);
    }
}
