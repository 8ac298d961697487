#pragma once

// What the free gaze is set to, in one owner: whether it is on, the eye separation, the
// fixation point F, how far the workspace reaches, the measured horopter's deviation H,
// the fusion target and the curves of equal disparity. The eyes' layout for a workspace
// follows from these; it is worked out once and kept until one of them or the workspace
// changes, so that a drag step that asks for it many times computes it once.

#include "geometry/geometry.h"
#include "scene/turning_eyes/gaze_model.h"
#include "scene/turning_eyes/horopter_model.h"

#include <QPointF>
#include <QSize>

#include <optional>

// The eyes laid out for one workspace: the mapping between its pixels and the model's
// millimetres, the eyes turned towards F, and F on the workspace.
struct FreeGazeLayout {
    gaze::WorkspaceMapping mapping;
    gaze::Fixation fixation;
    QPointF fixationPx; // F on the workspace, logical pixels
    // The centres of the two projection lines, the left eye's above the right eye's, both
    // on the middle column, straight ahead of the eyes.
    TPointX leftLine;
    TPointX rightLine;
};

class FreeGaze {
public:
    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Between the centres of rotation.
    [[nodiscard]] double eyeSeparationMm() const { return eyeSeparationMm_; }
    void setEyeSeparation(double mm);

    // F seen from above, in millimetres from the midpoint between the eyes, y ahead: kept
    // in the model's units so that it stays where it is on every new workspace size.
    [[nodiscard]] QPointF fixationMm() const { return fixationMm_; }
    void setFixation(QPointF mm);

    // How far ahead the workspace reaches, in millimetres (FittingFreeGazeRange), and how
    // far to either side of straight ahead, in degrees (FittingFreeGazeField): near
    // fixation points get large eyes, far ones room, and F turned far to the side stays
    // on the workspace.
    [[nodiscard]] double rangeMm() const { return rangeMm_; }
    [[nodiscard]] double fieldDegrees() const { return fieldDegrees_; }
    // Both fitted to F at `mm`, within the limits of where F may stand.
    void fitRangeTo(QPointF mm);
    // Both as given, for a workspace that must keep another's scale.
    void setRange(double rangeMm, double fieldDegrees);

    // The measured horopter's Hering-Hillebrand deviation, and whether the fusional band
    // is the one for fine or for coarse objects (scene/turning_eyes/horopter_model.h).
    [[nodiscard]] double heringHillebrand() const { return heringHillebrand_; }
    void setHeringHillebrand(double h) { heringHillebrand_ = h; }
    [[nodiscard]] gaze::FusionTarget fusionTarget() const { return fusionTarget_; }
    void setFusionTarget(gaze::FusionTarget target) { fusionTarget_ = target; }
    // Curves of equal relative disparity drawn in the horopter mode.
    [[nodiscard]] bool equalDisparityCurves() const { return equalDisparityCurves_; }
    void setEqualDisparityCurves(bool shown) { equalDisparityCurves_ = shown; }

    // Where the pointer last placed the object point P, in millimetres; the panel measures
    // P there while P's pixel is the one that place falls on.
    [[nodiscard]] std::optional<QPointF> objectMm() const { return objectMm_; }
    void setObject(std::optional<QPointF> mm) { objectMm_ = mm; }

    // A second object Q beside P, in millimetres like F, for the relative disparity of P
    // to Q; none until the lecturer shows it. It stays where it is in the world when F
    // moves, and is drawn in the horopter mode.
    [[nodiscard]] std::optional<QPointF> secondObjectMm() const { return secondObjectMm_; }
    void setSecondObject(std::optional<QPointF> mm) { secondObjectMm_ = mm; }
    // Where F stood when P or Q was last placed: the panel shows how their disparities
    // have changed since, as F moves. None before the first placement.
    [[nodiscard]] std::optional<QPointF> fixationAtPlacementMm() const {
        return fixationAtPlacementMm_;
    }
    void notePlacement() { fixationAtPlacementMm_ = fixationMm_; }

    // The layout for a workspace of `size` logical pixels, with the fusion mode's strip
    // along the bottom edge or without; none on a workspace too small to hold the eyes.
    [[nodiscard]] const std::optional<FreeGazeLayout>& layoutFor(QSize size,
                                                                 bool fusionStrip) const;

private:
    void forgetLayout() { layout_.reset(); }

    bool enabled_ = false;
    double eyeSeparationMm_ = 63.0;
    QPointF fixationMm_{0.0, 400.0};
    double rangeMm_ = 1000.0;
    double fieldDegrees_ = 20.0;
    double heringHillebrand_ = gaze::kTypicalHeringHillebrand;
    gaze::FusionTarget fusionTarget_ = gaze::FusionTarget::Fine;
    bool equalDisparityCurves_ = false;
    std::optional<QPointF> objectMm_;
    std::optional<QPointF> secondObjectMm_;
    std::optional<QPointF> fixationAtPlacementMm_;

    // The last layout worked out, with the workspace it was worked out for.
    struct KeptLayout {
        QSize size;
        bool fusionStrip = false;
        std::optional<FreeGazeLayout> layout;
    };
    mutable std::optional<KeptLayout> layout_;
};
