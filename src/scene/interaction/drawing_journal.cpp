#include "scene/interaction/drawing_journal.h"

#include <cmath>

namespace {

// The autostereogram mode's screen line and the eyes' bottom edge on a workspace of height h.
int screenLineRow(int h) {
    return h / 2 - 50;
}
int eyeRow(int h) {
    return h - 50;
}

} // namespace

void DrawingJournal::record(DrawingStep step) {
    if (!steps.empty() && steps.back().index() == step.index() &&
        (std::holds_alternative<ObjectStep>(step) || std::holds_alternative<PatchStep>(step))) {
        steps.back() = std::move(step);
        return;
    }
    steps.push_back(std::move(step));
}

LayoutShift::LayoutShift(Mode mode, QSize from, QSize to,
                         std::optional<gaze::WorkspaceMapping> fromMapping,
                         std::optional<gaze::WorkspaceMapping> toMapping)
    : mode_(mode), from_(from), to_(to), fromMapping_(fromMapping), toMapping_(toMapping) {}

QPoint LayoutShift::operator()(QPoint p) const {
    if (fromMapping_ && toMapping_) {
        const QPointF shifted = toMapping_->toScreen(fromMapping_->toModel(QPointF(p)));
        return {static_cast<int>(std::lround(shifted.x())),
                static_cast<int>(std::lround(shifted.y()))};
    }
    // Both layouts centre on the column W / 2, rounded down.
    const int x = p.x() + to_.width() / 2 - from_.width() / 2;
    switch (mode_) {
    case Mode::Stereo:
        // The pair hangs from the top edge.
        return {x, p.y()};
    case Mode::Autostereo: {
        const int lineFrom = screenLineRow(from_.height());
        const int lineTo = screenLineRow(to_.height());
        const int spanFrom = eyeRow(from_.height()) - lineFrom;
        const int spanTo = eyeRow(to_.height()) - lineTo;
        if (spanFrom <= 0 || spanTo <= 0) {
            return {x, p.y() + to_.height() - from_.height()};
        }
        const double y =
            lineTo + static_cast<double>(p.y() - lineFrom) * spanTo / static_cast<double>(spanFrom);
        return {x, static_cast<int>(std::lround(y))};
    }
    case Mode::Horopter:
    case Mode::Fusion:
    case Mode::None:
        break;
    }
    // The eyes stand 50 pixels above the bottom edge.
    return {x, p.y() + to_.height() - from_.height()};
}
