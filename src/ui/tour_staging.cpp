#include "tour_staging.h"

#include "duocula_application.h"
#include "errors/app_error.h"
#include "scene/picture_eyes/draw_commands.h"
#include "scene/scene.h"
#include "scene/stereo/stereogram.h"
#include "scene/zoom.h"
#include "tour_screen.h"
#include "tour_window.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QWidget>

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

TourStaging::TourStaging(QWidget& window, TourScreen& screen, Scene& scene, DialogsSource dialogs)
    : QObject(&window), window_(window), screen_(screen), scene_(scene),
      dialogs_(std::move(dialogs)) {
    setObjectName(QStringLiteral("tourStaging"));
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
    lecturersSetup_ = {screen_.fullScreenOn(),
                       screen_.horopterOption(HoropterOption::Trace),
                       screen_.horopterOption(HoropterOption::Projection),
                       screen_.horopterOption(HoropterOption::Disparity),
                       scene_.freeGaze().fixationMm(),
                       scene_.freeGaze().heringHillebrand(),
                       screen_.keptScene()};
    // The pages' texts describe the standard colours and the two random-dot pictures side
    // by side, whatever look the lecturer chose; that choice comes back at the end.
    screen_.showStandardLook(true);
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
    if (!screen_.fullScreenOn()) {
        screen_.switchFullScreen(stageFirstPage);
    } else {
        screen_.whenFullScreenSettled(stageFirstPage);
    }
}

// The workspace leaves a strip along its right edge as wide as the tour window, and the
// figure is fitted into the rest: no page's figure lies under the tour window. The tour
// window grows with the screen, as the figure does. On a screen too small for both side
// by side the tour window stands over the workspace as designed.
void TourStaging::standBesideFigure() {
    const QRect screen = screen_.workspaceOnScreen();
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
        screen_.reserveStrip(0);
        screen_.fitFigure(false);
        tourWindow_->setScale(1.0);
        return;
    }
    screen_.fitFigure(true);
    screen_.reserveStrip(side->stripWidth);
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
    screen_.whenFullScreenSettled([this] {
        if (presenting_ && tourRunning() && screen_.workspaceOnScreen().size() != fittedRoom_) {
            runHandler([this] { standBesideFigure(); });
        }
    });
}

void TourStaging::setHoropterOption(HoropterOption option, bool on) {
    screen_.setHoropterOption(option, on);
}

void TourStaging::runModeCommand(StageMode mode) {
    // The free-viewing pages ask the viewer to fuse the pair. Viewed in parallel, its
    // centres must stand no farther apart on the screen than the eyes: the pictures move
    // together, and the figure is drawn no larger than they allow.
    scene_.stereoAids.parallelPairSpacing = screen_.parallelPairSpacing();
    const std::optional<double> spacing = scene_.stereoAids.parallelPairSpacing;
    const double ratio = window_.devicePixelRatioF();
    screen_.setFitCeiling(mode == StageMode::Stereo && spacing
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
    screen_.showFreeGazeForPage(gaze.has_value());
    if (gaze) {
        // The workspace's range follows F at the mode entry the page runs next.
        scene_.freeGaze().setFixation(QPointF(0.0, gaze->fixationMm));
        scene_.freeGaze().setHeringHillebrand(gaze->heringHillebrand);
    } else {
        restoreGaze();
    }
}

void TourStaging::keepLecturersDeviation() {
    if (tourRunning()) {
        lecturersSetup_.heringHillebrand = scene_.freeGaze().heringHillebrand();
    }
}

void TourStaging::restoreGaze() {
    scene_.freeGaze().setFixation(lecturersSetup_.fixationMm);
    scene_.freeGaze().setHeringHillebrand(lecturersSetup_.heringHillebrand);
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
    screen_.setBarsVisible(visible);
}

void TourStaging::endTour() {
    presenting_ = false;
    // The figure gets the whole workspace back, at the zoom chosen before.
    screen_.fitFigure(false);
    scene_.stereoAids.parallelPairSpacing.reset();
    // The lecturer's F and deviation, which free-gaze pages replaced; the look below
    // switches the free gaze back as the lecturer had it, and redraws.
    restoreGaze();
    screen_.reserveStrip(0);
    setBarsVisible(true);
    setHoropterOption(HoropterOption::Trace, lecturersSetup_.trace);
    setHoropterOption(HoropterOption::Projection, lecturersSetup_.projection);
    setHoropterOption(HoropterOption::Disparity, lecturersSetup_.disparityBar);
    screen_.showStandardLook(false);
    // The lecturer's own scene comes back as it was when the tour began, drawn once the
    // workspace has its size again, so that no late resize draws the last page instead.
    const auto giveBack = [this] { screen_.giveSceneBack(lecturersSetup_.scene); };
    // A lecturer who was presenting full screen before the tour stays there.
    if (!lecturersSetup_.fullScreen && screen_.fullScreenOn()) {
        screen_.switchFullScreen(giveBack);
    } else {
        settleLayout();
        screen_.whenFullScreenSettled(giveBack);
    }
}
