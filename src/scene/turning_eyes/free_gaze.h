#pragma once

// The free gaze: the horopter and fusion modes drawn from the millimetre model of
// scene/turning_eyes/gaze_model.h instead of the eye picture. The eyes are vector shapes turned
// towards a fixation point F that the lecturer places; the key points of the scene
// (lenses = nodal points, foveae, retinal images, projection marks) are set from the model,
// so that the marks, the bar, the trace and the panel read one projection.
//
// Screen layout: the eyes at the bottom centre at the scale gaze::mapWorkspace chooses for
// the scene's range ahead and to the side (FreeGaze::fitRangeTo), the two projection lines under
// them as in the standard layout, the scale bar at the bottom right.

#include "geometry/geometry.h"
#include "scene/turning_eyes/free_gaze_state.h"
#include "scene/turning_eyes/gaze_model.h"
#include "scene/turning_eyes/horopter_model.h"

#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QString>

#include <optional>

class Canvas;
class Scene;

inline constexpr double kNearestFixationMm = 100.0;
inline constexpr double kFarthestFixationMm = 3000.0;
// F turns at most this far to either side of straight ahead (degrees).
inline constexpr double kWidestFixationDegrees = 80.0;
// A press this near F takes hold of F rather than of the object point: device pixels, so
// that a zoom which makes the figure larger leaves F's handle small and the object point
// can be placed right beside F (logical pixels on a picture of scale 1 or less).
inline constexpr int kFixationGrabRadius = 8;
// While the pointer drags F beyond the top of the workspace, each further stretch of this
// many logical pixels doubles how far ahead the workspace reaches.
inline constexpr int kRangeDoublingPixels = 20;
// One wheel notch or key press moves F this fraction of its distance nearer or farther.
inline constexpr double kFixationStepFraction = 0.05;
// In the fusion mode, double images stand at least this many columns apart.
inline constexpr int kFreeGazeHalfPictureGap = 60;

// How far ahead the workspace reaches for a fixation point at `distanceMm`: the shortest
// of 25, 50, 75, 100, 150, 200, 300 and 400 cm that leaves room for a quarter more beyond
// F (4 m for anything farther), so that the eyes are as large as F and the figures allow.
// The scale changes by these steps only; while the pointer drags F it only grows, when the
// pointer goes beyond the top of the workspace (FreeGazeRangeDraggedTo).
[[nodiscard]] double FittingFreeGazeRange(double distanceMm);
// How far ahead the workspace reaches while the pointer drags F at `pointer` (logical
// pixels), the drag having started at a range of `startRangeMm`: that range while the
// pointer stays below the highest row F may stand on; beyond it, the shortest step of
// FittingFreeGazeRange that doubles it once for every kRangeDoublingPixels (at most 4 m).
[[nodiscard]] double FreeGazeRangeDraggedTo(double startRangeMm, QPoint pointer);
// The radius within which a press takes F, in logical pixels of a picture at `scale`.
[[nodiscard]] double FixationGrabRadius(double scale);
// How far to the side it reaches for F at `directionDegrees` off straight ahead: the
// narrowest of 20, 40, 60 and 80 degrees that holds F's direction.
[[nodiscard]] double FittingFreeGazeField(double directionDegrees);

// The layout for the scene's workspace size, eye separation and F; none on a workspace too
// small to hold the eyes.
[[nodiscard]] std::optional<FreeGazeLayout> FreeGazeLayoutOf(const Scene& scene);

// A disc of `radius` logical pixels about `centre`, for the free gaze's points and marks.
[[nodiscard]] QPainterPath FreeGazeDisc(QPointF centre, double radius);

// The nearest fixation point to `mm` the lecturer may place: on the workspace, between
// kNearestFixationMm and kFarthestFixationMm from the eyes and at most
// kWidestFixationDegrees off straight ahead.
[[nodiscard]] QPointF PlaceableFixation(const Scene& scene, QPointF mm);

// A projection mark's column offset for an eccentricity: the same columns of
// kMarkPixelsPerRadian as the standard marks, left of the line's centre for an image left
// of the fovea (P right of the visual axis). Marks in equal columns are the free gaze's
// corresponding points too.
[[nodiscard]] int FreeGazeMarkOffset(double eccentricity);

// What the model makes of an object point at a workspace position.
struct FreeGazeProjection {
    std::optional<gaze::RetinalImage> left;
    std::optional<gaze::RetinalImage> right;
    QPointF leftImagePx;
    QPointF rightImagePx;
    [[nodiscard]] bool complete() const { return left && right; }
};
[[nodiscard]] FreeGazeProjection FreeGazeProjectionOf(const FreeGazeLayout& layout, QPointF at);
// Whether both eyes have an image of the object point.
[[nodiscard]] bool FreeGazeSeesBoth(const Scene& scene, TPointX objectPoint);

// Whether the object at a workspace position fuses into one picture: whether it lies
// inside Panum's band for the scene's Hering-Hillebrand deviation and kind of object
// (gaze::fusionAt). None where an eye does not see the object.
[[nodiscard]] std::optional<gaze::FusionVerdict> FreeGazeFusionAt(const Scene& scene, QPointF at);

// Mode entry: the key points from the model, then the eyes turned towards F, F's handle and
// the scale bar drawn on the workspace (the caller captures Background). Empties DirtyRect.
void DrawFreeGazeEyes(Scene& scene);

// Both retinal images and the lines of sight through the nodal points, drawn smooth on the
// workspace; DrawFreeGazeObject adds the object point's disc under them.
void DrawFreeGazeLinesOfSight(Scene& scene, TPointX objectPoint);
void DrawFreeGazeObject(Scene& scene, TPointX objectPoint);

// The scale bar's text, "10 cm" for 10.
[[nodiscard]] QString ScaleBarText(double centimetres);
