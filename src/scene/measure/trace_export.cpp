#include "scene/measure/trace_export.h"

#include "scene/eye_model.h"
#include "scene/scene.h"

QByteArray traceCsv(const Scene& scene, std::optional<TPointX> f, const PhysicalScale& scale,
                    const QByteArray& header) {
    QByteArray csv = header + '\n';
    const auto number = [](std::optional<double> value, int decimals) {
        return value ? QByteArray::number(*value, 'f', decimals) : QByteArray();
    };
    // Each dot in the eye model's own units: the picture's pixels through the scale, the
    // free gaze's millimetres; its place seen from the midpoint between the eyes.
    const EyeModel& eyes = EyeModelOf(scene);
    for (const TPointX& dot : scene.Trace) {
        const std::optional<QPointF> place = eyes.placeInCentimetres(scene, dot, scale);
        if (!place) {
            break; // no eyes laid out: nothing to measure from
        }
        const std::optional<Measurements> m = eyes.measure(scene, dot, f, scale, false);
        const std::optional<double> vergence = m ? m->vergenceAtP : std::nullopt;
        std::optional<double> disparity;
        if (vergence && m->vergenceAtF) {
            disparity = (*vergence - *m->vergenceAtF) * 60.0;
        }
        csv += QByteArray::number(dot.x) + ',' + QByteArray::number(dot.y) + ',' +
               number(place->x(), 2) + ',' + number(place->y(), 2) + ',' + number(vergence, 3) +
               ',' + number(disparity, 2) + '\n';
    }
    return csv;
}
