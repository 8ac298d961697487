#include "scene/eye_model.h"

#include "scene/scene.h"
#include "scene/turning_eyes/free_gaze.h"
#include "scene/turning_eyes/free_gaze_figures.h"
#include "scene/turning_eyes/gaze_measurements.h"
#include "scene/turning_eyes/second_object.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

// The eyes are small: an image dot the size of the standard one would hide them.
constexpr int kTurningImageRadius = 2;

// The model's images of an object point at a workspace position, with their marks in the
// standard marks' columns on the layout's projection lines. Both marks are on the right
// eye's scale: the left eye's stands where its image's corresponding point under the
// deviation `h` lies, so that the marks meet where the measured horopter runs.
RetinalProjection projectionWith(const FreeGazeLayout& layout, double h, TPointX objectPoint) {
    const FreeGazeProjection seen =
        FreeGazeProjectionOf(layout, QPointF(objectPoint.x, objectPoint.y));
    const auto eye = [](const std::optional<gaze::RetinalImage>& image, double markEccentricity,
                        QPointF imagePx, TPointX line) -> std::optional<EyeProjection> {
        if (!image) {
            return std::nullopt;
        }
        return EyeProjection{static_cast<int>(std::lround(imagePx.x())),
                             static_cast<int>(std::lround(imagePx.y())),
                             line.x - FreeGazeMarkOffset(markEccentricity)};
    };
    const double leftMark =
        seen.left ? gaze::correspondingEccentricity(seen.left->eccentricity, h) : 0.0;
    const double rightMark = seen.right ? seen.right->eccentricity : 0.0;
    return {eye(seen.left, leftMark, seen.leftImagePx, layout.leftLine),
            eye(seen.right, rightMark, seen.rightImagePx, layout.rightLine)};
}

// The free gaze: reduced eyes in millimetres, turned towards F.
class TurningEyeModel final : public EyeModel {
public:
    void layOutEyes(Scene& scene) const override { DrawFreeGazeEyes(scene); }
    [[nodiscard]] RetinalProjection project(const Scene& scene,
                                            TPointX objectPoint) const override {
        const auto layout = FreeGazeLayoutOf(scene);
        return layout ? projectionWith(*layout, scene.freeGaze().heringHillebrand(), objectPoint)
                      : RetinalProjection{};
    }
    [[nodiscard]] ObjectImages imagesOf(const Scene& scene, TPointX objectPoint,
                                        const ObjectImages& before) const override {
        const auto layout = FreeGazeLayoutOf(scene);
        if (!layout) {
            return before;
        }
        return before.taking(
            projectionWith(*layout, scene.freeGaze().heringHillebrand(), objectPoint),
            layout->leftLine.y, layout->rightLine.y, kTurningImageRadius);
    }
    // Against the measured horopter, exactly, within FreeGazeDisparityAt's tolerance; by the
    // marks where an eye has no image.
    [[nodiscard]] HoropterReading horopterReading(const Scene& scene, TPointX objectPoint,
                                                  const ObjectImages& images) const override {
        const auto disparity = FreeGazeDisparityAt(scene, objectPoint);
        if (!disparity) {
            return PictureEyes().horopterReading(scene, objectPoint, images);
        }
        return {disparity->onHoropter(), disparity->disparity > 0.0,
                disparity->disparity * kArcminutesPerRadian};
    }
    // The band of half a minute of arc is a pixel or less across: a drag that steps over it
    // crosses where the disparity changes sign, found along the step by halving.
    [[nodiscard]] std::optional<TPointX> horopterCrossing(const Scene& scene, TPointX from,
                                                          TPointX to) const override {
        const auto before = FreeGazeDisparityAt(scene, from);
        const auto after = FreeGazeDisparityAt(scene, to);
        if (!before || !after || before->onHoropter() || after->onHoropter() ||
            (before->disparity > 0.0) == (after->disparity > 0.0)) {
            return std::nullopt;
        }
        const auto layout = FreeGazeLayoutOf(scene);
        const double h = scene.freeGaze().heringHillebrand();
        const QPointF a(from.x, from.y);
        const QPointF b(to.x, to.y);
        double low = 0.0;
        double high = 1.0;
        for (int round = 0; round < 24; ++round) {
            const double middle = (low + high) / 2.0;
            const auto d = gaze::relativeDisparity(
                layout->fixation, layout->mapping.toModel(a + (b - a) * middle), h);
            if (!d) {
                return std::nullopt;
            }
            ((*d > 0.0) == (before->disparity > 0.0) ? low : high) = middle;
        }
        const QPointF crossing = a + (b - a) * ((low + high) / 2.0);
        return TPointX(static_cast<int>(std::lround(crossing.x())),
                       static_cast<int>(std::lround(crossing.y())));
    }
    // Drawn from the model's own positions, finer than the images' whole pixels.
    void drawObject(Scene& scene, TPointX objectPoint,
                    const ObjectImages& /*images*/) const override {
        DrawFreeGazeObject(scene, objectPoint);
    }
    void drawTheoreticalHoropter(Scene& scene) const override {
        DrawFreeGazeTheoreticalHoropter(scene);
    }
    void drawEmpiricalHoropter(Scene& scene) const override {
        DrawFreeGazeEmpiricalHoropter(scene);
    }
    void drawFixationPoint(Scene& scene) const override { DrawFreeGazeFixationPoint(scene); }
    void drawPanumArea(Scene& scene) const override { DrawFreeGazePanumArea(scene); }

    // Where the lecturer placed it, to the nearest pixel.
    [[nodiscard]] std::optional<TPointX> fixationPoint(const Scene& scene) const override {
        const auto layout = FreeGazeLayoutOf(scene);
        if (!layout) {
            return std::nullopt;
        }
        return TPointX(static_cast<int>(std::lround(layout->fixationPx.x())),
                       static_cast<int>(std::lround(layout->fixationPx.y())));
    }
    // The model's own F, and F's values while there is no object point.
    [[nodiscard]] std::optional<Measurements> measure(const Scene& scene,
                                                      std::optional<TPointX> objectPoint,
                                                      std::optional<TPointX> /*fixationPoint*/,
                                                      const PhysicalScale& /*scale*/,
                                                      bool withFusion) const override {
        return MeasureFreeGaze(scene, objectPoint, withFusion);
    }
    // The model's own millimetres: the scale's eye separation does not enter.
    [[nodiscard]] std::optional<QPointF>
    placeInCentimetres(const Scene& scene, TPointX at,
                       const PhysicalScale& /*scale*/) const override {
        const auto layout = FreeGazeLayoutOf(scene);
        if (!layout) {
            return std::nullopt;
        }
        return layout->mapping.toModel(QPointF(at.x, at.y)) / 10.0;
    }

    // The eyes are laid out for the mode they are drawn in (the fusion mode leaves a strip
    // for its pictures); laying them out reads no file, so no error can leave the state
    // changed without the drawing.
    void beginMode(Scene& scene, State mode) const override { scene.state = mode; }
    void drawBeneathFigures(Scene& scene, State mode) const override {
        if (mode != State::HoropterReady) {
            return;
        }
        if (scene.freeGaze().equalDisparityCurves()) {
            DrawFreeGazeEqualDisparityCurves(scene);
        }
        DrawSecondObject(scene);
    }

    // Single means inside Panum's band around the measured horopter.
    [[nodiscard]] FusionView fusionView(const Scene& scene, TPointX objectPoint,
                                        const ObjectImages& /*images*/) const override {
        FusionView view;
        const auto fusion = FreeGazeFusionAt(scene, QPointF(objectPoint.x, objectPoint.y));
        if (!fusion || fusion->single) {
            return view;
        }
        // Just outside the band the two images lie a fraction of a mark column apart, too
        // close to tell apart: they stand at least kFreeGazeHalfPictureGap apart, about the
        // direction both eyes together see the object in, the left eye's on the right for
        // a crossed disparity.
        view.single = false;
        const double centre = (scene.LeftProjectionLine.x + scene.RightProjectionLine.x) / 2.0 +
                              fusion->eccentricity * kMarkPixelsPerRadian;
        const double apart = std::max(std::abs(fusion->disparity) * kMarkPixelsPerRadian,
                                      static_cast<double>(kFreeGazeHalfPictureGap));
        const double leftOffset = fusion->disparity > 0.0 ? apart / 2.0 : -apart / 2.0;
        view.leftSeen = static_cast<int>(std::lround(centre + leftOffset));
        view.rightSeen = static_cast<int>(std::lround(centre - leftOffset));
        return view;
    }
    [[nodiscard]] bool seesWithBothEyes(const Scene& scene, TPointX objectPoint) const override {
        return FreeGazeSeesBoth(scene, objectPoint);
    }
    [[nodiscard]] std::optional<QString> objectRefusal(const Scene& scene,
                                                       QPoint at) const override {
        const auto layout = FreeGazeLayoutOf(scene);
        if (!layout) {
            return std::nullopt;
        }
        // The line through both centres of rotation: nothing behind it is in front of the
        // eyes.
        if (layout->mapping.toModel(QPointF(at)).y() <= 0.0) {
            return QCoreApplication::translate(
                "Interaction", "Dort stünde das Objekt hinter den Augen: kein Objekt gesetzt.");
        }
        if (!FreeGazeSeesBoth(scene, TPointX(at.x(), at.y()))) {
            return QCoreApplication::translate(
                "Interaction", "Dort sehen nicht beide Augen das Objekt: kein Objekt gesetzt.");
        }
        return std::nullopt;
    }
    // Far objects stand near the top edge: the picture moves down and aside as far as it
    // must to be seen whole, and still holds the object point.
    [[nodiscard]] QPoint objectPicturePlace(const Scene& scene, QPoint place,
                                            QSize size) const override {
        return {std::clamp(place.x(), 0, std::max(0, scene.width() - size.width())),
                std::clamp(place.y(), 0, std::max(0, scene.height() - size.height()))};
    }
    void drawLinesOfSight(Scene& scene, TPointX objectPoint,
                          const ObjectImages& /*images*/) const override {
        DrawFreeGazeLinesOfSight(scene, objectPoint);
    }

    [[nodiscard]] bool drawsEyeSeparation() const override { return true; }
    [[nodiscard]] bool fixationMovable() const override { return true; }
    [[nodiscard]] bool measuresHoropterWithDeviation() const override { return true; }
    [[nodiscard]] std::optional<QPointF> fixationToTake(const Scene& scene) const override {
        const auto layout = FreeGazeLayoutOf(scene);
        return layout ? std::optional(layout->fixationPx) : std::nullopt;
    }
    [[nodiscard]] std::optional<gaze::WorkspaceMapping>
    workspaceMapping(const Scene& scene) const override {
        const auto layout = FreeGazeLayoutOf(scene);
        return layout ? std::optional(layout->mapping) : std::nullopt;
    }
};

} // namespace

const EyeModel& TurningEyes() {
    static const TurningEyeModel model;
    return model;
}
