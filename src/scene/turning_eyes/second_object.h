#pragma once

// The free gaze's second object Q: a point the lecturer places beside P, drawn with its
// own lines of sight and marks in its own colour beneath the pointer's drawing, so that
// the relative disparity of P to Q can be read as F moves.

#include <QPointF>
#include <QRgb>

#include <optional>

class Scene;

// Q's colour, in both looks: a purple that stands apart from the marks' red and grey and
// from the trace's blue, 5:1 against white.
inline constexpr QRgb kSecondObjectColour = 0xff8e24aa;
// A press this close to Q, in logical pixels, takes Q rather than placing P.
inline constexpr double kSecondObjectGrabRadius = 7.0;

// Q on the workspace, where the free gaze has a layout and Q is shown.
[[nodiscard]] std::optional<QPointF> SecondObjectOnScreen(const Scene& scene);

// Where Q first stands when it is shown: 5 cm beyond F, in F's direction.
[[nodiscard]] QPointF SecondObjectStart(QPointF fixationMm);

// Q, its lines of sight and, with the projection shown, its marks, on the workspace.
void DrawSecondObject(Scene& scene);
