#include "scene/picture_eyes/draw_commands.h"

#include "scene/eye_model.h"

#include "scene/picture_eyes/fixation_scan.h"
#include "scene/picture_eyes/overlay.h"
#include "scene/picture_eyes/retinal_projection.h"
#include "scene/scene.h"

#include <cstdlib>

namespace {

// Both marks agree within this many pixels (4.8 degrees) inside Panum's area.
constexpr int kPanumTolerance = 8;

// The radius of the circle through F and both lenses; its centre lies straight below F
// because the eye picture is centred.
std::optional<int> horopterRadius(const Scene& scene, TPointX f) {
    const int radius = Circumradius(scene.LeftLens, f, scene.RightLens);
    if (radius == kNoCircumradius) {
        return std::nullopt; // F level with both lenses: no circle
    }
    return radius;
}

} // namespace

void DrawPictureTheoreticalHoropter(Scene& scene) {
    const auto f = FindFixationPoint(scene);
    if (!f) {
        return;
    }
    const auto r = horopterRadius(scene, *f);
    if (!r) {
        return;
    }
    CompositeFigure(scene, [&](Canvas& canvas) {
        canvas.SetPenWidth(2);
        canvas.Ellipse(f->x - *r, f->y, f->x + *r, f->y + 2 * *r);
    });
}

void DrawPictureEmpiricalHoropter(Scene& scene) {
    const auto f = FindFixationPoint(scene);
    if (!f) {
        return;
    }
    const int r = Circumradius(*f, scene.LeftLens, scene.RightLens);
    if (r == kNoCircumradius) {
        return;
    }
    const int h = r / 2;
    CompositeFigure(scene, [&](Canvas& canvas) {
        canvas.SetPenStyle(PenStyle::DashDot);
        // From the rightmost point counter-clockwise over F to the leftmost.
        canvas.Arc(f->x - r - h, f->y, f->x + r + h, f->y + 2 * r, f->x + r + h, f->y + r,
                   f->x - r - h, f->y + r);
    });
}

void DrawPictureFixationPoint(Scene& scene) {
    const auto found = ScanForFixationPoint(scene);
    if (!found) {
        return;
    }
    const auto f = std::optional(found->point);
    // The scan's last projection was F's own, so the images lie beyond the lenses on the
    // lines from F.
    const TPointX left = found->leftImage;
    const TPointX right = found->rightImage;
    CompositeFigure(scene, [&](Canvas& canvas) {
        canvas.SetBrushColor(NamedColor::Green);
        canvas.SetPenColor(NamedColor::Green);
        canvas.MoveTo(f->x, f->y);
        canvas.LineTo(left.x, left.y);
        canvas.MoveTo(f->x, f->y);
        canvas.LineTo(right.x, right.y);
        canvas.Ellipse(f->x - 3, f->y - 3, f->x + 3, f->y + 3);
    });
}

std::optional<PanumArea> FindPanumArea(const Scene& scene) {
    const int x0 = scene.width() / 2;
    TPointX p;
    MovePoint(p, x0, -scene.rowsAboveTop());
    ObjectImages marks;
    const auto markDistance = [&marks] { return std::abs(marks.marksApart()); };
    // The far limit: the first row inside the band; then the first row past its near limit.
    do {
        ++p.y;
        marks = ImagesOf(scene, p, marks);
    } while (markDistance() > kPanumTolerance && p.y < scene.height());
    if (p.y >= scene.height()) {
        return std::nullopt;
    }
    const TPointX farEdge = p;
    do {
        ++p.y;
        marks = ImagesOf(scene, p, marks);
    } while (markDistance() < kPanumTolerance + 1 && p.y < scene.height());
    if (p.y >= scene.height()) {
        return std::nullopt;
    }
    const TPointX nearEdge = p;

    const int middleRow = farEdge.y + (nearEdge.y - farEdge.y) / 2;
    const int radius = Circumradius(TPointX(x0, middleRow), scene.LeftLens, scene.RightLens);
    if (radius == kNoCircumradius) {
        return std::nullopt;
    }
    PanumArea area;
    area.centreX = x0;
    area.farRow = farEdge.y;
    area.nearRow = nearEdge.y;
    area.far = radius + (middleRow - farEdge.y);
    area.near = radius - (nearEdge.y - middleRow);
    area.cutRow = farEdge.y + area.far + area.far / 4;
    return area;
}

void DrawPicturePanumArea(Scene& scene) {
    const auto area = FindPanumArea(scene);
    if (!area) {
        return;
    }
    const int width = scene.width();
    const int height = scene.height();
    const PanumArea band = *area;
    CompositeFigure(scene, [&](Canvas& canvas) {
        const int x0 = band.centreX;
        canvas.SetBrushColor(NamedColor::Silver);
        canvas.Ellipse(x0 - band.far, band.farRow, x0 + band.far, band.farRow + 2 * band.far);
        // A near limit below the centre leaves no inner circle; the ring is then the disc.
        if (band.near > 0) {
            canvas.SetBrushColor(NamedColor::White);
            canvas.Ellipse(x0 - band.near, band.nearRow, x0 + band.near,
                           band.nearRow + 2 * band.near);
        }
        canvas.SetBrushColor(NamedColor::White);
        canvas.FillRect(0, band.cutRow, width, height);
    });
}

namespace {

// A figure drawn with the scene's eye model; nothing without a mode.
void drawWithEyes(Scene& scene, void (EyeModel::*figure)(Scene&) const) {
    if (scene.state == State::NoMode) {
        return;
    }
    (EyeModelOf(scene).*figure)(scene);
}

} // namespace

void DrawTheoreticalHoropter(Scene& scene) {
    drawWithEyes(scene, &EyeModel::drawTheoreticalHoropter);
}

void DrawEmpiricalHoropter(Scene& scene) {
    drawWithEyes(scene, &EyeModel::drawEmpiricalHoropter);
}

void DrawFixationPoint(Scene& scene) {
    drawWithEyes(scene, &EyeModel::drawFixationPoint);
}

void DrawPanumArea(Scene& scene) {
    drawWithEyes(scene, &EyeModel::drawPanumArea);
}
