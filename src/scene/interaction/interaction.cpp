#include "scene/interaction/interaction.h"
#include "scene/turning_eyes/second_object.h"

#include "scene/labels.h"
#include "scene/modes/fusion_scene.h"
#include "scene/modes/horopter_scene.h"
#include "scene/modes/modes.h"
#include "scene/picture_eyes/retinal_projection.h"
#include "scene/scene.h"
#include "scene/stereo/autostereo_scene.h"
#include "scene/stereo/stereogram.h"
#include "scene/turning_eyes/free_gaze.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>

namespace {

Mode modeOf(State state);
bool replayErasesNothing(const DrawingJournal& journal);

} // namespace

QString Interaction::modeText(Mode mode) {
    switch (mode) {
    case Mode::Horopter:
        return QCoreApplication::translate("Interaction", "Modus: Horopter");
    case Mode::Fusion:
        return QCoreApplication::translate("Interaction", "Modus: Fusion");
    case Mode::Autostereo:
        return QCoreApplication::translate("Interaction", "Modus: Autostereogramm");
    case Mode::Stereo:
        return QCoreApplication::translate("Interaction", "Modus: Stereogramm");
    case Mode::None:
        break;
    }
    return QCoreApplication::translate("Interaction", "Modus: Keiner");
}

InteractionResponse Interaction::finish(InteractionResponse response) {
    response.damage |= scene_.canvas().takeDamage();
    return response;
}

void Interaction::enter(Mode mode, InteractionResponse& response,
                        std::optional<std::int64_t> patternSeconds) {
    objectPoint_.reset();
    // Every mode entry captures Background afresh.
    backgroundStale_ = false;
    patchMoved_ = false;
    patchOffset_ = 0;
    if (!fixationHeld_ && !rangeKept_) {
        scene_.freeGaze().fitRangeTo(scene_.freeGaze().fixationMm());
    }
    fixationHeld_ = false;
    secondObjectHeld_ = false;
    journal_ = DrawingJournal{mode, 0, QSize(scene_.width(), scene_.height()), {}, std::nullopt};
    switch (mode) {
    case Mode::None:
        scene_.clearWorkspace();
        scene_.state = State::NoMode;
        break;
    case Mode::Horopter:
        EnterHoropterMode(scene_);
        break;
    case Mode::Fusion:
        EnterFusionMode(scene_);
        break;
    case Mode::Autostereo:
        EnterAutostereoMode(scene_);
        break;
    case Mode::Stereo: {
        // The clock is read once and kept, so that a new size shows the same pattern.
        const std::int64_t seconds = patternSeconds ? *patternSeconds : scene_.Clock();
        journal_.patternSeconds = seconds;
        std::function<std::int64_t()> clock =
            std::exchange(scene_.Clock, [seconds] { return seconds; });
        const auto restoreClock = qScopeGuard([&] { scene_.Clock = std::move(clock); });
        EnterStereoMode(scene_);
    }
        // The new pattern shows at once, before anything else runs.
        response.paintNow = true;
        break;
    }
    journal_.freeGaze = EyeModelOf(scene_).workspaceMapping(scene_);
    response.modeText = modeText(mode);
}

InteractionResponse Interaction::enterMode(Mode mode) {
    InteractionResponse response;
    enter(mode, response);
    return finish(response);
}

InteractionResponse Interaction::press(PointerButton button, QPoint at) {
    InteractionResponse settled;
    settleBackground(settled);
    InteractionResponse response = pressOn(button, at);
    response.damage |= settled.damage;
    return response;
}

InteractionResponse Interaction::pressOn(PointerButton button, QPoint at) {
    if (button == PointerButton::Right) {
        scene_.RightDownPos = at;
        return {};
    }
    if (button != PointerButton::Left) {
        return {};
    }
    const int x = at.x();
    const int y = at.y();
    if ((scene_.state == State::HoropterReady || scene_.state == State::FusionReady) &&
        grabsFixation(at)) {
        fixationHeld_ = true;
        dragStartRangeMm_ = scene_.freeGaze().rangeMm();
        if (scene_.state == State::HoropterReady) {
            scene_.state = State::HoropterDragging;
        }
        return {};
    }
    if (scene_.state == State::HoropterReady && grabsSecondObject(at)) {
        secondObjectHeld_ = true;
        scene_.state = State::HoropterDragging;
        return {};
    }
    switch (scene_.state) {
    case State::HoropterReady:
        placeObject(at);
        drawObject(at);
        scene_.state = State::HoropterDragging;
        break;
    case State::FusionReady:
        if (std::optional<QString> refusal = EyeModelOf(scene_).objectRefusal(scene_, at)) {
            InteractionResponse response;
            response.notice = std::move(refusal);
            return finish(response);
        }
        placeObject(at);
        drawObject(at);
        break;
    case State::AutostereoReady:
        drawObject(at);
        scene_.state = State::AutostereoDragging;
        break;
    case State::StereoReady:
        StereoPress(scene_, x);
        patchMoved_ = true;
        patchOffset_ = 0;
        break;
    default:
        // In a drag state a press that arrives without its release only projects.
        objectImages_ = ImagesOf(scene_, TPointX(x, y), objectImages_);
        break;
    }
    return finish({});
}

void Interaction::drawObject(QPoint at) {
    const TPointX point(at.x(), at.y());
    const TPointX disc(at.x(), at.y(), 5);
    objectImages_ = ImagesOf(scene_, point, objectImages_);
    switch (scene_.state) {
    case State::HoropterReady:
    case State::HoropterDragging: {
        // Where the drag came from, for a crossing of the horopter between two steps.
        const std::optional<TPointX> from =
            scene_.state == State::HoropterDragging ? objectPoint_ : std::nullopt;
        const std::size_t dots = scene_.Trace.size();
        DrawHoropterScene(scene_, disc, objectImages_);
        if (scene_.Trace.size() > dots) {
            journal_.record(TraceStep{at});
        } else if (from && scene_.horopterOptions.trace) {
            if (const auto crossing = EyeModelOf(scene_).horopterCrossing(scene_, *from, point)) {
                leaveTraceDot(QPoint(crossing->x, crossing->y));
            }
        }
        break;
    }
    case State::FusionReady:
        DrawFusionScene(scene_, disc, objectImages_);
        break;
    case State::AutostereoReady:
    case State::AutostereoDragging:
        DrawAutostereoScene(scene_, disc, objectImages_);
        break;
    default:
        return;
    }
    objectPoint_ = point;
    // The free gaze's place where it belongs to this pixel: each layout rounds it afresh.
    std::optional<QPointF> mm = scene_.freeGaze().objectMm();
    const auto mapping = EyeModelOf(scene_).workspaceMapping(scene_);
    if (mm && (!mapping || mapping->pixelOf(*mm) != at)) {
        mm.reset();
    }
    journal_.record(ObjectStep{at, mm});
}

void Interaction::leaveTraceDot(QPoint at) {
    const TPointX dot(at.x(), at.y());
    DrawTraceDot(scene_, scene_.backgroundCanvas(), dot);
    scene_.backgroundCanvas().takeDamage();
    DrawTraceDot(scene_, scene_.canvas(), dot);
    scene_.Trace.push_back(dot);
    journal_.record(TraceStep{at});
}

InteractionResponse Interaction::move(QPoint at) {
    const int x = at.x();
    if (fixationHeld_) {
        InteractionResponse response;
        // Beyond the top of the workspace the range grows, so that F goes as far as it may
        // in one drag; it never shrinks under the pointer.
        FreeGaze& gaze = scene_.freeGaze();
        if (const double range = FreeGazeRangeDraggedTo(dragStartRangeMm_, at);
            range > gaze.rangeMm()) {
            gaze.setRange(range, gaze.fieldDegrees());
        }
        if (const auto layout = FreeGazeLayoutOf(scene_)) {
            refixate(layout->mapping.toModel(QPointF(at)), response, RangeFit::Kept);
        }
        return finish(response);
    }
    if (secondObjectHeld_) {
        InteractionResponse response;
        if (const auto mapping = EyeModelOf(scene_).workspaceMapping(scene_)) {
            const QPointF mm = mapping->toModel(QPointF(at));
            // In front of the eyes only, where both can see it.
            if (mm.y() > 0.0) {
                scene_.freeGaze().setSecondObject(mm);
                scene_.freeGaze().notePlacement();
                redrawAfterMove(response);
            }
        }
        return finish(response);
    }
    // Dispatched by the state alone: should a release get lost, the drag goes on until
    // the next left release over the workspace.
    switch (scene_.state) {
    case State::HoropterDragging:
        placeObject(at);
        drawObject(at);
        break;
    case State::AutostereoDragging:
        drawObject(at);
        break;
    case State::StereoDragging:
        StereoDragStep(scene_, x);
        patchOffset_ = x - scene_.StereoAnchorX;
        break;
    default:
        break;
    }
    return finish({});
}

InteractionResponse Interaction::release(PointerButton button, QPoint at) {
    InteractionResponse response;
    if (button == PointerButton::Left && fixationHeld_) {
        // F stays where the pointer left it, on the scale the drag ended with.
        fixationHeld_ = false;
        refixate(scene_.freeGaze().fixationMm(), response, RangeFit::Kept);
    }
    if (button == PointerButton::Left && secondObjectHeld_) {
        // Background made once for where Q was left.
        secondObjectHeld_ = false;
        redrawAfterMove(response);
    }
    if (button == PointerButton::Left) {
        // The last drawing stays on the workspace.
        if (scene_.state == State::HoropterDragging) {
            scene_.state = State::HoropterReady;
        } else if (scene_.state == State::AutostereoDragging) {
            scene_.state = State::AutostereoReady;
        } else if (scene_.state == State::StereoDragging) {
            scene_.state = State::StereoReady;
            journal_.record(
                PatchStep{scene_.StereoAnchorX, at.x() - scene_.StereoAnchorX, scene_.Random});
            StereoRelease(scene_, at.x());
        }
    } else if (button == PointerButton::Right) {
        // Both positions are recorded before any command of the menu can run.
        scene_.LabelPos = at;
        response.captionMenuAt = at;
    }
    return finish(response);
}

QPoint Interaction::keyPoint() const {
    if (objectPoint_) {
        return {objectPoint_->x, objectPoint_->y};
    }
    return {scene_.width() / 2, scene_.height() / 2};
}

InteractionResponse Interaction::dragByKeys(QPoint from, QPoint to) {
    keysPressing_ = true;
    InteractionResponse response = press(PointerButton::Left, from);
    keysPressing_ = false;
    response.damage |= move(to).damage;
    response.damage |= release(PointerButton::Left, to).damage;
    return response;
}

InteractionResponse Interaction::moveByKeys(QPoint step) {
    if (scene_.picture().isNull()) {
        return {};
    }
    const auto inside = [this](QPoint p) {
        return QPoint(std::clamp(p.x(), 0, scene_.width() - 1),
                      std::clamp(p.y(), 0, scene_.height() - 1));
    };
    switch (scene_.state) {
    case State::HoropterReady:
    case State::AutostereoReady: {
        const QPoint from = keyPoint();
        const QPoint to = inside(from + step);
        return to == from ? InteractionResponse{} : dragByKeys(from, to);
    }
    case State::StereoReady: {
        // A press puts the patch back where the pattern has it, so the drag that moves it on
        // grips it there and ends where it stands now plus the step.
        const QPoint grip(StereoPatchLeft(scene_) + kStereoPatchSide / 2,
                          kStereoPatchTop + kStereoPatchSide / 2);
        const QPoint now = grip + QPoint(patchOffset_, 0);
        const QPoint to = inside(now + QPoint(step.x(), 0));
        return to == now ? InteractionResponse{} : dragByKeys(grip, to);
    }
    default:
        // A pointer drag holds the point; without a mode there is nothing to move.
        return {};
    }
}

InteractionResponse Interaction::placeByKeys() {
    if (scene_.state != State::FusionReady) {
        return {};
    }
    const QPoint at = keyPoint();
    keysPressing_ = true;
    InteractionResponse response = press(PointerButton::Left, at);
    keysPressing_ = false;
    response.damage |= release(PointerButton::Left, at).damage;
    return response;
}

void Interaction::placeObject(QPoint at) {
    // Kept in the world's millimetres where the model has them, so that the panel measures
    // P where it was placed, not where a new workspace's pixel puts it.
    FreeGaze& gaze = scene_.freeGaze();
    const auto mapping = EyeModelOf(scene_).workspaceMapping(scene_);
    gaze.setObject(mapping ? std::optional(mapping->toModel(QPointF(at))) : std::nullopt);
    gaze.notePlacement();
}

bool Interaction::grabsSecondObject(QPoint at) const {
    if (keysPressing_) {
        return false;
    }
    const std::optional<QPointF> q = SecondObjectOnScreen(scene_);
    if (!q || &EyeModelOf(scene_) != &TurningEyes()) {
        return false;
    }
    const QPointF off = QPointF(at) - *q;
    return std::hypot(off.x(), off.y()) <= kSecondObjectGrabRadius;
}

bool Interaction::grabsFixation(QPoint at) const {
    if (keysPressing_) {
        return false;
    }
    const std::optional<QPointF> fixation = EyeModelOf(scene_).fixationToTake(scene_);
    if (!fixation) {
        return false;
    }
    const QPointF off = QPointF(at) - *fixation;
    return std::hypot(off.x(), off.y()) <= FixationGrabRadius(scene_.canvas().scale());
}

void Interaction::refixate(QPointF mm, InteractionResponse& response, RangeFit fit) {
    // Moved by the wheel or the keys, the workspace follows F wherever it goes, so that F
    // is never pushed back into the picture; under the pointer, and where the range was
    // set already, it keeps its scale.
    if (fit == RangeFit::ToFixation) {
        scene_.freeGaze().fitRangeTo(mm);
    }
    const bool kept = std::exchange(rangeKept_, fit == RangeFit::Kept);
    const auto keptUntilDone = qScopeGuard([this, kept] { rangeKept_ = kept; });
    scene_.freeGaze().setFixation(PlaceableFixation(scene_, mm));
    redrawAfterMove(response);
}

void Interaction::redrawAfterMove(InteractionResponse& response) {
    const ::State state = scene_.state;
    const bool fixationHeld = fixationHeld_;
    const bool secondObjectHeld = secondObjectHeld_;
    const bool held = fixationHeld || secondObjectHeld;
    DrawingJournal old = std::exchange(journal_, DrawingJournal{});
    std::erase_if(old.steps,
                  [](const DrawingStep& step) { return std::holds_alternative<TraceStep>(step); });
    // A step of a drag draws the workspace without Background, which only erasing needs:
    // the release draws the scene once more with it. The replay must then erase nothing,
    // so this is for the horopter mode with one object point at most and nothing frozen.
    const bool holdBack = held && modeOf(state) == Mode::Horopter && replayErasesNothing(old);
    // The replay's own figures and captions must not settle the Background it is making.
    backgroundStale_ = false;
    scene_.holdBackBackground(holdBack);
    const auto release = qScopeGuard([this] { scene_.holdBackBackground(false); });
    replay(old, QSize(scene_.width(), scene_.height()), response);
    backgroundStale_ = holdBack;
    // The mode is the same: the status panel keeps its text, and a drag of F goes on. All
    // of the workspace was drawn afresh; the steps of the replay keep their damage to
    // themselves.
    response.modeText.reset();
    response.damage = QRect(QPoint(0, 0), scene_.picture().size());
    scene_.state = state;
    fixationHeld_ = fixationHeld;
    secondObjectHeld_ = secondObjectHeld;
}

void Interaction::settleBackground(InteractionResponse& response) {
    if (!backgroundStale_) {
        return;
    }
    const bool held = std::exchange(fixationHeld_, false);
    const bool secondHeld = std::exchange(secondObjectHeld_, false);
    refixate(scene_.freeGaze().fixationMm(), response, RangeFit::Kept);
    fixationHeld_ = held;
    secondObjectHeld_ = secondHeld;
}

InteractionResponse Interaction::moveFixation(double steps, double degrees) {
    if (!EyeModelOf(scene_).fixationMovable() || scene_.state == State::HoropterDragging ||
        fixationHeld_ || scene_.picture().isNull()) {
        return {};
    }
    const QPointF f = scene_.freeGaze().fixationMm();
    const double distance = std::hypot(f.x(), f.y()) * std::pow(1.0 + kFixationStepFraction, steps);
    const double direction = std::atan2(f.x(), f.y()) + degrees * std::numbers::pi / 180.0;
    InteractionResponse response;
    refixate(QPointF(distance * std::sin(direction), distance * std::cos(direction)), response,
             RangeFit::ToFixation);
    return finish(response);
}

InteractionResponse Interaction::fixationPlaced() {
    if (!EyeModelOf(scene_).fixationMovable() || scene_.state == State::HoropterDragging ||
        fixationHeld_ || scene_.picture().isNull()) {
        return {};
    }
    InteractionResponse response;
    refixate(scene_.freeGaze().fixationMm(), response, RangeFit::Kept);
    return finish(response);
}

InteractionResponse Interaction::drawFigure(FigureDrawing draw) {
    InteractionResponse response;
    settleBackground(response);
    draw(scene_);
    journal_.record(FigureStep{draw});
    return finish(response);
}

InteractionResponse Interaction::caption(const QString& text, const QString& secondLine) {
    InteractionResponse response;
    settleBackground(response);
    DrawCaption(scene_, text);
    if (!secondLine.isEmpty()) {
        DrawCaptionSecondLine(scene_, secondLine);
    }
    journal_.record(CaptionStep{scene_.RightDownPos, scene_.LabelPos, text, secondLine});
    return finish(response);
}

InteractionResponse Interaction::freeze() {
    InteractionResponse response;
    settleBackground(response);
    scene_.freeze();
    journal_.record(FreezeStep{});
    return finish(response);
}

namespace {

Mode modeOf(State state) {
    switch (state) {
    case State::HoropterReady:
    case State::HoropterDragging:
        return Mode::Horopter;
    case State::FusionReady:
        return Mode::Fusion;
    case State::AutostereoReady:
    case State::AutostereoDragging:
        return Mode::Autostereo;
    case State::StereoReady:
    case State::StereoDragging:
        return Mode::Stereo;
    case State::NoMode:
        break;
    }
    return Mode::None;
}

// Whether replaying `journal` draws without erasing anything: an object point drawn
// twice erases the first from Background, and a frozen picture copies into it.
bool replayErasesNothing(const DrawingJournal& journal) {
    int objects = 0;
    for (const DrawingStep& step : journal.steps) {
        if (std::holds_alternative<FreezeStep>(step) || std::holds_alternative<PatchStep>(step)) {
            return false;
        }
        objects += std::holds_alternative<ObjectStep>(step) ? 1 : 0;
    }
    return objects <= 1;
}

// Runs a replay with the trace switched off: its dots come back as they were left, and
// redrawing the object point must not leave one more.
class TraceSwitchedOff {
public:
    explicit TraceSwitchedOff(Scene& scene) : scene_(scene), trace_(scene.horopterOptions.trace) {
        scene_.horopterOptions.trace = false;
    }
    ~TraceSwitchedOff() { scene_.horopterOptions.trace = trace_; }
    TraceSwitchedOff(const TraceSwitchedOff&) = delete;
    TraceSwitchedOff& operator=(const TraceSwitchedOff&) = delete;

private:
    Scene& scene_;
    bool trace_;
};

} // namespace

InteractionResponse Interaction::resize(QSize size) {
    InteractionResponse response;
    objectPoint_.reset();
    fixationHeld_ = false;
    secondObjectHeld_ = false;
    const Mode mode = modeOf(scene_.state);
    DrawingJournal old = std::exchange(journal_, DrawingJournal{});
    scene_.resizePicture(size.width(), size.height());
    scene_.clearWorkspace();
    if (old.mode != mode) {
        // The state was set without a mode command (the tour leaves no mode): what was
        // drawn belongs to no mode any more, and the mode starts afresh.
        if (mode == Mode::None) {
            journal_ = DrawingJournal{Mode::None, 0, size, {}, std::nullopt};
        } else {
            enter(mode, response);
        }
        return finish(response);
    }
    replay(old, size, response);
    return finish(response);
}

InteractionResponse Interaction::restore(const DrawingJournal& kept) {
    InteractionResponse response;
    objectPoint_.reset();
    fixationHeld_ = false;
    secondObjectHeld_ = false;
    scene_.clearWorkspace();
    replay(kept, QSize(scene_.width(), scene_.height()), response);
    // No mode entry says so for a workspace without a mode.
    response.modeText = modeText(kept.mode);
    return finish(response);
}

void Interaction::replay(const DrawingJournal& old, QSize size, InteractionResponse& response) {
    if (old.mode == Mode::None) {
        scene_.state = State::NoMode;
        journal_ = DrawingJournal{Mode::None, 0, size, {}, std::nullopt};
    } else {
        enter(old.mode, response,
              old.mode == Mode::Stereo ? std::optional<std::int64_t>(old.patternSeconds)
                                       : std::nullopt);
    }
    const LayoutShift shift(old.mode, old.size, size, old.freeGaze, journal_.freeGaze);
    const TraceSwitchedOff noTrace(scene_);
    for (const DrawingStep& step : old.steps) {
        if (const auto* figure = std::get_if<FigureStep>(&step)) {
            response.damage |= drawFigure(figure->draw).damage;
        } else if (const auto* object = std::get_if<ObjectStep>(&step)) {
            // Where the free gaze kept P's place, P goes back there on this layout.
            const auto mapping = EyeModelOf(scene_).workspaceMapping(scene_);
            if (object->mm && mapping) {
                scene_.freeGaze().setObject(object->mm);
                drawObject(mapping->pixelOf(*object->mm));
            } else {
                drawObject(shift(object->at));
            }
        } else if (const auto* dot = std::get_if<TraceStep>(&step)) {
            leaveTraceDot(shift(dot->at));
        } else if (const auto* label = std::get_if<CaptionStep>(&step)) {
            scene_.RightDownPos = shift(label->from);
            scene_.LabelPos = shift(label->at);
            response.damage |= caption(label->text, label->secondLine).damage;
        } else if (std::holds_alternative<FreezeStep>(step)) {
            response.damage |= freeze().damage;
        } else if (const auto* patch = std::get_if<PatchStep>(&step)) {
            const int anchor = shift(QPoint(patch->anchorX, 0)).x();
            const int to = anchor + patch->offset;
            StereoPress(scene_, anchor);
            scene_.StereoLastX = anchor;
            StereoDragStep(scene_, to);
            scene_.Random = patch->random;
            scene_.state = State::StereoReady;
            journal_.record(PatchStep{anchor, patch->offset, scene_.Random});
            StereoRelease(scene_, to);
            patchMoved_ = true;
            patchOffset_ = patch->offset;
        }
    }
    // A drag under way ends with the new size; its last step is drawn.
    if (scene_.state == State::HoropterDragging) {
        scene_.state = State::HoropterReady;
    } else if (scene_.state == State::AutostereoDragging) {
        scene_.state = State::AutostereoReady;
    }
}
