/*
 * Turns the free gaze's current fixation into the figures of horopter theory. Points in model
 * millimetres come from the scene's layout or the gaze model, pass through the layout's mapping to
 * workspace pixels and become painter paths. With no layout, nothing is drawn. A shared helper
 * paints a figure on Background and again on the workspace, so Background has to exist first. The
 * curves of equal disparity go straight to the workspace instead, so they do not outlast an erase
 * that restores from Background.
 */
#include "scene/turning_eyes/free_gaze_figures.h"

#include "scene/picture_eyes/retinal_projection.h"
#include "scene/scene.h"
#include "scene/turning_eyes/free_gaze.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The measured horopter reaches this far to either side of the left eye's visual axis;
// Panum's band only as far as the fusion limits were measured, some 20 degrees out.
constexpr double kFigureEccentricity = 60.0 * std::numbers::pi / 180.0;
// 240 intervals over the 120 degrees from side to side average half a degree each; the band's 80
// intervals over 40 degrees keep the same density.
constexpr int kFigureSamples = 241;
constexpr double kBandEccentricity = 20.0 * std::numbers::pi / 180.0;
constexpr int kBandSamples = 81;

// The polyline through the model's points, on the workspace.
QPainterPath pathThrough(const gaze::WorkspaceMapping& mapping, const std::vector<QPointF>& mm) {
    // Reads the first point unconditionally, so the list must not be empty; the callers turn away
    // curves of fewer than two points beforehand.
    QPainterPath path(mapping.toScreen(mm.front()));
    for (std::size_t i = 1; i < mm.size(); ++i) {
        path.lineTo(mapping.toScreen(mm[i]));
    }
    return path;
}

QPainterPath circlePath(const gaze::WorkspaceMapping& mapping, const gaze::Circle& circle) {
    QPainterPath path;
    // The mapping has one scale for both axes, so a circle stays a circle: a radius of 200 mm at
    // 0.5 pixels per mm becomes 100 pixels.
    const double r = circle.radius * mapping.pixelsPerMm;
    path.addEllipse(mapping.toScreen(circle.centre), r, r);
    return path;
}

// Draws into Background by AND, and the same on the workspace: drawn twice, a thin figure
// costs far less than copying its whole box out of Background.
template <class Figure> void layIntoBackground(Scene& scene, Figure figure) {
    // Without a Background the figure is left out on the workspace too, so the two never disagree.
    if (scene.background().isNull()) {
        return;
    }
    Canvas& background = scene.backgroundCanvas();
    Canvas& workspace = scene.canvas();
    // The workspace's pen and brush belong to the caller and are put back at the end; Background
    // instead ends with fixed settings.
    const QRgb pen = workspace.penColor();
    const int width = workspace.penWidth();
    const PenStyle style = workspace.penStyle();
    const QRgb brush = workspace.brushColor();
    const BrushStyle fill = workspace.brushStyle();
    // The figure can run twice, so it must do nothing but draw. It runs before this function
    // returns, which is why the callers' lambdas may capture locals by reference.
    for (Canvas* canvas : {&background, &workspace}) {
        if (canvas == &background && scene.backgroundHeldBack()) {
            continue;
        }
        // Set afresh for each canvas, so a figure states only what differs from a thin solid black
        // outline, and what it changed on one canvas does not matter on the other.
        canvas->SetPenWidth(1);
        canvas->SetPenStyle(PenStyle::Solid);
        canvas->SetPenColor(NamedColor::Black);
        canvas->SetBrushStyle(BrushStyle::Clear);
        figure(*canvas);
    }
    background.takeDamage();
    background.SetPenWidth(1);
    background.SetPenStyle(PenStyle::Solid);
    background.SetPenColor(NamedColor::Black);
    background.SetBrushStyle(BrushStyle::Solid);
    workspace.SetPenColor(pen);
    workspace.SetPenWidth(width);
    workspace.SetPenStyle(style);
    workspace.SetBrushColor(brush);
    workspace.SetBrushStyle(fill);
}

} // namespace

void DrawFreeGazeTheoreticalHoropter(Scene& scene) {
    const auto layout = FreeGazeLayoutOf(scene);
    if (!layout) {
        return;
    }
    const auto circle = gaze::viethMuellerCircle(layout->fixation);
    if (!circle) {
        return;
    }
    layIntoBackground(scene, [&](Canvas& canvas) {
        canvas.SetPenWidth(2);
        canvas.DrawPath(circlePath(layout->mapping, *circle), true, CopyMode::And);
    });
}

void DrawFreeGazeEmpiricalHoropter(Scene& scene) {
    const auto layout = FreeGazeLayoutOf(scene);
    if (!layout) {
        return;
    }
    const std::vector<QPointF> curve = gaze::empiricalHoropter(
        layout->fixation, scene.freeGaze().heringHillebrand(), kFigureEccentricity, kFigureSamples);
    if (curve.size() < 2) {
        return;
    }
    const QPainterPath path = pathThrough(layout->mapping, curve);
    layIntoBackground(scene, [&](Canvas& canvas) {
        canvas.SetPenStyle(PenStyle::DashDot);
        canvas.DrawPath(path, true, CopyMode::And);
    });
}

void DrawFreeGazeFixationPoint(Scene& scene) {
    const auto layout = FreeGazeLayoutOf(scene);
    if (!layout) {
        return;
    }
    const gaze::WorkspaceMapping& mapping = layout->mapping;
    QPainterPath axes;
    // Each axis begins with its own move to F, so the two stay separate strokes within one path.
    for (const gaze::EyePose* eye : {&layout->fixation.left, &layout->fixation.right}) {
        axes.moveTo(layout->fixationPx);
        axes.lineTo(mapping.toScreen(eye->fovea));
    }
    QPainterPath dot;
    // The radius is in logical pixels, not millimetres, so the dot stays 6 pixels wide at every
    // workspace scale.
    dot.addEllipse(layout->fixationPx, 3.0, 3.0);
    layIntoBackground(scene, [&](Canvas& canvas) {
        canvas.SetPenColor(NamedColor::Green);
        canvas.DrawPath(axes, true, CopyMode::And);
        // The brush is switched on only after the axes are drawn, since the helper hands over a
        // clear one.
        canvas.SetBrushStyle(BrushStyle::Solid);
        canvas.SetBrushColor(NamedColor::Green);
        canvas.DrawPath(dot, false, CopyMode::And);
    });
}

void DrawFreeGazeEqualDisparityCurves(Scene& scene) {
    const auto layout = FreeGazeLayoutOf(scene);
    if (!layout) {
        return;
    }
    constexpr double kReach = 30.0 * std::numbers::pi / 180.0;
    constexpr double kArcminute = std::numbers::pi / (180.0 * 60.0);
    Canvas& canvas = scene.canvas();
    canvas.SetPenWidth(1);
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetBrushStyle(BrushStyle::Clear);
    for (const int minutes : kEqualDisparityArcminutes) {
        for (const int sign : {1, -1}) {
            const double disparity = sign * minutes * kArcminute;
            // The disparity asked for is the same at every eccentricity, so the function ignores
            // its argument. For 30 minutes it is 30 * pi / 10800, about 0.0087 radians, negated
            // for the uncrossed curve.
            const std::vector<QPointF> curve = gaze::equalDisparityCurve(
                layout->fixation, scene.freeGaze().heringHillebrand(),
                [disparity](double) { return disparity; }, kReach, 61);
            // Only this curve and its label are dropped; the other angles and signs are still
            // tried.
            if (curve.size() < 2) {
                continue;
            }
            const QRgb colour = sign > 0 ? NamedColor::Lime : NamedColor::Aqua;
            canvas.SetPenColor(colour);
            canvas.DrawPath(pathThrough(layout->mapping, curve));
            // The label beyond the curve's right end.
            const QPointF end = layout->mapping.toScreen(curve.back());
            canvas.SetFontColor(sign > 0 ? NamedColor::Green : NamedColor::Blue);
            canvas.TextOut(static_cast<int>(std::lround(end.x())) + 3,
                           static_cast<int>(std::lround(end.y())) - 6,
                           QString::number(minutes) + QStringLiteral("′"));
        }
    }
    canvas.SetFontColor(NamedColor::Black);
    canvas.SetPenColor(NamedColor::Black);
    canvas.SetBrushStyle(BrushStyle::Solid);
}

void DrawFreeGazePanumArea(Scene& scene) {
    const auto layout = FreeGazeLayoutOf(scene);
    if (!layout) {
        return;
    }
    const gaze::Fixation& fixation = layout->fixation;
    const gaze::WorkspaceMapping& mapping = layout->mapping;
    const std::vector<gaze::PanumBandSample> band =
        gaze::panumBand(fixation, scene.freeGaze().heringHillebrand(),
                        scene.freeGaze().fusionTarget(), kBandEccentricity, kBandSamples);
    // Where the far edge lies at infinity the band runs on along the left line of sight,
    // out of the workspace.
    const double beyondMm = 4.0 * (scene.width() + scene.height()) / mapping.pixelsPerMm;
    QPolygonF nearEdge;
    QPolygonF farEdge;
    for (const gaze::PanumBandSample& sample : band) {
        // A sample without a near edge adds to neither list, which keeps both edges paired point
        // by point.
        if (!sample.nearEdge) {
            continue;
        }
        nearEdge << mapping.toScreen(*sample.nearEdge);
        // Angles count from straight ahead, hence sine for x and cosine for y: 0 gives (0, 1),
        // ahead, and 90 degrees gives (1, 0), to the side.
        const double direction = fixation.left.gaze + sample.leftEccentricity;
        const QPointF far = sample.farEdge
                                ? *sample.farEdge
                                : fixation.left.nodal +
                                      beyondMm * QPointF(std::sin(direction), std::cos(direction));
        farEdge << mapping.toScreen(far);
    }
    if (nearEdge.size() < 2) {
        return;
    }
    QPolygonF outline = nearEdge;
    // The far edge is walked backwards so that the outline goes out along one edge and returns
    // along the other; in forward order its sides would cross.
    for (auto p = farEdge.crbegin(); p != farEdge.crend(); ++p) {
        outline << *p;
    }
    QPainterPath area;
    area.addPolygon(outline);
    area.closeSubpath();
    QPainterPath workspace;
    // One pixel larger on every side, so the edges made by clipping fall outside the visible
    // workspace.
    workspace.addRect(QRectF(-1.0, -1.0, scene.width() + 2.0, scene.height() + 2.0));
    const QPainterPath shown = area.intersected(workspace);
    layIntoBackground(scene, [&](Canvas& canvas) {
        canvas.SetBrushStyle(BrushStyle::Solid);
        canvas.SetBrushColor(NamedColor::Silver);
        canvas.DrawPath(shown, false, CopyMode::And);
    });
}
