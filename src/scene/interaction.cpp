#include "interaction.h"

#include "autostereo_scene.h"
#include "fusion_scene.h"
#include "horopter_scene.h"
#include "modes.h"
#include "retinal_projection.h"
#include "scene.h"
#include "stereogram.h"

QString Interaction::modeText(Mode mode) {
    switch (mode) {
    case Mode::Horopter:
        return QStringLiteral("Modus: Horopter");
    case Mode::Fusion:
        return QStringLiteral("Modus: Fusion");
    case Mode::Autostereo:
        return QStringLiteral("Modus: Autostereogramm");
    case Mode::Stereo:
        return QStringLiteral("Modus: Stereogramm");
    case Mode::None:
        break;
    }
    return QStringLiteral("Modus: Keiner");
}

InteractionResponse Interaction::finish(InteractionResponse response) {
    response.damage |= scene_.canvas().takeDamage();
    return response;
}

void Interaction::enter(Mode mode, InteractionResponse& response) {
    objectPoint_.reset();
    patchMoved_ = false;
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
