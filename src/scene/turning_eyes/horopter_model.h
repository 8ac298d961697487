#pragma once

// Corresponding points as they are measured rather than as geometry has them, the
// empirical horopter they give, and the band around it within which images still fuse
// (Panum's area). In millimetres and radians, on the eyes of gaze_model.h; nothing here
// draws.
//
// The Hering-Hillebrand deviation H: measured corresponding points do not lie at equal
// eccentricities in the two eyes, the temporal half of each retina being compressed
// against the nasal half (Ogle 1950, Researches in Binocular Vision; Howard & Rogers 2012,
// Perceiving in Depth, vol. 2). Ogle's description: the visual lines through a pair of
// corresponding points make angles with the eyes' base line whose cotangents differ by H.
// Taken as fixed places on the retinas, such points give a horopter that is the
// Vieth-Mueller circle for H = 0 and, for H > 0, flatter than the circle at every
// distance: concave towards the observer when fixating nearer than the abathic distance
// a / H (a the eye separation), a straight frontoparallel line there, convex beyond.
//
// Eccentricities follow gaze_model.h: the signed angle from the visual axis to the line
// of sight, positive to the right in both eyes.

#include "scene/turning_eyes/gaze_model.h"

#include <QPointF>

#include <cstdint>
#include <optional>
#include <vector>

namespace gaze {

// A deviation of the order that Ogle measured (his observers lay between about 0 and
// 0.2): with eyes 63 mm apart the horopter is straight at 63 cm.
inline constexpr double kTypicalHeringHillebrand = 0.1;

// How close to zero a relative disparity counts as none: half a minute of arc (30″), about
// the stereoacuity of an average adult (some 20 to 60″), so that "on the horopter" means
// no disparity a good observer could see.
inline constexpr double kHoropterTolerance = 0.5 / 60.0 * 3.141592653589793 / 180.0;

// The right eye's eccentricity that corresponds to `leftEccentricity` under the deviation
// `h`. The cotangent rule, written for eccentricities: with tan g0 = h / 2 (the eyes'
// turn when fixating straight ahead at the abathic distance),
//     tan(leftEccentricity + g0) - tan(rightEccentricity - g0) = h.
// Zero for zero, and the same rule read from the right eye (mirror symmetric).
[[nodiscard]] double correspondingEccentricity(double leftEccentricity, double h);

// The distance from the midpoint of the eyes' centres of rotation, straight ahead, at
// which the horopter under `h` is a straight frontoparallel line: eyeSeparation / h. None
// for h <= 0, where the horopter curves at every distance.
[[nodiscard]] std::optional<double> abathicDistance(double eyeSeparation, double h);

// P's disparity measured against the corresponding points of `h`: the right eye's
// corresponding eccentricity for P's left image minus the right image's eccentricity.
// Positive crossed (nearer than the horopter), negative uncrossed; for h = 0 the
// disparity of gaze_model.h. None when either eye has no image of P.
[[nodiscard]] std::optional<double> relativeDisparity(const Fixation& fixation, QPointF p,
                                                      double h);

// The points whose relative disparity under `h` is `disparityAt(e)`, e being their
// cyclopean eccentricity (the mean of the two eyes'), for left-eye eccentricities from
// -maxEccentricity to +maxEccentricity in `samples` even steps; left out where the two
// lines of sight do not meet in front of the eyes. For a constant zero it is the
// empirical horopter; constant non-zero values give curves of equal disparity.
template <class DisparityAt>
[[nodiscard]] std::vector<QPointF> equalDisparityCurve(const Fixation& fixation, double h,
                                                       DisparityAt disparityAt,
                                                       double maxEccentricity, int samples);

// The empirical horopter for F and `h`.
[[nodiscard]] std::vector<QPointF> empiricalHoropter(const Fixation& fixation, double h,
                                                     double maxEccentricity, int samples);

// Fine, sharp objects fuse over a smaller disparity than coarse, blurred ones.
enum class FusionTarget : std::uint8_t { Fine, Coarse };

// The largest relative disparity, to either side, at which the two images of an object at
// cyclopean eccentricity `eccentricity` still fuse:
// - fine targets: 10' at the fovea, the limit Schor, Wood & Ogawa (1984, Vision Research
//   24:661-665) found for patterns above about 2.4 cycles/degree, growing by 7 % of the
//   eccentricity (Ogle 1950; Hampton & Kertesz 1983, Perception 12:161-165);
// - coarse targets: a quarter of their period, for a blob of 0.25 cycles/degree 1 degree
//   (Schor, Wood & Ogawa 1984), or the fine limit where that is larger.
[[nodiscard]] double panumHalfWidth(double eccentricity, FusionTarget target);

// The band around the empirical horopter within which images fuse, sampled like
// equalDisparityCurve: at each left-eye eccentricity its near edge (crossed) and its far
// edge (uncrossed), each none where those lines of sight do not meet in front of the eyes
// (the far edge at infinity for a far fixation point).
struct PanumBandSample {
    double leftEccentricity = 0.0;
    std::optional<QPointF> nearEdge;
    std::optional<QPointF> farEdge;
};
[[nodiscard]] std::vector<PanumBandSample> panumBand(const Fixation& fixation, double h,
                                                     FusionTarget target, double maxEccentricity,
                                                     int samples);

// Single or double: whether P lies inside the band, its relative disparity within
// panumHalfWidth of its cyclopean eccentricity; with the numbers the verdict rests on.
struct FusionVerdict {
    bool single = true;
    double limit = 0.0;        // the band's half-width at P
    double disparity = 0.0;    // relativeDisparity
    double eccentricity = 0.0; // cyclopean
};
// None when either eye has no image of P.
[[nodiscard]] std::optional<FusionVerdict> fusionAt(const Fixation& fixation, QPointF p, double h,
                                                    FusionTarget target);
[[nodiscard]] std::optional<bool> fusesSingle(const Fixation& fixation, QPointF p, double h,
                                              FusionTarget target);

// -- implementation of the templates -------------------------------------------------------

namespace detail {
// Where the left line of sight at `leftEccentricity` meets the right one at
// `rightEccentricity`, both in front of the eyes.
[[nodiscard]] std::optional<QPointF> meetingPoint(const Fixation& fixation, double leftEccentricity,
                                                  double rightEccentricity);

// The point on the left line of sight at `left` whose relative disparity is
// `disparityAt(e)` for its own cyclopean eccentricity e.
template <class DisparityAt>
[[nodiscard]] std::optional<QPointF> pointWithDisparity(const Fixation& fixation, double h,
                                                        double left, DisparityAt disparityAt) {
    const double corresponding = correspondingEccentricity(left, h);
    // The disparity may depend on the right eye's eccentricity through the cyclopean one;
    // it changes slowly with it, so a few rounds settle it far below any pixel.
    double right = corresponding - disparityAt(left);
    for (int round = 0; round < 6; ++round) {
        right = corresponding - disparityAt((left + right) / 2.0);
    }
    return meetingPoint(fixation, left, right);
}

// The left-eye eccentricity of sample i of n over -max .. +max.
[[nodiscard]] inline double sampleEccentricity(int i, int n, double maxEccentricity) {
    return -maxEccentricity + 2.0 * maxEccentricity * i / (n - 1);
}
} // namespace detail

template <class DisparityAt>
std::vector<QPointF> equalDisparityCurve(const Fixation& fixation, double h,
                                         DisparityAt disparityAt, double maxEccentricity,
                                         int samples) {
    std::vector<QPointF> points;
    if (samples < 2 || !(maxEccentricity > 0.0)) {
        return points;
    }
    points.reserve(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        const double left = detail::sampleEccentricity(i, samples, maxEccentricity);
        if (const auto p = detail::pointWithDisparity(fixation, h, left, disparityAt)) {
            points.push_back(*p);
        }
    }
    return points;
}

} // namespace gaze
