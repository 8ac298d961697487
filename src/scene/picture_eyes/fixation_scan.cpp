/*
 * Walks down the centre column to the first row where both marks coincide, passing each row's
 * images on to the next projection and leaving the scene unchanged.
 */
#include "scene/picture_eyes/fixation_scan.h"

#include "scene/picture_eyes/retinal_projection.h"
#include "scene/scene.h"

std::optional<FixationOnScreen> ScanForFixationPoint(const Scene& scene) {
    TPointX f;
    // Zoomed in, the scan starts where it would at 100 %, above the top edge.
    MovePoint(f, scene.width() / 2, -scene.rowsAboveTop());
    ObjectImages marks;
    do {
        ++f.y;
        marks = ImagesOf(scene, f, marks);
    } while (marks.marksApart() != 0 && f.y < scene.height());
    // With a height of 600, row 599 is the last that can count.
    if (f.y < scene.height()) {
        return FixationOnScreen{f, marks.leftImage, marks.rightImage};
    }
    return std::nullopt;
}

std::optional<TPointX> FindFixationPoint(const Scene& scene) {
    const std::optional<FixationOnScreen> found = ScanForFixationPoint(scene);
    return found ? std::optional(found->point) : std::nullopt;
}
