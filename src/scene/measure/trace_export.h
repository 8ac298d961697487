#pragma once

// The horopter trace written out for a spreadsheet.

#include "geometry/geometry.h"
#include "scene/physical_scale.h"

#include <QByteArray>

#include <optional>

class Scene;

// The horopter trace as CSV: the header line (the six column names, in the edition's
// language), then one row a dot in the order they were left: x and y in pixels, x and y in
// centimetres from the midpoint between the lenses (x to the right, y ahead), the vergence
// at the dot and its disparity against F. In the free gaze the model's: centimetres from
// the midpoint between the eyes, angles at the nodal points, F the one the lecturer placed.
[[nodiscard]] QByteArray traceCsv(const Scene& scene, std::optional<TPointX> f,
                                  const PhysicalScale& scale, const QByteArray& header);
