/*
 * Replaces geometric correspondence by the measured one and uses it in two directions. For a given
 * point, relativeDisparity and fusionAt take both retinal images and compare the right one with
 * the partner of the left. For the curves and the band it runs backwards: a left eccentricity and
 * a wanted disparity fix the right eccentricity, and meetingPoint intersects the two lines of
 * sight. Both directions must keep the same sign, or drawn band and verdict would disagree.
 */
#include "scene/turning_eyes/horopter_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gaze {

namespace {

constexpr double kArcminute = std::numbers::pi / (180.0 * 60.0);
constexpr double kFineFoveal = 10.0 * kArcminute;
constexpr double kFineGrowth = 0.07;
constexpr double kCoarseLimit = 60.0 * kArcminute;

QPointF direction(double angle) {
    return {std::sin(angle), std::cos(angle)};
}

double cross(QPointF a, QPointF b) {
    return a.x() * b.y() - a.y() * b.x();
}

} // namespace

double correspondingEccentricity(double leftEccentricity, double h) {
    const double g0 = std::atan(h / 2.0);
    return std::atan(std::tan(leftEccentricity + g0) - h) + g0;
}

std::optional<double> abathicDistance(double eyeSeparation, double h) {
    // The negated comparisons turn away NaN as well as zero and negative values, so the division
    // is defined.
    if (!(h > 0.0) || !std::isfinite(h) || !(eyeSeparation > 0.0)) {
        return std::nullopt;
    }
    return eyeSeparation / h;
}

std::optional<double> relativeDisparity(const Fixation& fixation, QPointF p, double h) {
    const std::optional<RetinalImage> left = retinalImage(fixation, Eye::Left, p);
    const std::optional<RetinalImage> right = retinalImage(fixation, Eye::Right, p);
    if (!left || !right) {
        return std::nullopt;
    }
    return correspondingEccentricity(left->eccentricity, h) - right->eccentricity;
}

std::vector<QPointF> empiricalHoropter(const Fixation& fixation, double h, double maxEccentricity,
                                       int samples) {
    return equalDisparityCurve(
        fixation, h, [](double) { return 0.0; }, maxEccentricity, samples);
}

// At 10 degrees (600') the fine limit is 10' + 42' = 52' and the coarse one still 60'; from about
// 11.9 degrees on both are the same.
double panumHalfWidth(double eccentricity, FusionTarget target) {
    const double fine = kFineFoveal + kFineGrowth * std::abs(eccentricity);
    return target == FusionTarget::Fine ? fine : std::max(kCoarseLimit, fine);
}

std::vector<PanumBandSample> panumBand(const Fixation& fixation, double h, FusionTarget target,
                                       double maxEccentricity, int samples) {
    std::vector<PanumBandSample> band;
    // A single sample would make sampleEccentricity divide by zero.
    if (samples < 2 || !(maxEccentricity > 0.0)) {
        return band;
    }
    // Positive disparity is crossed, so adding the limit gives the near edge and its negative the
    // far edge.
    const auto limit = [target](double e) { return panumHalfWidth(e, target); };
    const auto beyond = [target](double e) { return -panumHalfWidth(e, target); };
    band.reserve(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        PanumBandSample sample;
        sample.leftEccentricity = detail::sampleEccentricity(i, samples, maxEccentricity);
        sample.nearEdge = detail::pointWithDisparity(fixation, h, sample.leftEccentricity, limit);
        sample.farEdge = detail::pointWithDisparity(fixation, h, sample.leftEccentricity, beyond);
        // A sample is kept even when an edge is missing, so that index and eccentricity stay in
        // step.
        band.push_back(sample);
    }
    return band;
}

std::optional<FusionVerdict> fusionAt(const Fixation& fixation, QPointF p, double h,
                                      FusionTarget target) {
    const std::optional<RetinalImage> left = retinalImage(fixation, Eye::Left, p);
    const std::optional<RetinalImage> right = retinalImage(fixation, Eye::Right, p);
    if (!left || !right) {
        return std::nullopt;
    }
    FusionVerdict verdict;
    verdict.disparity = correspondingEccentricity(left->eccentricity, h) - right->eccentricity;
    verdict.eccentricity = (left->eccentricity + right->eccentricity) / 2.0;
    // The limit is taken at the mean eccentricity, as pointWithDisparity does for the band's
    // edges.
    verdict.limit = panumHalfWidth(verdict.eccentricity, target);
    verdict.single = std::abs(verdict.disparity) <= verdict.limit;
    return verdict;
}

std::optional<bool> fusesSingle(const Fixation& fixation, QPointF p, double h,
                                FusionTarget target) {
    const std::optional<FusionVerdict> verdict = fusionAt(fixation, p, h, target);
    // An empty result means an eye has no image, not double vision; test the optional before
    // reading its value.
    return verdict ? std::optional(verdict->single) : std::nullopt;
}

namespace detail {

std::optional<QPointF> meetingPoint(const Fixation& fixation, double leftEccentricity,
                                    double rightEccentricity) {
    const QPointF u = direction(fixation.left.gaze + leftEccentricity);
    const QPointF v = direction(fixation.right.gaze + rightEccentricity);
    // This is the sine of the angle between the lines, positive when they converge ahead.
    const double denominator = cross(u, v);
    if (std::abs(denominator) < 1e-12) {
        return std::nullopt; // parallel lines of sight
    }
    // N_L + s u = N_R + t v
    const QPointF between = fixation.right.nodal - fixation.left.nodal;
    const double s = cross(between, v) / denominator;
    const double t = cross(between, u) / denominator;
    // A negative length means that the lines meet behind an eye, as diverging ones do.
    if (!(s > 0.0) || !(t > 0.0)) {
        return std::nullopt;
    }
    const QPointF p = fixation.left.nodal + s * u;
    if (!(p.y() > 0.0) || !std::isfinite(p.x()) || !std::isfinite(p.y())) {
        return std::nullopt;
    }
    return p;
}

} // namespace detail

} // namespace gaze
