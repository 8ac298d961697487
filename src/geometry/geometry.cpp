#include "geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

double Distance(TPointX a, TPointX b) {
    // 64-bit sum: two points a screen apart must not overflow into a negative square.
    const std::int64_t dx = std::int64_t{a.x} - b.x;
    const std::int64_t dy = std::int64_t{a.y} - b.y;
    return std::sqrt(static_cast<double>(dx * dx + dy * dy));
}

double AngleAt(TPointX a, TPointX b, TPointX c) {
    const double opposite = Distance(b, c);
    const double sideC = Distance(a, c);
    const double sideB = Distance(a, b);
    if (sideB == 0.0 || sideC == 0.0) {
        return kNoAngle;
    }
    double q = (sideC * sideC + sideB * sideB - opposite * opposite) / (2.0 * sideC * sideB);
    // Rounding pushes q just past +-1 for collinear points; acos would give NaN there.
    q = std::clamp(q, -1.0, 1.0);
    return std::acos(q);
}

std::int32_t RoundNearest(double v) {
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (std::isnan(v)) {
        return 0;
    }
    if (v <= lowest) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (v >= highest) {
        return std::numeric_limits<std::int32_t>::max();
    }
    const double f = std::floor(v);
    const double c = std::ceil(v);
    return static_cast<std::int32_t>(f > v - 0.5 ? f : c);
}

std::int32_t Circumradius(TPointX a, TPointX b, TPointX c) {
    // Exact integer test first: for collinear points the sine below is zero only in theory
    // (sin(acos(-1)) is 1e-16), which would give an absurd radius instead of "none".
    const std::int64_t cross = (std::int64_t{b.x} - a.x) * (std::int64_t{c.y} - a.y) -
                               (std::int64_t{b.y} - a.y) * (std::int64_t{c.x} - a.x);
    if (cross == 0) {
        return kNoCircumradius;
    }
    const double radius = Distance(a, b) / (2.0 * std::sin(AngleAt(c, a, b)));
    if (!std::isfinite(radius) || radius >= std::numeric_limits<std::int32_t>::max()) {
        return kNoCircumradius;
    }
    return RoundNearest(radius);
}

TRect IncludePoint(TRect rect, TPointX p) {
    return TRect{std::min(rect.Left, p.x - p.r), std::min(rect.Top, p.y - p.r),
                 std::max(rect.Right, p.x + p.r), std::max(rect.Bottom, p.y + p.r)};
}

TRect BoundsOf(TPointX p, TPointX q) {
    return TRect{std::min(p.x - p.r, q.x - q.r), std::min(p.y - p.r, q.y - q.r),
                 std::max(p.x + p.r, q.x + q.r), std::max(p.y + p.r, q.y + q.r)};
}

TPointX MovePoint(TPointX& point, std::int32_t x, std::int32_t y) {
    point.x = x;
    point.y = y;
    return point;
}
