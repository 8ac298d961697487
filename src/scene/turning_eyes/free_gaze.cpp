#include "scene/turning_eyes/free_gaze.h"

#include "scene/eye_model.h"

#include "scene/picture_eyes/retinal_projection.h"
#include "scene/scene.h"

#include <QCoreApplication>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// The projection lines stand under the eyes as in the standard layout, 40 and 20 pixels
// above the bottom edge; the mapping keeps the eyes clear of them, and keeps the same
// margin on every side. Close to P's column, the marks keep a drag step's erase small.
constexpr int kLeftLineAboveBottom = 40;
constexpr int kRightLineAboveBottom = 20;
constexpr double kMargin = 56.0;
// Where F lies when it was never placed, or where it was placed cannot be fixated.
constexpr QPointF kStraightAhead40cm(0.0, 400.0);
// F at 3 m needs a quarter more room beyond it.
constexpr double kFarthestRangeMm = 4000.0;
// The ranges ahead short of the farthest, nearest first.
constexpr std::array kRangeSteps{250.0, 500.0, 750.0, 1000.0, 1500.0, 2000.0, 3000.0};

double degreesOf(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

// The parts of the reduced eye, in millimetres along the visual axis from the centre of
// rotation: the eyeball (a sphere from the retina's back to the cornea's front), the
// cornea's stronger curvature and the lens.
constexpr double kEyeballCentre = gaze::kCentreOfRotationBehindCornea - gaze::kAxialLength / 2.0;
constexpr double kEyeballRadius = gaze::kAxialLength / 2.0;
constexpr double kCorneaRadius = 7.8;
constexpr double kCorneaCentre = gaze::kCentreOfRotationBehindCornea - kCorneaRadius;
constexpr double kLensCentre = gaze::kCentreOfRotationBehindCornea - 5.4;
constexpr double kLensHalfThickness = 1.8;
constexpr double kLensHalfHeight = 4.5;

QPointF rounded(QPointF p) {
    return {std::round(p.x()), std::round(p.y())};
}

// The fusion mode shows what is seen in a strip along the bottom edge, as tall as its
// pictures: there the eyes stand above it.
constexpr int kFusionStrip = 126;

std::optional<gaze::WorkspaceMapping> mappingOf(const FreeGaze& gaze, QSize size,
                                                bool fusionStrip) {
    gaze::WorkspaceRange range;
    range.eyeSeparation = gaze.eyeSeparationMm();
    range.farthest = std::clamp(gaze.rangeMm(), 1.0, kFarthestRangeMm);
    range.halfField =
        std::clamp(gaze.fieldDegrees(), 0.0, kWidestFixationDegrees) * std::numbers::pi / 180.0;
    range.marginPx = kMargin;
    const double strip = fusionStrip ? kFusionStrip - kMargin / 2.0 : 0.0;
    return gaze::mapWorkspace(QSizeF(size.width(), size.height() - strip), range);
}

std::optional<FreeGazeLayout> layOut(const FreeGaze& gaze, QSize size, bool fusionStrip) {
    const auto mapping = mappingOf(gaze, size, fusionStrip);
    if (!mapping) {
        return std::nullopt;
    }
    const gaze::GazeModel model(gaze.eyeSeparationMm());
    auto fixation = model.fixate(gaze.fixationMm());
    if (!fixation) {
        fixation = model.fixate(kStraightAhead40cm);
    }
    if (!fixation) {
        return std::nullopt;
    }
    FreeGazeLayout layout;
    layout.mapping = *mapping;
    layout.fixation = *fixation;
    layout.fixationPx = mapping->toScreen(fixation->point);
    layout.leftLine = TPointX(size.width() / 2, size.height() - kLeftLineAboveBottom);
    layout.rightLine = TPointX(size.width() / 2, size.height() - kRightLineAboveBottom);
    return layout;
}

// One eye from above: the cornea's cap in front of the eyeball, the lens, the visual axis
// from the fovea to the cornea, and dots at the nodal point and the fovea. Dots keep a
// size that stays visible on the smallest scale.
void drawEye(Canvas& canvas, const gaze::WorkspaceMapping& mapping, const gaze::EyePose& pose) {
    const double ppm = mapping.pixelsPerMm;
    const QPointF axis(std::sin(pose.gaze), std::cos(pose.gaze));
    const auto at = [&](double along) { return mapping.toScreen(pose.centre + along * axis); };

    canvas.SetPenWidth(1);
    canvas.SetPenColor(NamedColor::Black);
    canvas.SetBrushStyle(BrushStyle::Solid);
    canvas.SetBrushColor(NamedColor::White);
    canvas.DrawPath(FreeGazeDisc(at(kCorneaCentre), kCorneaRadius * ppm));
    canvas.DrawPath(FreeGazeDisc(at(kEyeballCentre), kEyeballRadius * ppm));

    QPainterPath lens;
    lens.addEllipse(QPointF(0.0, 0.0), kLensHalfThickness * ppm, kLensHalfHeight * ppm);
    const QPointF lensCentre = at(kLensCentre);
    QTransform turn;
    turn.translate(lensCentre.x(), lensCentre.y());
    // The screen's y runs against the model's.
    turn.rotateRadians(std::atan2(-axis.y(), axis.x()));
    canvas.SetBrushColor(NamedColor::Silver);
    canvas.DrawPath(turn.map(lens));

    QPainterPath visualAxis;
    visualAxis.moveTo(mapping.toScreen(pose.fovea));
    visualAxis.lineTo(at(gaze::kCentreOfRotationBehindCornea));
    canvas.SetPenColor(NamedColor::Gray);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.DrawPath(visualAxis);

    const double dot = std::max(1.5, 0.6 * ppm);
    canvas.SetBrushStyle(BrushStyle::Solid);
    canvas.SetBrushColor(NamedColor::Black);
    canvas.DrawPath(FreeGazeDisc(mapping.toScreen(pose.nodal), dot), false);
    canvas.DrawPath(FreeGazeDisc(mapping.toScreen(pose.fovea), dot), false);
}

// F's handle: a green ring with a cross, as many device pixels across at every zoom (a
// zoom below 1 keeps it as large as at 1), and its letter beside it.
void drawFixationHandle(Canvas& canvas, QPointF f) {
    // One device pixel in logical pixels.
    const double unit = 1.0 / std::max(1.0, canvas.scale());
    const double ring = (kFixationGrabRadius - 2.0) * unit;
    canvas.SetBrushStyle(BrushStyle::Solid);
    canvas.SetBrushColor(NamedColor::Green);
    QPainterPath annulus = FreeGazeDisc(f, ring + unit);
    annulus.addPath(FreeGazeDisc(f, ring - unit));
    annulus.setFillRule(Qt::OddEvenFill);
    canvas.DrawPath(annulus, false);
    QPainterPath cross;
    cross.addRect(QRectF(f.x() - 3.0 * unit, f.y() - unit, 6.0 * unit, 2.0 * unit));
    cross.addRect(QRectF(f.x() - unit, f.y() - 3.0 * unit, 2.0 * unit, 6.0 * unit));
    canvas.DrawPath(cross, false);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetPenWidth(1);
    canvas.SetPenColor(NamedColor::Black);
    canvas.SetFontColor(NamedColor::Green);
    const QString letter = QStringLiteral("F");
    const QSize extent = canvas.TextExtent(letter);
    const int reach = static_cast<int>(std::ceil(kFixationGrabRadius * unit));
    canvas.TextOut(static_cast<int>(std::lround(f.x())) + reach,
                   static_cast<int>(std::lround(f.y())) - reach - extent.height(), letter);
    canvas.SetFontColor(NamedColor::Black);
    canvas.SetBrushStyle(BrushStyle::Solid);
}

// Eyes drawn narrower than this many device pixels on the screen get an enlarged copy
// beside them, in a box at the bottom left where each eyeball is kInsetEyePixels (logical
// pixels, a part of the figure that zooms with it) wide.
constexpr double kSmallestEyePixels = 24.0;
constexpr double kInsetEyePixels = 48.0;
// The box holds the eyes with this much room to either side and behind them, and the
// first stretch of their visual axes ahead (millimetres at the box's scale).
constexpr double kInsetSide = 14.0;
constexpr double kInsetBehind = 13.0;
constexpr double kInsetAhead = 30.0;

// Where a line from `from` along `direction` leaves the rectangle it starts in.
QPointF leaving(const QRectF& box, QPointF from, QPointF direction) {
    double t = std::numeric_limits<double>::infinity();
    if (direction.x() > 0.0) {
        t = std::min(t, (box.right() - from.x()) / direction.x());
    } else if (direction.x() < 0.0) {
        t = std::min(t, (box.left() - from.x()) / direction.x());
    }
    if (direction.y() > 0.0) {
        t = std::min(t, (box.bottom() - from.y()) / direction.y());
    } else if (direction.y() < 0.0) {
        t = std::min(t, (box.top() - from.y()) / direction.y());
    }
    return std::isfinite(t) ? from + t * direction : from;
}

// Both eyes enlarged in a box at the bottom left, above the projection lines (and above
// the fusion mode's strip), their visual axes pointing towards F, the enlargement in a
// corner: where the true scale makes the eyes too small to see them turn. Nothing where
// the eyes are large enough, or the workspace has no room for the box.
void drawEyeInset(Canvas& canvas, const FreeGazeLayout& layout, QSize size, bool fusionStrip) {
    const double ppm = layout.mapping.pixelsPerMm;
    if (gaze::kAxialLength * ppm * canvas.scale() >= kSmallestEyePixels) {
        return;
    }
    const double insetPpm = kInsetEyePixels / gaze::kAxialLength;
    const gaze::Fixation& fixation = layout.fixation;
    const double halfWidthMm =
        (fixation.right.centre.x() - fixation.left.centre.x()) / 2.0 + kEyeballRadius + kInsetSide;
    const QSizeF box(2.0 * halfWidthMm * insetPpm, (kInsetBehind + kInsetAhead) * insetPpm);
    const double bottom = size.height() - (fusionStrip ? kFusionStrip : kMargin);
    const QRectF frame(16.0, bottom - box.height(), box.width(), box.height());
    if (frame.top() < kMargin || frame.right() > size.width() / 2.0) {
        return;
    }
    gaze::WorkspaceMapping inset;
    inset.pixelsPerMm = insetPpm;
    inset.origin = QPointF(frame.center().x(), frame.bottom() - kInsetBehind * insetPpm);

    canvas.SetPenWidth(1);
    canvas.SetPenColor(NamedColor::Gray);
    canvas.SetBrushStyle(BrushStyle::Solid);
    canvas.SetBrushColor(NamedColor::White);
    QPainterPath outline;
    outline.addRect(frame);
    canvas.DrawPath(outline);
    QPainterPath axes;
    for (const gaze::EyePose* eye : {&fixation.left, &fixation.right}) {
        const QPointF nodal = inset.toScreen(eye->nodal);
        const QPointF towardsF = inset.toScreen(fixation.point) - nodal;
        axes.moveTo(nodal);
        axes.lineTo(leaving(frame, nodal, towardsF / std::hypot(towardsF.x(), towardsF.y())));
    }
    canvas.SetPenColor(NamedColor::Green);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.DrawPath(axes);
    drawEye(canvas, inset, fixation.left);
    drawEye(canvas, inset, fixation.right);
    canvas.SetPenColor(NamedColor::Black);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.TextOut(static_cast<int>(frame.left()) + 4, static_cast<int>(frame.top()) + 2,
                   QStringLiteral("×%1").arg(std::lround(insetPpm / ppm)));
    canvas.SetBrushStyle(BrushStyle::Solid);
}

// The scale bar at the bottom right, its length in centimetres above it.
void drawScaleBar(Canvas& canvas, const gaze::WorkspaceMapping& mapping, int width, int height) {
    const double right = width - 16.0;
    const double left = right - mapping.scaleBarPx;
    const double y = height - 16.0;
    QPainterPath bar;
    bar.moveTo(left, y - 4.0);
    bar.lineTo(left, y);
    bar.lineTo(right, y);
    bar.lineTo(right, y - 4.0);
    canvas.SetPenWidth(2);
    canvas.SetPenColor(NamedColor::Black);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.DrawPath(bar);
    canvas.SetPenWidth(1);
    const QString text = ScaleBarText(mapping.scaleBarCm);
    const QSize extent = canvas.TextExtent(text);
    canvas.TextOut(static_cast<int>(std::lround((left + right) / 2.0)) - extent.width() / 2,
                   static_cast<int>(std::lround(y)) - 6 - extent.height(), text);
    canvas.SetBrushStyle(BrushStyle::Solid);
}

} // namespace

QPainterPath FreeGazeDisc(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

double FittingFreeGazeRange(double distanceMm) {
    for (const double range : kRangeSteps) {
        if (distanceMm * 1.25 <= range) {
            return range;
        }
    }
    return kFarthestRangeMm;
}

double FreeGazeRangeDraggedTo(double startRangeMm, QPoint pointer) {
    const double beyond = kMargin - pointer.y();
    if (!(beyond > 0.0)) {
        return startRangeMm;
    }
    const double wanted =
        startRangeMm * std::exp2(std::ceil(beyond / static_cast<double>(kRangeDoublingPixels)));
    for (const double range : kRangeSteps) {
        if (range >= wanted) {
            return range;
        }
    }
    return std::max(startRangeMm, kFarthestRangeMm);
}

double FixationGrabRadius(double scale) {
    return kFixationGrabRadius / std::max(1.0, scale);
}

double FittingFreeGazeField(double directionDegrees) {
    // Straight ahead F leaves the eyes as large as before F could turn this far; wider
    // steps cost scale only where the workspace is too narrow for the fan.
    for (const double field : {20.0, 40.0, 60.0}) {
        if (std::abs(directionDegrees) <= field) {
            return field;
        }
    }
    return kWidestFixationDegrees;
}

void FreeGaze::setEyeSeparation(double mm) {
    eyeSeparationMm_ = mm;
    forgetLayout();
}

void FreeGaze::setFixation(QPointF mm) {
    fixationMm_ = mm;
    forgetLayout();
}

void FreeGaze::fitRangeTo(QPointF mm) {
    if (!std::isfinite(mm.x()) || !std::isfinite(mm.y())) {
        return;
    }
    setRange(FittingFreeGazeRange(
                 std::clamp(std::hypot(mm.x(), mm.y()), kNearestFixationMm, kFarthestFixationMm)),
             FittingFreeGazeField(std::clamp(degreesOf(std::atan2(mm.x(), mm.y())),
                                             -kWidestFixationDegrees, kWidestFixationDegrees)));
}

void FreeGaze::setRange(double rangeMm, double fieldDegrees) {
    rangeMm_ = rangeMm;
    fieldDegrees_ = fieldDegrees;
    forgetLayout();
}

const std::optional<FreeGazeLayout>& FreeGaze::layoutFor(QSize size, bool fusionStrip) const {
    if (!layout_ || layout_->size != size || layout_->fusionStrip != fusionStrip) {
        layout_ = KeptLayout{size, fusionStrip, layOut(*this, size, fusionStrip)};
    }
    return layout_->layout;
}

std::optional<FreeGazeLayout> FreeGazeLayoutOf(const Scene& scene) {
    return scene.freeGaze().layoutFor(QSize(scene.width(), scene.height()),
                                      scene.state == State::FusionReady);
}

QPointF PlaceableFixation(const Scene& scene, QPointF mm) {
    if (!std::isfinite(mm.x()) || !std::isfinite(mm.y())) {
        return scene.freeGaze().fixationMm();
    }
    const double widest = kWidestFixationDegrees * std::numbers::pi / 180.0;
    const auto withinLimits = [widest](QPointF point) {
        const double direction = std::clamp(std::atan2(point.x(), point.y()), -widest, widest);
        const double distance =
            std::clamp(std::hypot(point.x(), point.y()), kNearestFixationMm, kFarthestFixationMm);
        return QPointF(distance * std::sin(direction), distance * std::cos(direction));
    };
    // The distance first, so that a step far beyond the limit keeps F's direction; then the
    // workspace's edges, which the pointer may have crossed.
    mm = withinLimits(mm);
    if (const auto mapping = mappingOf(scene.freeGaze(), QSize(scene.width(), scene.height()),
                                       scene.state == State::FusionReady)) {
        const QPointF px = mapping->toScreen(mm);
        mm = mapping->toModel(
            QPointF(std::clamp(px.x(), kMargin, std::max(kMargin, scene.width() - kMargin)),
                    std::clamp(px.y(), kMargin, std::max(kMargin, scene.height() - kMargin))));
    }
    return withinLimits(mm);
}

int FreeGazeMarkOffset(double eccentricity) {
    return RoundNearest(eccentricity * kMarkPixelsPerRadian);
}

FreeGazeProjection FreeGazeProjectionOf(const FreeGazeLayout& layout, QPointF at) {
    const QPointF p = layout.mapping.toModel(at);
    FreeGazeProjection projection;
    projection.left = gaze::retinalImage(layout.fixation, gaze::Eye::Left, p);
    projection.right = gaze::retinalImage(layout.fixation, gaze::Eye::Right, p);
    if (projection.left) {
        projection.leftImagePx = layout.mapping.toScreen(projection.left->point);
    }
    if (projection.right) {
        projection.rightImagePx = layout.mapping.toScreen(projection.right->point);
    }
    return projection;
}

bool FreeGazeSeesBoth(const Scene& scene, TPointX objectPoint) {
    const auto layout = FreeGazeLayoutOf(scene);
    return layout &&
           FreeGazeProjectionOf(*layout, QPointF(objectPoint.x, objectPoint.y)).complete();
}

std::optional<gaze::FusionVerdict> FreeGazeFusionAt(const Scene& scene, QPointF at) {
    const auto layout = FreeGazeLayoutOf(scene);
    if (!layout) {
        return std::nullopt;
    }
    return gaze::fusionAt(layout->fixation, layout->mapping.toModel(at),
                          scene.freeGaze().heringHillebrand(), scene.freeGaze().fusionTarget());
}

void DrawFreeGazeEyes(Scene& scene) {
    scene.DirtyRect = TRect{};
    const auto layout = FreeGazeLayoutOf(scene);
    if (!layout) {
        return;
    }
    const gaze::WorkspaceMapping& mapping = layout->mapping;
    const gaze::Fixation& fixation = layout->fixation;
    const auto place = [&](TPointX& point, QPointF mm) {
        const QPointF px = rounded(mapping.toScreen(mm));
        MovePoint(point, static_cast<int>(px.x()), static_cast<int>(px.y()));
    };
    place(scene.LeftLens, fixation.left.nodal);
    place(scene.RightLens, fixation.right.nodal);
    place(scene.LeftFovea, fixation.left.fovea);
    place(scene.RightFovea, fixation.right.fovea);
    scene.LeftProjectionLine = layout->leftLine;
    scene.RightProjectionLine = layout->rightLine;
    scene.LeftEyeLength = gaze::kRetinaBehindNodal * mapping.pixelsPerMm;
    scene.RightEyeLength = scene.LeftEyeLength;

    Canvas& canvas = scene.canvas();
    const QRgb brush = canvas.brushColor();
    drawEye(canvas, mapping, fixation.left);
    drawEye(canvas, mapping, fixation.right);
    drawEyeInset(canvas, *layout, QSize(scene.width(), scene.height()),
                 scene.state == State::FusionReady);
    drawFixationHandle(canvas, layout->fixationPx);
    drawScaleBar(canvas, mapping, scene.width(), scene.height());
    canvas.SetPenColor(NamedColor::Black);
    canvas.SetPenWidth(1);
    canvas.SetBrushStyle(BrushStyle::Solid);
    canvas.SetBrushColor(brush);
}

void DrawFreeGazeObject(Scene& scene, TPointX objectPoint) {
    objectPoint.Draw(scene.canvas());
    DrawFreeGazeLinesOfSight(scene, objectPoint);
}

void DrawFreeGazeLinesOfSight(Scene& scene, TPointX objectPoint) {
    Canvas& canvas = scene.canvas();
    const auto layout = FreeGazeLayoutOf(scene);
    if (!layout) {
        return;
    }
    const QPointF p(objectPoint.x, objectPoint.y);
    const FreeGazeProjection projection = FreeGazeProjectionOf(*layout, p);
    // Each image lies on the line from P through its nodal point, so one path from the
    // left image over P to the right one passes both nodal points.
    QPainterPath lines;
    lines.moveTo(projection.left ? projection.leftImagePx : p);
    lines.lineTo(p);
    if (projection.right) {
        lines.lineTo(projection.rightImagePx);
    }
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.DrawPath(lines);
    canvas.SetBrushStyle(BrushStyle::Solid);
    for (const auto& [image, px] :
         {std::pair{projection.left.has_value(), projection.leftImagePx},
          std::pair{projection.right.has_value(), projection.rightImagePx}}) {
        if (image) {
            canvas.DrawPath(FreeGazeDisc(px, 1.5), false);
        }
    }
}

QString ScaleBarText(double centimetres) {
    return QCoreApplication::translate("FreeGaze", "%1 cm").arg(std::lround(centimetres));
}
