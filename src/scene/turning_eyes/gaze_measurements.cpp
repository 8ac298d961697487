#include "scene/turning_eyes/gaze_measurements.h"

#include "scene/scene.h"
#include "scene/turning_eyes/free_gaze.h"

#include <algorithm>
#include <cmath>

Measurements MeasureFreeGaze(const Scene& scene, std::optional<TPointX> objectPoint,
                             bool withFusion) {
    Measurements m;
    const auto layout = FreeGazeLayoutOf(scene);
    if (!layout) {
        return m;
    }
    const gaze::Fixation& fixation = layout->fixation;
    m.vergenceAtF = fixation.vergence * kDegreesPerRadian;
    // Distance and direction in one frame, the one F is placed in: from the midpoint
    // between the centres of rotation.
    m.distanceOfF = fixation.distance / 10.0;
    m.directionOfF = fixation.direction * kDegreesPerRadian;
    if (!objectPoint) {
        return m;
    }
    const TPointX p = *objectPoint;
    const QPointF pMm = layout->mapping.toModel(QPointF(p.x, p.y));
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
        if (FreeGazeMarkOffset(retinal->eccentricity) != 0) {
            e->side = retinal->side;
        }
        return e;
    };
    m.leftImage = image(seen.left);
    m.rightImage = image(seen.right);
    if (!seen.complete()) {
        return m;
    }
    const int leftColumn = FreeGazeMarkOffset(seen.left->eccentricity);
    const int rightColumn = FreeGazeMarkOffset(seen.right->eccentricity);
    if (leftColumn == rightColumn) {
        m.disparity = 0.0;
    } else {
        // Columns apart in this order mean the angles are apart in it too; a tenth of an
        // arcminute keeps the panel from rounding a difference the marks show to zero.
        const double arcmin =
            (seen.left->eccentricity - seen.right->eccentricity) * kDegreesPerRadian * 60.0;
        m.disparity = leftColumn > rightColumn ? std::max(arcmin, 0.1) : std::min(arcmin, -0.1);
    }
    if (withFusion) {
        if (const auto fusion = FreeGazeFusionAt(scene, QPointF(p.x, p.y))) {
            m.fused = fusion->single;
            m.fusionLimitArcmin = fusion->limit * kDegreesPerRadian * 60.0;
        }
    }
    return m;
}
