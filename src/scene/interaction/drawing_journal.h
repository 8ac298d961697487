#pragma once

// What the lecturer has put on the workspace since the current mode was entered, kept so
// that a new workspace size (a resize, full screen, the panel, a zoom step, the contrast)
// can draw it all again instead of wiping it. Positions are logical workspace pixels of
// the size the journal was kept at; LayoutShift carries them to a new size.

#include "scene/modes/modes.h"
#include "scene/turning_eyes/gaze_model.h"

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <random>
#include <variant>
#include <vector>

class Scene;

using FigureDrawing = void (*)(Scene&);

struct FigureStep {
    FigureDrawing draw = nullptr;
};

// The object point as the pointer or the keys last drew it; in the free gaze also its
// place in the model's millimetres, which every new layout keeps exactly.
struct ObjectStep {
    QPoint at;
    std::optional<QPointF> mm;
};

// A dot the horopter trace left in the static scene.
struct TraceStep {
    QPoint at;
};

// A caption: its leader line from `from` to `at`, the text, and a second line or none.
struct CaptionStep {
    QPoint from;
    QPoint at;
    QString text;
    QString secondLine;
};

struct FreezeStep {};

// The random-dot patch as its last drag left it: pressed at anchorX, released `offset`
// columns away, with the generator as it stood before the release filled the gap.
struct PatchStep {
    int anchorX = 0;
    int offset = 0;
    std::mt19937 random;
};

using DrawingStep =
    std::variant<FigureStep, ObjectStep, TraceStep, CaptionStep, FreezeStep, PatchStep>;

struct DrawingJournal {
    Mode mode = Mode::None;
    // The clock reading the random-dot pattern was seeded with, so it comes back the same.
    std::int64_t patternSeconds = 0;
    // The workspace size the positions below belong to.
    QSize size;
    std::vector<DrawingStep> steps;
    // In the free gaze, how the positions map to the model's millimetres.
    std::optional<gaze::WorkspaceMapping> freeGaze;

    // Appends a step; an object step replaces an object step just before it, and a patch
    // step a patch step, since only the last of a drag stays on the workspace.
    void record(DrawingStep step);
};

// Where a point of the old workspace lies on the new one, relative to what the mode lays
// out: the eyes stay anchored at the bottom of the centre column, the random-dot pair at
// the top of it. In the autostereogram mode, whose screen line stands halfway up while the
// eyes stand at the bottom, heights are stretched between the two so that a point keeps
// its side of the screen line. Between two free-gaze layouts a point keeps its place in
// millimetres.
class LayoutShift {
public:
    LayoutShift(Mode mode, QSize from, QSize to,
                std::optional<gaze::WorkspaceMapping> fromMapping = std::nullopt,
                std::optional<gaze::WorkspaceMapping> toMapping = std::nullopt);
    [[nodiscard]] QPoint operator()(QPoint p) const;

private:
    Mode mode_;
    QSize from_;
    QSize to_;
    std::optional<gaze::WorkspaceMapping> fromMapping_;
    std::optional<gaze::WorkspaceMapping> toMapping_;
};
