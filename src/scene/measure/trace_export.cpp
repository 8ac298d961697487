#include "scene/measure/trace_export.h"

#include "scene/measure/lens_distances.h"
#include "scene/measure/point_measurements.h"
#include "scene/scene.h"
#include "scene/turning_eyes/free_gaze.h"

#include <vector>

using measure::distanceFromLensLine;
using measure::layoutPresent;
using measure::layoutScale;

QByteArray traceCsv(const Scene& scene, std::optional<TPointX> f, const PhysicalScale& scale,
                    const QByteArray& header) {
    QByteArray csv = header + '\n';
    const auto number = [](std::optional<double> value, int decimals) {
        return value ? QByteArray::number(*value, 'f', decimals) : QByteArray();
    };
    if (FreeGazeShown(scene)) {
        // The model's millimetres and angles, the dots' places seen from the midpoint
        // between the eyes.
        const auto layout = FreeGazeLayoutOf(scene);
        for (const TPointX& dot : layout ? scene.Trace : std::vector<TPointX>{}) {
            const Measurements m = MeasureFreeGaze(scene, dot, false);
            const QPointF mm = layout->mapping.toModel(QPointF(dot.x, dot.y));
            std::optional<double> disparity;
            if (m.vergenceAtP && m.vergenceAtF) {
                disparity = (*m.vergenceAtP - *m.vergenceAtF) * 60.0;
            }
            csv += QByteArray::number(dot.x) + ',' + QByteArray::number(dot.y) + ',' +
                   number(mm.x() / 10.0, 2) + ',' + number(mm.y() / 10.0, 2) + ',' +
                   number(m.vergenceAtP, 3) + ',' + number(disparity, 2) + '\n';
        }
        return csv;
    }
    if (!layoutPresent(scene)) {
        return csv;
    }
    const double mmPerPixel = layoutScale(scene, scale);
    const double midX = (scene.LeftLens.x + scene.RightLens.x) / 2.0;
    const std::optional<double> vergenceF = f ? vergenceAt(scene, *f) : std::nullopt;
    for (const TPointX& dot : scene.Trace) {
        const std::optional<double> vergence = vergenceAt(scene, dot);
        std::optional<double> disparity;
        if (vergence && vergenceF) {
            disparity = (*vergence - *vergenceF) * 60.0;
        }
        csv += QByteArray::number(dot.x) + ',' + QByteArray::number(dot.y) + ',' +
               number((dot.x - midX) * mmPerPixel / 10.0, 2) + ',' +
               number(distanceFromLensLine(scene, dot, scale), 2) + ',' + number(vergence, 3) +
               ',' + number(disparity, 2) + '\n';
    }
    return csv;
}
