#include "interaction_steps.h"

#include "command_bars.h"
#include "measurements_control.h"
#include "scene/scene.h"
#include "workspace_view.h"
#include "zoom_control.h"

#include <QMenu>
#include <QStatusBar>

namespace {

// How long the status bar says why a press did nothing.
constexpr int kNoticeMs = 6000;

} // namespace

InteractionSteps::InteractionSteps(Scene& scene, Interaction& interaction, WorkspaceView& view,
                                   CommandBars& bars, ZoomControl& zoom,
                                   MeasurementsControl& measurements)
    : scene_(scene), interaction_(interaction), view_(view), bars_(bars), zoom_(zoom),
      measurements_(measurements) {}

void InteractionSteps::redrawAfterResize() {
    // The workspace picture always covers its control, at the zoom chosen.
    const auto repaint = qScopeGuard([this] { showDamage(); });
    view_.setZoom(zoom_.effectiveZoom());
    measurements_.setZoom(view_.zoom());
    scene_.setScale(view_.scale());
    const QSize logical = view_.logicalSize();
    scene_.setRowsAboveTop(view_.height() - logical.height());
    apply(interaction_.resize(logical));
    // All of the control, also the strip at its right and bottom edges that a zoom which
    // does not divide it leaves beside the picture: a control that shrank is not exposed
    // anew, and would keep there what the old zoom showed.
    view_.update();
}

void InteractionSteps::showFusionGuides() {
    const auto repaint = qScopeGuard([this] { showDamage(); });
    if (scene_.state == State::FusionReady && interaction_.objectPoint()) {
        apply(interaction_.placeByKeys());
    }
}

void InteractionSteps::apply(const InteractionResponse& response) {
    if (!response.damage.isEmpty()) {
        if (response.paintNow) {
            view_.repaintPictureArea(response.damage);
        } else {
            view_.updatePictureArea(response.damage);
        }
    }
    if (response.modeText) {
        bars_.setStatusText(1, *response.modeText);
    }
    measurements_.update();
    if (response.notice) {
        bars_.statusBar->showMessage(*response.notice, kNoticeMs);
    }
    if (response.captionMenuAt) {
        bars_.workspaceMenu->popup(view_.mapToGlobal(view_.toWidget(*response.captionMenuAt)));
    }
}

void InteractionSteps::showDamage() {
    view_.updatePictureArea(scene_.canvas().takeDamage());
}
