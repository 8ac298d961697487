#include "assets.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

// The about window's picture: a small ray-traced scene seen from two eye
// positions, side by side for parallel free viewing (left half for the left
// eye), with a credit line underneath.
//
// Every number here is made with + - * / and std::sqrt only. Those are
// exactly rounded on every IEEE machine, whereas sin, cos, pow and exp may
// differ in the last bit between maths libraries, and after rounding to eight
// bits one such bit can flip a pixel of a file that is compared byte for
// byte. Angles therefore go through the series in turn() below, and powers
// are repeated squaring.

namespace {

// Layout of the 500 x 220 picture: two halves with a divider, and a strip
// for the credit along the bottom. At 2x everything keeps its place in these
// units; the scene is traced at the finer resolution, and the pixel font's
// pixels become blocks.
constexpr int kHalfWidth = 248;
constexpr int kDivider = kAboutPictureWidth - 2 * kHalfWidth;
constexpr int kSceneHeight = 205;
constexpr int kStripTop = kSceneHeight;
static_assert(kDivider > 0 && kStripTop < kAboutPictureHeight);

// 3 x 3 samples per pixel of the written picture, averaged in linear light.
constexpr int kSamples = 3;

// The camera looks straight along +z with y up; the horizon row is chosen by
// shifting the image centre instead of tilting the camera, so verticals stay
// upright and depth is simply z.
constexpr double kFocal = 250.0;      // pixels
constexpr double kHorizonRow = 112.0; // from the top of a half
constexpr double kEyeHeight = 1.6;
constexpr double kEyeSeparation = 0.22;
// Depth that lands on the same pixels in both halves. With the near ground at
// about 4.3 and the horizon at infinity this gives roughly -3 px (crossed)
// to +10 px (uncrossed) between the halves: enough to see, easy to fuse.
constexpr double kScreenDepth = 5.6;

constexpr double kPi = 3.14159265358979323846;

struct Vec {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec operator*(Vec a, double k) {
    return {a.x * k, a.y * k, a.z * k};
}
Vec operator*(Vec a, Vec b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(Vec a) {
    return std::sqrt(dot(a, a));
}
Vec normalized(Vec a) {
    return a * (1.0 / length(a));
}
Vec mix(Vec a, Vec b, double t) {
    return a * (1.0 - t) + b * t;
}
Vec reflect(Vec d, Vec n) {
    return d - n * (2.0 * dot(d, n));
}

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// Colours are given as on screen and lit in linear light; squaring and the
// square root stand in for the display gamma.
Vec linear(int r, int g, int b) {
    const Vec c{r / 255.0, g / 255.0, b / 255.0};
    return c * c;
}

struct CosSin {
    double c;
    double s;
};

// cos and sin of a fraction of a full turn, from their Taylor series on
// [-pi/4, pi/4] and the octant symmetries.
CosSin turn(double fraction) {
    double f = fraction - static_cast<double>(static_cast<long long>(fraction));
    if (f < 0.0)
        f += 1.0;
    const int nearestEighth = static_cast<int>(f * 8.0 + 0.5);
    const double x = (f - nearestEighth / 8.0) * 2.0 * kPi;
    const int octant = nearestEighth % 8;
    const double x2 = x * x;
    double c = 1.0;
    double s = 1.0;
    for (int k = 10; k >= 1; --k) {
        c = 1.0 - c * x2 / ((2.0 * k - 1.0) * (2.0 * k));
        s = 1.0 - s * x2 / ((2.0 * k) * (2.0 * k + 1.0));
    }
    s *= x;
    constexpr double h = 0.70710678118654752440; // cos and sin of an eighth turn
    switch (octant) {
    case 0:
        return {c, s};
    case 1:
        return {h * (c - s), h * (s + c)};
    case 2:
        return {-s, c};
    case 3:
        return {-h * (c + s), h * (c - s)};
    case 4:
        return {-c, -s};
    case 5:
        return {h * (s - c), -h * (c + s)};
    case 6:
        return {s, -c};
    default:
        return {h * (c + s), h * (s - c)};
    }
}

// x to the power 2^n.
double squaredTimes(double x, int n) {
    for (int i = 0; i < n; ++i)
        x *= x;
    return x;
}

struct Material {
    Vec colour;             // linear
    double specular = 0.0;  // strength of the highlight
    int glossSquarings = 5; // highlight exponent 2^n
    double mirror = 0.0;    // share of reflected light
};

enum MaterialId {
    kGround,
    kRing,
    kKnob,
    kSpoke,
    kHub,
    kRed,
    kChrome,
    kYellow,
    kGreen,
    kViolet,
    kTeal
};

const std::array<Material, 11>& materials() {
    static const std::array<Material, 11> table{{
        {linear(255, 255, 255), 0.0, 1, 0.0}, // ground: colour from the checkerboard
        {linear(206, 142, 44), 0.55, 6, 0.12},
        {linear(236, 232, 222), 0.6, 6, 0.05},
        {linear(132, 78, 40), 0.25, 4, 0.0},
        {linear(176, 40, 36), 0.7, 7, 0.1},
        {linear(214, 44, 40), 0.7, 7, 0.12},
        {linear(235, 238, 244), 0.9, 8, 0.72},
        {linear(250, 200, 48), 0.6, 6, 0.08},
        {linear(64, 176, 86), 0.6, 6, 0.08},
        {linear(124, 84, 200), 0.6, 6, 0.08},
        {linear(40, 170, 180), 0.6, 6, 0.08},
    }};
    return table;
}

struct Ray {
    Vec origin;
    Vec dir; // unit length
};

struct Hit {
    double t = 0.0;
    Vec normal;
    int material = kGround;
};

struct Sphere {
    Vec centre;
    double radius;
    int material;
};

struct Capsule {
    Vec a;
    Vec b;
    double radius;
    int material;
};

constexpr double kEpsilon = 1e-6;

bool hitSphere(const Ray& ray, Vec centre, double radius, double tMax, double& t) {
    const Vec oc = ray.origin - centre;
    const double b = dot(oc, ray.dir);
    const double c = dot(oc, oc) - radius * radius;
    const double disc = b * b - c;
    if (disc < 0.0)
        return false;
    const double root = std::sqrt(disc);
    double near = -b - root;
    if (near <= kEpsilon)
        near = -b + root;
    if (near <= kEpsilon || near >= tMax)
        return false;
    t = near;
    return true;
}

// Cylinder of the given radius round the segment a-b, closed by half
// spheres; only the entry point is needed as rays never start inside one.
bool hitCapsule(const Ray& ray, const Capsule& cap, double tMax, double& t) {
    const Vec ab = cap.b - cap.a;
    const Vec ao = ray.origin - cap.a;
    const double abab = dot(ab, ab);
    const double abd = dot(ab, ray.dir);
    const double abao = dot(ab, ao);
    const double dao = dot(ray.dir, ao);
    const double a = abab - abd * abd;
    const double b = abab * dao - abao * abd;
    const double c = abab * dot(ao, ao) - abao * abao - cap.radius * cap.radius * abab;
    const double h = b * b - a * c;
    if (h < 0.0)
        return false;
    if (a > 1e-12) {
        const double tc = (-b - std::sqrt(h)) / a;
        const double along = abao + tc * abd;
        if (along > 0.0 && along < abab) {
            if (tc <= kEpsilon || tc >= tMax)
                return false;
            t = tc;
            return true;
        }
    }
    // The entry lies on an end cap, or the ray runs along the axis.
    bool found = hitSphere(ray, cap.a, cap.radius, tMax, t);
    double tb = 0.0;
    if (hitSphere(ray, cap.b, cap.radius, found ? t : tMax, tb)) {
        t = tb;
        found = true;
    }
    return found;
}

Vec capsuleNormal(const Capsule& cap, Vec p) {
    const Vec ab = cap.b - cap.a;
    const double k = clamp01(dot(p - cap.a, ab) / dot(ab, ab));
    return normalized(p - (cap.a + ab * k));
}

// The wheel: a ring (torus) with knobs along its rim and spokes to a hub,
// turned so that its face looks past the viewer's left shoulder and tips
// back a little, which puts its parts at clearly different depths.
struct Wheel {
    Vec centre;
    Vec u, v, w; // local axes in the world; w is the axle
    double major = 0.0;
    double minor = 0.0;
    double bound = 0.0; // radius of a sphere round everything
    std::vector<Sphere> knobs;
    std::vector<Capsule> spokes;
    Sphere hub;

    Vec toLocal(Vec p) const { return {dot(p, u), dot(p, v), dot(p, w)}; }

    double ringDistance(Vec local) const {
        const double radial = std::sqrt(local.x * local.x + local.y * local.y) - major;
        return std::sqrt(radial * radial + local.z * local.z) - minor;
    }

    Vec ringNormal(Vec worldPoint) const {
        const Vec p = toLocal(worldPoint - centre);
        const double rho = std::sqrt(p.x * p.x + p.y * p.y);
        const Vec onCircle{p.x * major / rho, p.y * major / rho, 0.0};
        const Vec n = normalized(p - onCircle);
        return u * n.x + v * n.y + w * n.z;
    }

    // Sphere tracing: the distance function of a torus is exact, so stepping
    // by it never passes through the surface.
    bool hitRing(const Ray& ray, double t0, double t1, double& t) const {
        const Vec o = toLocal(ray.origin - centre);
        const Vec d = toLocal(ray.dir);
        double s = std::max(t0, kEpsilon);
        for (int step = 0; step < 160 && s < t1; ++step) {
            const double dist = ringDistance(o + d * s);
            if (dist < 1e-5) {
                t = s;
                return true;
            }
            s += dist;
        }
        return false;
    }

    bool intersect(const Ray& ray, double tMax, Hit& hit) const {
        const Vec oc = ray.origin - centre;
        const double b = dot(oc, ray.dir);
        const double disc = b * b - (dot(oc, oc) - bound * bound);
        if (disc < 0.0)
            return false;
        const double root = std::sqrt(disc);
        if (-b + root <= kEpsilon || -b - root >= tMax)
            return false;
        bool found = false;
        double t = 0.0;
        if (hitRing(ray, -b - root, std::min(-b + root, tMax), t)) {
            tMax = t;
            hit = {t, ringNormal(ray.origin + ray.dir * t), kRing};
            found = true;
        }
        for (const Sphere& knob : knobs) {
            if (hitSphere(ray, knob.centre, knob.radius, tMax, t)) {
                tMax = t;
                hit = {t, normalized(ray.origin + ray.dir * t - knob.centre), knob.material};
                found = true;
            }
        }
        for (const Capsule& spoke : spokes) {
            if (hitCapsule(ray, spoke, tMax, t)) {
                tMax = t;
                hit = {t, capsuleNormal(spoke, ray.origin + ray.dir * t), spoke.material};
                found = true;
            }
        }
        if (hitSphere(ray, hub.centre, hub.radius, tMax, t)) {
            hit = {t, normalized(ray.origin + ray.dir * t - hub.centre), hub.material};
            found = true;
        }
        return found;
    }
};

Wheel makeWheel() {
    Wheel wheel;
    wheel.centre = {0.45, 2.75, 10.0};
    wheel.major = 2.0;
    wheel.minor = 0.26;
    // Yaw about the vertical, then a tip backwards about the wheel's own
    // horizontal axis.
    const CosSin yaw = turn(-0.11);
    const CosSin tip = turn(0.05);
    const Vec across{yaw.c, 0.0, -yaw.s};
    const Vec facing{yaw.s, 0.0, yaw.c};
    const Vec up{0.0, 1.0, 0.0};
    wheel.u = across;
    wheel.v = up * tip.c - facing * tip.s;
    wheel.w = cross(wheel.u, wheel.v);

    auto world = [&wheel](double x, double y, double z) {
        return wheel.centre + wheel.u * x + wheel.v * y + wheel.w * z;
    };
    constexpr int kKnobs = 16;
    for (int i = 0; i < kKnobs; ++i) {
        const CosSin a = turn((i + 0.25) / kKnobs);
        const double r = wheel.major + wheel.minor + 0.08;
        wheel.knobs.push_back({world(a.c * r, a.s * r, 0.0), 0.2, kKnob});
        // A second row on the face towards the viewer, between the outer ones.
        const CosSin b = turn((i + 0.75) / kKnobs);
        wheel.knobs.push_back(
            {world(b.c * wheel.major, b.s * wheel.major, -wheel.minor - 0.04), 0.13, kKnob});
    }
    constexpr int kSpokes = 6;
    for (int i = 0; i < kSpokes; ++i) {
        const CosSin a = turn((i + 0.25) / kSpokes);
        wheel.spokes.push_back({world(a.c * 0.3, a.s * 0.3, 0.0),
                                world(a.c * wheel.major, a.s * wheel.major, 0.0), 0.07, kSpoke});
    }
    wheel.spokes.push_back({world(0.0, 0.0, -0.45), world(0.0, 0.0, 0.45), 0.12, kSpoke});
    wheel.hub = {wheel.centre, 0.34, kHub};
    wheel.bound = wheel.major + wheel.minor + 0.5;
    return wheel;
}

class Scene {
public:
    Scene()
        : wheel_(makeWheel()), balls_{{
                                   {{-1.55, 0.95, 5.6}, 0.42, kRed},
                                   {{1.75, 0.85, 6.4}, 0.55, kChrome},
                                   {{-3.3, 3.3, 12.5}, 0.6, kYellow},
                                   {{4.6, 1.9, 16.0}, 0.85, kGreen},
                                   {{-7.5, 2.2, 22.0}, 1.1, kViolet},
                                   {{3.9, 4.3, 11.5}, 0.5, kTeal},
                               }},
          sun_(normalized({-0.55, 0.78, -0.3})) {}

    Vec trace(const Ray& ray, int depth) const {
        Hit hit;
        if (!intersect(ray, 1e30, hit))
            return sky(ray.dir);
        const Vec p = ray.origin + ray.dir * hit.t;
        const Material& m = materials()[static_cast<std::size_t>(hit.material)];
        const Vec base = hit.material == kGround ? groundColour(p) : m.colour;

        const Vec n = hit.normal;
        const Vec lift = p + n * 1e-4;
        const double facing = dot(n, sun_);
        const bool lit = facing > 0.0 && !occluded({lift, sun_});
        // Sky light from above, a little warm bounce from the ground below.
        const Vec ambient =
            mix(linear(150, 132, 110), linear(170, 196, 230), 0.5 + 0.5 * n.y) * 0.45;
        Vec colour = base * (ambient + kSunColour * (lit ? facing : 0.0));
        if (lit && m.specular > 0.0) {
            const Vec halfway = normalized(sun_ - ray.dir);
            const double h = std::max(0.0, dot(n, halfway));
            colour = colour + kSunColour * (m.specular * squaredTimes(h, m.glossSquarings));
        }
        if (m.mirror > 0.0 && depth < 3) {
            const Vec reflected = trace({lift, reflect(ray.dir, n)}, depth + 1);
            colour = mix(colour, reflected * (base * 0.5 + Vec{0.5, 0.5, 0.5}), m.mirror);
        }
        if (hit.material == kGround) {
            // Haze over the distant ground so that it meets the sky softly.
            const double dist2 = hit.t * hit.t;
            colour = mix(colour, horizonColour(), dist2 / (dist2 + 55.0 * 55.0));
        }
        return colour;
    }

private:
    static constexpr Vec kSunColour{1.0, 0.96, 0.88};

    bool intersect(const Ray& ray, double tMax, Hit& hit) const {
        bool found = false;
        if (ray.dir.y < 0.0) {
            const double t = -ray.origin.y / ray.dir.y;
            if (t > kEpsilon && t < tMax) {
                tMax = t;
                hit = {t, {0.0, 1.0, 0.0}, kGround};
                found = true;
            }
        }
        double t = 0.0;
        for (const Sphere& ball : balls_) {
            if (hitSphere(ray, ball.centre, ball.radius, tMax, t)) {
                tMax = t;
                hit = {t, normalized(ray.origin + ray.dir * t - ball.centre), ball.material};
                found = true;
            }
        }
        if (wheel_.intersect(ray, tMax, hit))
            found = true;
        return found;
    }

    bool occluded(const Ray& ray) const {
        Hit hit;
        return intersect(ray, 1e30, hit);
    }

    static Vec horizonColour() { return linear(206, 224, 240); }

    static Vec sky(Vec dir) {
        const double up = clamp01(dir.y);
        const double t = std::sqrt(up) * (2.0 - std::sqrt(up));
        return mix(horizonColour(), linear(58, 118, 206), t);
    }

    // One-unit squares; far away, where a pixel covers many of them, they
    // fade to their average instead of shimmering.
    static Vec groundColour(Vec p) {
        const long long ix = static_cast<long long>(p.x + 1e6);
        const long long iz = static_cast<long long>(p.z + 1e6);
        const Vec light = linear(238, 228, 204);
        const Vec dark = linear(82, 132, 120);
        const Vec square = ((ix + iz) & 1) != 0 ? dark : light;
        const double fade = clamp01((p.z - 18.0) / 40.0);
        return mix(square, (light + dark) * 0.5, fade);
    }

    Wheel wheel_;
    std::array<Sphere, 6> balls_;
    Vec sun_;
};

// `left` in the plain picture's pixels.
void renderHalf(const Scene& scene, double eyeX, QImage& image, int left, int scale) {
    // Shifting each half's centre by the eye's offset, scaled to the screen
    // depth, makes that depth come out at zero disparity.
    const double centreX = kHalfWidth / 2.0 + kFocal * eyeX / kScreenDepth;
    const Vec eye{eyeX, kEyeHeight, 0.0};
    for (int y = 0; y < kSceneHeight * scale; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kHalfWidth * scale; ++x) {
            Vec sum;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // In the plain picture's pixels.
                    const double px = (x + (sx + 0.5) / kSamples) / scale;
                    const double py = (y + (sy + 0.5) / kSamples) / scale;
                    const Vec dir =
                        normalized({(px - centreX) / kFocal, (kHorizonRow - py) / kFocal, 1.0});
                    sum = sum + scene.trace({eye, dir}, 0);
                }
            }
            const Vec c = sum * (1.0 / (kSamples * kSamples));
            auto channel = [](double v) {
                return static_cast<int>(std::sqrt(clamp01(v)) * 255.0 + 0.5);
            };
            line[left * scale + x] = qRgb(channel(c.x), channel(c.y), channel(c.z));
        }
    }
}

// A small proportional pixel font for the credit: seven rows from the top
// of the capitals to the baseline, two more for descenders.
struct Glyph {
    char16_t ch;
    std::array<std::string_view, 9> rows;
};

constexpr std::array kFont{
    Glyph{u' ', {"...", "...", "...", "...", "...", "...", "...", "...", "..."}},
    Glyph{u'\u2013',
          {".....", ".....", ".....", ".....", "#####", ".....", ".....", ".....", "....."}},
    Glyph{u':', {".", ".", ".", "#", ".", ".", "#", ".", "."}},
    Glyph{u'(', {"..#", ".#.", "#..", "#..", "#..", "#..", "#..", ".#.", "..#"}},
    Glyph{u')', {"#..", ".#.", "..#", "..#", "..#", "..#", "..#", ".#.", "#.."}},
    Glyph{u'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####.", ".....", "....."}},
    Glyph{u'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####.", ".....", "....."}},
    Glyph{u'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#", ".....", "....."}},
    Glyph{u'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####.", ".....", "....."}},
    Glyph{u'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####", ".....", "....."}},
    Glyph{u'b', {"#....", "#....", "####.", "#...#", "#...#", "#...#", "####.", ".....", "....."}},
    Glyph{u'c', {"....", "....", ".###", "#...", "#...", "#...", ".###", "....", "...."}},
    Glyph{u'd', {"....#", "....#", ".####", "#...#", "#...#", "#...#", ".####", ".....", "....."}},
    Glyph{u'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".####", ".....", "....."}},
    Glyph{u'g', {".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", "####."}},
    Glyph{u'h', {"#....", "#....", "####.", "#...#", "#...#", "#...#", "#...#", ".....", "....."}},
    Glyph{u'i', {"#", ".", "#", "#", "#", "#", "#", ".", "."}},
    Glyph{u'l', {"#.", "#.", "#.", "#.", "#.", "#.", ".#", "..", ".."}},
    Glyph{u'n', {".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#", ".....", "....."}},
    Glyph{u'o', {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###.", ".....", "....."}},
    Glyph{u'p', {".....", ".....", "####.", "#...#", "#...#", "#...#", "####.", "#....", "#...."}},
    Glyph{u'r', {"....", "....", "#.##", "##..", "#...", "#...", "#...", "....", "...."}},
    Glyph{u's', {".....", ".....", ".####", "#....", ".###.", "....#", "####.", ".....", "....."}},
    Glyph{u't', {"....", ".#..", "####", ".#..", ".#..", ".#..", "..##", "....", "...."}},
    Glyph{u'u', {".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#", ".....", "....."}},
    Glyph{u'w', {".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#.", ".....", "....."}},
    Glyph{u'y', {".....", ".....", "#...#", "#...#", "#...#", "#...#", ".####", "....#", "####."}},
};

const Glyph& glyph(char16_t ch) {
    for (const Glyph& g : kFont)
        if (g.ch == ch)
            return g;
    return kFont[0]; // the credit below only uses characters from the table
}

int textWidth(std::u16string_view text) {
    int width = 0;
    for (char16_t ch : text)
        width += static_cast<int>(glyph(ch).rows[0].size()) + 1;
    return width > 0 ? width - 1 : 0;
}

// `left` and `capTop` in the plain picture's pixels; each font pixel covers
// scale x scale.
void drawText(QImage& image, int left, int capTop, std::u16string_view text, QRgb colour,
              int scale) {
    int x = left;
    for (char16_t ch : text) {
        const Glyph& g = glyph(ch);
        for (int row = 0; row < 9; ++row)
            for (std::size_t col = 0; col < g.rows[static_cast<std::size_t>(row)].size(); ++col)
                if (g.rows[static_cast<std::size_t>(row)][col] == '#')
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            image.setPixel((x + static_cast<int>(col)) * scale + dx,
                                           (capTop + row) * scale + dy, colour);
        x += static_cast<int>(g.rows[0].size()) + 1;
    }
}

} // namespace

QImage drawAboutPicture(int scale, bool english) {
    QImage image(kAboutPictureWidth * scale, kAboutPictureHeight * scale, QImage::Format_RGB32);
    image.fill(qRgb(36, 40, 48));

    const Scene scene;
    renderHalf(scene, -kEyeSeparation / 2.0, image, 0, scale);
    renderHalf(scene, kEyeSeparation / 2.0, image, kHalfWidth + kDivider, scale);

    const std::u16string_view credit =
        english ? u"Duocula \u2013 stereo pair: our own rendering (ray tracing)"
                : u"Duocula \u2013 Stereobild: eigene Berechnung (Raytracing)";
    const int width = textWidth(credit);
    const int capTop = kStripTop + (kAboutPictureHeight - kStripTop - 7) / 2;
    drawText(image, (kAboutPictureWidth - width) / 2, capTop, credit, qRgb(214, 218, 226), scale);
    return image;
}
