#include "scene/stereo/autostereogram.h"

#include "canvas/picture_file.h"
#include "errors/app_error.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <thread>

namespace {

void checkSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
        static_cast<qint64>(width) * height > kMaxPicturePixels) {
        throw AppError(
            QCoreApplication::translate("Autostereogram",
                                        "Ein Autostereogramm von %1 × %2 Pixeln ist nicht möglich: "
                                        "jede Seite muss 1 bis %3 Pixel lang sein, das Bild darf "
                                        "höchstens %4 Pixel haben.")
                .arg(width)
                .arg(height)
                .arg(kMaxPictureSide)
                .arg(kMaxPicturePixels));
    }
}

// A NaN would pass std::clamp unchanged and make every separation nonsense.
double clampDepthOfField(double mu) {
    if (!(mu >= kMinAutostereogramDepthOfField)) {
        return kMinAutostereogramDepthOfField;
    }
    return std::min(mu, kMaxAutostereogramDepthOfField);
}

int clampBlackPercent(int percent) {
    return std::clamp(percent, kMinAutostereogramBlackPercent, kMaxAutostereogramBlackPercent);
}

// The SplitMix64 finaliser: cheap, and every input bit reaches every output bit, so
// neighbouring rows and seeds give unrelated streams.
std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30U)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27U)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31U);
}

constexpr std::uint64_t kGolden = 0x9e3779b97f4a7c15ULL;

class RowStream {
public:
    RowStream(std::uint64_t seed, int row)
        : state_(mix(seed ^ mix(static_cast<std::uint64_t>(row) + kGolden))) {}

    std::uint64_t next() {
        state_ += kGolden;
        return mix(state_);
    }

private:
    std::uint64_t state_;
};

struct DotParameters {
    int width = 0;
    int eyeSeparation = 0;
    double depthOfField = 0.0;
    std::uint64_t seed = 0;
    std::uint64_t blackBelow = 0; // a draw's top 32 bits below this make a black dot
};

// One row at a time, with the row's buffers kept between rows so a worker allocates once.
class RowRenderer {
public:
    explicit RowRenderer(const DotParameters& p)
        : p_(p), reach_(static_cast<int>(std::ceil(p.depthOfField * p.eyeSeparation / 4.0)) + 1),
          same_(static_cast<std::size_t>(p.width)), z_(static_cast<std::size_t>(p.width)),
          blockMaxFromStart_(static_cast<std::size_t>(p.width)),
          blockMaxToEnd_(static_cast<std::size_t>(p.width)) {}

    void render(const float* depth, int y, QRgb* dots) {
        const int w = p_.width;
        for (int x = 0; x < w; ++x) {
            // Written so that a NaN falls to the far plane.
            const float z = depth[x] > 0.0F ? std::min(depth[x], 1.0F) : 0.0F;
            z_[x] = z;
            same_[x] = x;
        }
        findBlockMaxima();
        double lastZ = -1.0;
        int s = 0;
        double step = 0.0;
        for (int x = 0; x < w; ++x) {
            const double z = z_[x];
            // Depth maps are mostly runs of one depth; the separation is worth keeping.
            if (z != lastZ) {
                lastZ = z;
                s = AutostereogramSeparation(z, p_.eyeSeparation, p_.depthOfField);
                step = 2.0 * (2.0 - p_.depthOfField * z) / (p_.depthOfField * p_.eyeSeparation);
            }
            // An odd separation cannot be centred on x; alternating the extra pixel between
            // rows keeps the shape from leaning to one side.
            const int left = x - (s + (s & y & 1)) / 2;
            const int right = left + s;
            if (left < 0 || right >= w || !seenByBothEyes(x, z, step)) {
                continue;
            }
            link(left, right);
        }
        RowStream stream(p_.seed, y);
        for (int x = w - 1; x >= 0; --x) {
            const int partner = same_[x];
            if (partner == x) {
                dots[x] = (stream.next() >> 32U) < p_.blackBelow ? kAutostereogramBlack
                                                                 : kAutostereogramWhite;
            } else {
                dots[x] = dots[partner];
            }
        }
    }

private:
    // Walks outwards from x along the two lines of sight towards the near plane; a nearer
    // surface crossing either line hides the point from that eye.
    [[nodiscard]] bool seenByBothEyes(int x, double z, double step) const {
        const int w = p_.width;
        // Most points have nothing nearby that stands high enough to cut a line of sight;
        // they are settled without the walk.
        const float around = std::max(blockMaxToEnd_[std::max(0, x - reach_)],
                                      blockMaxFromStart_[std::min(w - 1, x + reach_)]);
        if (z + step > around) {
            return true;
        }
        for (int t = 1; x - t >= 0 && x + t < w; ++t) {
            const double zt = z + step * t;
            if (z_[x - t] >= zt || z_[x + t] >= zt) {
                return false;
            }
            if (zt >= 1.0) {
                break;
            }
        }
        return true;
    }

    // No walk goes further than reach_ from its point: by then its lines of sight have
    // risen to the near plane. With the row cut into blocks one window long, the largest
    // depth within reach_ of x is at most the larger of the maximum from x - reach_ to the
    // end of its block and the one from the start of x + reach_'s block to x + reach_.
    void findBlockMaxima() {
        const int w = p_.width;
        const int block = 2 * reach_ + 1;
        for (int start = 0; start < w; start += block) {
            const int end = std::min(w, start + block);
            float highest = 0.0F;
            for (int x = start; x < end; ++x) {
                highest = std::max(highest, z_[x]);
                blockMaxFromStart_[x] = highest;
            }
            highest = 0.0F;
            for (int x = end - 1; x >= start; --x) {
                highest = std::max(highest, z_[x]);
                blockMaxToEnd_[x] = highest;
            }
        }
    }

    // Records that left and right show the same dot. Every pixel points at itself or at a
    // pixel to its right, and each chain stays sorted, so linking into an existing chain
    // walks along it and merges the two instead of cutting an earlier constraint.
    void link(int left, int right) {
        for (int k = same_[left]; k != left && k != right; k = same_[left]) {
            if (k < right) {
                left = k;
            } else {
                same_[left] = right;
                left = right;
                right = k;
            }
        }
        same_[left] = right;
    }

    DotParameters p_;
    int reach_;
    std::vector<int> same_;
    std::vector<float> z_;
    std::vector<float> blockMaxFromStart_;
    std::vector<float> blockMaxToEnd_;
};

// Below this many pixels a second thread costs about what it saves.
constexpr qint64 kThreadedPixels = qint64{256} * 1024;

} // namespace

int ClampAutostereogramEyeSeparation(int eyeSeparation, int width) {
    return std::max(kMinAutostereogramEyeSeparation, std::min(eyeSeparation, width));
}

std::vector<float> AutostereogramDepth(const AutostereogramSettings& settings) {
    const int w = settings.width;
    const int h = settings.height;
    checkSize(w, h);
    std::vector<float> depth(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0.0F);
    const auto at = [&](int x, int y) -> float& {
        return depth[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                     static_cast<std::size_t>(x)];
    };
    const int shorter = std::min(w, h);
    switch (settings.shape) {
    case AutostereogramShape::Square: {
        const int side = std::max(1, shorter / 3);
        const int left = (w - side) / 2;
        const int top = (h - side) / 2;
        for (int y = top; y < top + side; ++y) {
            std::fill_n(&at(left, y), side, 1.0F);
        }
        break;
    }
    case AutostereogramShape::Ring: {
        const double outer = shorter / 4.0;
        const double inner = 0.55 * outer;
        const double cx = w / 2.0;
        const double cy = h / 2.0;
        // Pixel centres decide, so the ring is symmetric about the picture's middle.
        for (int y = 0; y < h; ++y) {
            const double dy = y + 0.5 - cy;
            if (std::abs(dy) >= outer) {
                continue;
            }
            for (int x = 0; x < w; ++x) {
                const double dx = x + 0.5 - cx;
                const double r2 = dx * dx + dy * dy;
                if (r2 >= inner * inner && r2 < outer * outer) {
                    at(x, y) = 1.0F;
                }
            }
        }
        break;
    }
    }
    return depth;
}

int AutostereogramSeparation(double z, int eyeSeparation, double depthOfField) {
    const double near = depthOfField * z;
    return static_cast<int>(std::lround((1.0 - near) * eyeSeparation / (2.0 - near)));
}

QImage RenderAutostereogram(const std::vector<float>& depth, int width, int height,
                            int eyeSeparation, double depthOfField, int blackPercent,
                            std::uint64_t seed) {
    checkSize(width, height);
    if (depth.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw AppError(QCoreApplication::translate("Autostereogram",
                                                   "Die Tiefenkarte hat %1 Werte statt %2 × %3.")
                           .arg(depth.size())
                           .arg(width)
                           .arg(height));
    }
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull()) {
        throw AppError(
            QCoreApplication::translate("Autostereogram",
                                        "Für ein Autostereogramm von %1 × %2 Pixeln reicht der "
                                        "Speicher nicht.")
                .arg(width)
                .arg(height));
    }
    const DotParameters parameters{
        .width = width,
        .eyeSeparation = ClampAutostereogramEyeSeparation(eyeSeparation, width),
        .depthOfField = clampDepthOfField(depthOfField),
        .seed = seed,
        .blackBelow = (static_cast<std::uint64_t>(clampBlackPercent(blackPercent)) << 32U) / 100U,
    };
    // Rows are taken from the picture's memory here, before any worker runs: bits() on a
    // shared picture would copy it.
    uchar* const bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    const auto renderRows = [&](int first, int end) {
        RowRenderer renderer(parameters);
        for (int y = first; y < end; ++y) {
            renderer.render(depth.data() + static_cast<std::ptrdiff_t>(y) * width, y,
                            reinterpret_cast<QRgb*>(bits + y * stride));
        }
    };
    if (static_cast<qint64>(width) * height < kThreadedPixels || height < 2) {
        renderRows(0, height);
    } else {
        // Joined when it goes out of scope, also if this thread's half throws.
        const std::jthread lower(renderRows, height / 2, height);
        renderRows(0, height / 2);
    }
    return picture;
}

void DrawAutostereogramGuides(QImage& picture, int eyeSeparation, double depthOfField) {
    if (picture.isNull()) {
        return;
    }
    if (picture.format() != QImage::Format_RGB32) {
        picture.convertTo(QImage::Format_RGB32);
    }
    const int w = picture.width();
    const int h = picture.height();
    const int s = AutostereogramSeparation(0.0, ClampAutostereogramEyeSeparation(eyeSeparation, w),
                                           clampDepthOfField(depthOfField));
    // Big enough to find at a glance, small beside the repeat so the two stay apart.
    const int radius = std::max(2, s / 24);
    const int patch = 3 * radius;
    const int cy = patch + std::max(2, h / 64);
    const int leftDot = w / 2 - s / 2;
    for (const int cx : {leftDot, leftDot + s}) {
        for (int y = std::max(0, cy - patch); y <= std::min(h - 1, cy + patch); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            const int dy = y - cy;
            for (int x = std::max(0, cx - patch); x <= std::min(w - 1, cx + patch); ++x) {
                const int dx = x - cx;
                // r^2 + r rounds the disc's outline to whole pixels evenly on all sides.
                line[x] = dx * dx + dy * dy <= radius * radius + radius ? kAutostereogramBlack
                                                                        : kAutostereogramWhite;
            }
        }
    }
}

QImage MakeAutostereogram(const AutostereogramSettings& settings) {
    const std::vector<float> depth = AutostereogramDepth(settings);
    QImage picture =
        RenderAutostereogram(depth, settings.width, settings.height, settings.eyeSeparation,
                             settings.depthOfField, settings.blackPercent, settings.seed);
    DrawAutostereogramGuides(picture, settings.eyeSeparation, settings.depthOfField);
    return picture;
}
