#include "interaction.h"

#include "autostereo_scene.h"
#include "fusion_scene.h"
#include "horopter_scene.h"
#include "modes.h"
#include "retinal_projection.h"
#include "scene.h"
#include "stereogram.h"

#include <QCoreApplication>

#include <algorithm>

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

void Interaction::enter(Mode mode, InteractionResponse& response) {
    objectPoint_.reset();
    patchMoved_ = false;
    patchOffset_ = 0;
    switch (mode) {
    case Mode::None:
        scene_.clearWorkspace();
        scene_.State = State::NoMode;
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
    case Mode::Stereo:
        EnterStereoMode(scene_);
        // The new pattern shows at once, before anything else runs.
        response.paintNow = true;
        break;
    }
    response.modeText = modeText(mode);
}

InteractionResponse Interaction::enterMode(Mode mode) {
    InteractionResponse response;
    enter(mode, response);
    return finish(response);
}

InteractionResponse Interaction::press(PointerButton button, QPoint at) {
    if (button == PointerButton::Right) {
        scene_.RightDownPos = at;
        return {};
    }
    if (button != PointerButton::Left) {
        return {};
    }
    const int x = at.x();
    const int y = at.y();
    ProjectToRetinas(scene_, TPointX(x, y));
    switch (scene_.State) {
    case State::HoropterReady:
        DrawHoropterScene(scene_, TPointX(x, y, 5));
        scene_.State = State::HoropterDragging;
        objectPoint_ = TPointX(x, y);
        break;
    case State::FusionReady:
        DrawFusionScene(scene_, TPointX(x, y, 5));
        objectPoint_ = TPointX(x, y);
        break;
    case State::AutostereoReady:
        DrawAutostereoScene(scene_, TPointX(x, y, 5));
        scene_.State = State::AutostereoDragging;
        objectPoint_ = TPointX(x, y);
        break;
    case State::StereoReady:
        StereoPress(scene_, x);
        patchMoved_ = true;
        patchOffset_ = 0;
        break;
    default:
        // In a drag state a press that arrives without its release only projects.
        break;
    }
    return finish({});
}

InteractionResponse Interaction::move(QPoint at) {
    const int x = at.x();
    const int y = at.y();
    // Dispatched by the state alone: should a release get lost, the drag goes on until
    // the next left release over the workspace.
    switch (scene_.State) {
    case State::HoropterDragging:
        ProjectToRetinas(scene_, TPointX(x, y));
        DrawHoropterScene(scene_, TPointX(x, y, 5));
        objectPoint_ = TPointX(x, y);
        break;
    case State::AutostereoDragging:
        ProjectToRetinas(scene_, TPointX(x, y));
        DrawAutostereoScene(scene_, TPointX(x, y, 5));
        objectPoint_ = TPointX(x, y);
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
    if (button == PointerButton::Left) {
        // The last drawing stays on the workspace.
        if (scene_.State == State::HoropterDragging) {
            scene_.State = State::HoropterReady;
        } else if (scene_.State == State::AutostereoDragging) {
            scene_.State = State::AutostereoReady;
        } else if (scene_.State == State::StereoDragging) {
            scene_.State = State::StereoReady;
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
    return {scene_.W() / 2, scene_.H() / 2};
}

InteractionResponse Interaction::dragByKeys(QPoint from, QPoint to) {
    InteractionResponse response = press(PointerButton::Left, from);
    response.damage |= move(to).damage;
    response.damage |= release(PointerButton::Left, to).damage;
    return response;
}

InteractionResponse Interaction::moveByKeys(QPoint step) {
    if (scene_.picture().isNull()) {
        return {};
    }
    const auto inside = [this](QPoint p) {
        return QPoint(std::clamp(p.x(), 0, scene_.W() - 1), std::clamp(p.y(), 0, scene_.H() - 1));
    };
    switch (scene_.State) {
    case State::HoropterReady:
    case State::AutostereoReady: {
        const QPoint from = keyPoint();
        const QPoint to = inside(from + step);
        return to == from ? InteractionResponse{} : dragByKeys(from, to);
    }
    case State::StereoReady: {
        // A press puts the patch back where the pattern has it, so the drag that moves it on
        // grips it there and ends where it stands now plus the step.
        const QPoint grip(StereoPatchLeft(scene_.W()) + kStereoPatchSide / 2,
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
    if (scene_.State != State::FusionReady) {
        return {};
    }
    const QPoint at = keyPoint();
    InteractionResponse response = press(PointerButton::Left, at);
    response.damage |= release(PointerButton::Left, at).damage;
    return response;
}

InteractionResponse Interaction::resize(QSize size) {
    InteractionResponse response;
    objectPoint_.reset();
    scene_.resizePicture(size.width(), size.height());
    scene_.clearWorkspace();
    switch (scene_.State) {
    case State::HoropterReady:
        enter(Mode::Horopter, response);
        break;
    case State::FusionReady:
        enter(Mode::Fusion, response);
        break;
    case State::AutostereoReady:
        enter(Mode::Autostereo, response);
        break;
    case State::StereoReady:
        enter(Mode::Stereo, response);
        break;
    default:
        break;
    }
    return finish(response);
}
