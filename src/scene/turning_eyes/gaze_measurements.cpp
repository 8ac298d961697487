#include "scene/turning_eyes/gaze_measurements.h"

#include "scene/scene.h"
#include "scene/turning_eyes/free_gaze.h"

#include <algorithm>
#include <cmath>

namespace {

// P's disparity relative to Q's, and how P's, Q's and that have changed since F stood
// where it stood when P or Q was last placed.
void measureAgainstSecondObject(const Scene& scene, const gaze::Fixation& fixation, QPointF pMm,
                                Measurements& m) {
    const FreeGaze& gaze = scene.freeGaze();
    const std::optional<QPointF> q = gaze.secondObjectMm();
    // Q is drawn in the horopter mode only; the fusion mode has one object.
    const bool horopterMode =
        scene.state == State::HoropterReady || scene.state == State::HoropterDragging;
    if (!q || !horopterMode) {
        return;
    }
    const double h = gaze.heringHillebrand();
    const auto ofQ = gaze::relativeDisparity(fixation, *q, h);
    if (!ofQ || !m.disparity) {
        return;
    }
    m.disparityOfQ = *ofQ * kArcminutesPerRadian;
    m.relativeDisparity = *m.disparity - *m.disparityOfQ;
    const std::optional<QPointF> before = gaze.fixationAtPlacementMm();
    if (!before || *before == gaze.fixationMm()) {
        return;
    }
    const auto then = gaze::GazeModel(gaze.eyeSeparationMm()).fixate(*before);
    if (!then) {
        return;
    }
    const auto pThen = gaze::relativeDisparity(*then, pMm, h);
    const auto qThen = gaze::relativeDisparity(*then, *q, h);
    if (!pThen || !qThen) {
        return;
    }
    const double p = *pThen * kArcminutesPerRadian;
    const double qa = *qThen * kArcminutesPerRadian;
    m.changeSincePlacement = Measurements::Change{*m.disparity - p, *m.disparityOfQ - qa,
                                                  *m.relativeDisparity - (p - qa)};
}

// P in the world: where the pointer placed it, while its pixel is the one that place
// falls on (the workspace may have been laid out afresh since), else its pixel's place.
QPointF objectPlace(const Scene& scene, const FreeGazeLayout& layout, TPointX p) {
    const std::optional<QPointF> placed = scene.freeGaze().objectMm();
    if (placed && layout.mapping.pixelOf(*placed) == QPoint(p.x, p.y)) {
        return *placed;
    }
    return layout.mapping.toModel(QPointF(p.x, p.y));
}

} // namespace

std::optional<FreeGazeDisparity> FreeGazeDisparityAt(const Scene& scene, TPointX p) {
    const auto layout = FreeGazeLayoutOf(scene);
    if (!layout) {
        return std::nullopt;
    }
    const double h = scene.freeGaze().heringHillebrand();
    // Where P was placed, when its pixel is the one that place falls on.
    const QPointF centre = layout->mapping.toScreen(objectPlace(scene, *layout, p));
    const auto at = [&](double dx, double dy) {
        return gaze::relativeDisparity(layout->fixation,
                                       layout->mapping.toModel(centre + QPointF(dx, dy)), h);
    };
    const std::optional<double> disparity = at(0.0, 0.0);
    if (!disparity) {
        return std::nullopt;
    }
    FreeGazeDisparity result{*disparity, gaze::kHoropterTolerance};
    // The change across one pixel, from the pixels on either side.
    const auto across = [](const std::optional<double>& before,
                           const std::optional<double>& after) {
        return before && after ? std::abs(*after - *before) / 2.0 : 0.0;
    };
    const double pixel = across(at(-1.0, 0.0), at(1.0, 0.0)) + across(at(0.0, -1.0), at(0.0, 1.0));
    result.tolerance = std::max(result.tolerance, pixel / 2.0);
    return result;
}

Measurements MeasureFreeGaze(const Scene& scene, std::optional<TPointX> objectPoint,
                             bool withFusion) {
    Measurements m;
    const auto layout = FreeGazeLayoutOf(scene);
    if (!layout) {
        return m;
    }
    const gaze::Fixation& fixation = layout->fixation;
    m.exact = true;
    m.vergenceAtF = fixation.vergence * kDegreesPerRadian;
    // Distance and direction in one frame, the one F is placed in: from the midpoint
    // between the centres of rotation.
    m.distanceOfF = fixation.distance / 10.0;
    m.directionOfF = fixation.direction * kDegreesPerRadian;
    if (!objectPoint) {
        return m;
    }
    const TPointX p = *objectPoint;
    const QPointF pMm = objectPlace(scene, *layout, p);
    m.distanceOfP = pMm.y() / 10.0;
    const QPointF toLeft = fixation.left.nodal - pMm;
    const QPointF toRight = fixation.right.nodal - pMm;
    if (std::hypot(toLeft.x(), toLeft.y()) > 0.0 && std::hypot(toRight.x(), toRight.y()) > 0.0) {
        m.vergenceAtP = std::abs(SignedAngle(toLeft.x(), toLeft.y(), toRight.x(), toRight.y())) *
                        kDegreesPerRadian;
    }
    const FreeGazeProjection seen = FreeGazeProjectionOf(*layout, QPointF(p.x, p.y));
    const auto image = [](const std::optional<gaze::RetinalImage>& retinal) {
        std::optional<Eccentricity> e;
        if (!retinal) {
            return e;
        }
        e.emplace();
        e->degrees = std::abs(retinal->eccentricity) * kDegreesPerRadian;
        // On the fovea where the panel's hundredths of a degree show nothing else.
        if (e->degrees >= kExactFoveaDegrees) {
            e->side = retinal->side;
        }
        return e;
    };
    m.leftImage = image(seen.left);
    m.rightImage = image(seen.right);
    if (!seen.complete()) {
        return m;
    }
    if (const auto disparity = FreeGazeDisparityAt(scene, p)) {
        m.disparity = disparity->disparity * kArcminutesPerRadian;
        m.horopterToleranceArcmin = disparity->tolerance * kArcminutesPerRadian;
        measureAgainstSecondObject(scene, fixation, pMm, m);
    }
    if (withFusion) {
        if (const auto fusion = FreeGazeFusionAt(scene, QPointF(p.x, p.y))) {
            m.fused = fusion->single;
            m.fusionLimitArcmin = fusion->limit * kDegreesPerRadian * 60.0;
        }
    }
    return m;
}
