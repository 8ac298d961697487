#include "canvas/picture_file.h"
#include "errors/app_error.h"
#include "scene/stereo/autostereogram.h"

#include <QtTest>

#include <cmath>
#include <numbers>
#include <optional>

Q_DECLARE_METATYPE(AutostereogramShape)

namespace {

constexpr double kMu = 1.0 / 3.0;

std::vector<float> flatDepth(int width, int height, float z) {
    return std::vector<float>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                              z);
}

AutostereogramSettings square(int width, int height, int eyeSeparation, double mu) {
    return AutostereogramSettings{.shape = AutostereogramShape::Square,
                                  .width = width,
                                  .height = height,
                                  .eyeSeparation = eyeSeparation,
                                  .depthOfField = mu,
                                  .seed = 7};
}

// Whether every pixel of `window` has the colour of the pixel `shift` columns to its right.
bool repeatsAt(const QImage& picture, int shift, const QRect& window) {
    for (int y = window.top(); y <= window.bottom(); ++y) {
        for (int x = window.left(); x <= window.right(); ++x) {
            if (picture.pixel(x, y) != picture.pixel(x + shift, y)) {
                return false;
            }
        }
    }
    return true;
}

// The one shift up to `longest` at which the window repeats; none if no shift or several do.
std::optional<int> measuredShift(const QImage& picture, const QRect& window, int longest) {
    std::optional<int> found;
    for (int shift = 1; shift <= longest; ++shift) {
        if (repeatsAt(picture, shift, window)) {
            if (found) {
                return std::nullopt;
            }
            found = shift;
        }
    }
    return found;
}

// The square's columns and rows as AutostereogramDepth lays them out, read off the map.
QRect raisedArea(const std::vector<float>& depth, int width, int height) {
    QRect area;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (depth[static_cast<std::size_t>(y) * width + x] > 0.5F) {
                area |= QRect(x, y, 1, 1);
            }
        }
    }
    return area;
}

double blackShare(const QImage& picture) {
    qint64 black = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            black += picture.pixel(x, y) == kAutostereogramBlack ? 1 : 0;
        }
    }
    return static_cast<double>(black) / (static_cast<double>(picture.width()) * picture.height());
}

bool onlyBlackAndWhite(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            if (c != kAutostereogramBlack && c != kAutostereogramWhite) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

class AutostereogramTest : public QObject {
    Q_OBJECT
private slots:
    // A plane at any one depth repeats at its separation along the whole of every row,
    // odd separations (whose centre alternates between rows) included.
    void flatPlaneRepeatsAtItsSeparation_data() {
        QTest::addColumn<float>("z");
        QTest::addColumn<int>("eyeSeparation");
        QTest::addColumn<double>("mu");
        QTest::newRow("far plane") << 0.0F << 120 << kMu;
        QTest::newRow("far plane, odd separation") << 0.0F << 94 << kMu;
        QTest::newRow("near plane") << 1.0F << 120 << kMu;
        QTest::newRow("halfway, deep field") << 0.5F << 101 << 0.5;
        QTest::newRow("a little in front, shallow field") << 0.3F << 200 << 0.1;
    }
    void flatPlaneRepeatsAtItsSeparation() {
        QFETCH(float, z);
        QFETCH(int, eyeSeparation);
        QFETCH(double, mu);
        const int w = 400;
        const int h = 6;
        const QImage picture =
            RenderAutostereogram(flatDepth(w, h, z), w, h, eyeSeparation, mu, 50, 3);
        const int s = AutostereogramSeparation(z, eyeSeparation, mu);
        QVERIFY(repeatsAt(picture, s, QRect(0, 0, w - s, h)));
        // Each row draws its own dots, and nothing else repeats them.
        QVERIFY(picture.copy(0, 0, w, 1) != picture.copy(0, 1, w, 1));
        QVERIFY(!repeatsAt(picture, s - 1, QRect(0, 0, w - s, h)));
    }

    // A rolling surface, too gentle to hide anything from either eye: each of its points is
    // shown by two equal dots at its own separation. Where the separation grows from one
    // column to the next, two points share a left dot, and only constraints merged into
    // one chain keep both. (On even rows; odd rows centre odd separations a pixel further
    // left.)
    void everyPointOfASlopeKeepsItsDots_data() {
        QTest::addColumn<int>("eyeSeparation");
        QTest::addColumn<double>("mu");
        QTest::newRow("usual depth of field") << 120 << kMu;
        QTest::newRow("deepest") << 151 << 0.5;
    }
    void everyPointOfASlopeKeepsItsDots() {
        QFETCH(int, eyeSeparation);
        QFETCH(double, mu);
        const int w = 800;
        const int h = 8;
        std::vector<float> depth(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                depth[static_cast<std::size_t>(y) * w + x] =
                    static_cast<float>(0.5 + 0.5 * std::sin(x * 2.0 * std::numbers::pi / 250.0));
            }
        }
        const QImage picture = RenderAutostereogram(depth, w, h, eyeSeparation, mu, 50, 5);
        int growing = 0;
        for (int y = 0; y < h; y += 2) {
            for (int x = 1; x < w; ++x) {
                const int s = AutostereogramSeparation(depth[x], eyeSeparation, mu);
                const int left = x - s / 2;
                if (left < 0 || left + s >= w) {
                    continue;
                }
                growing += s > AutostereogramSeparation(depth[x - 1], eyeSeparation, mu) ? 1 : 0;
                QVERIFY2(picture.pixel(left, y) == picture.pixel(left + s, y),
                         qPrintable(QStringLiteral("row %1, column %2").arg(y).arg(x)));
            }
        }
        QVERIFY(growing > 20);
    }

    // Measured on the picture: the dots repeat at one shift inside the square and at
    // another beside it, and the two differ by the separations of the near and far planes.
    void squareStandsOutByTheDepthDifference_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("eyeSeparation");
        QTest::addColumn<double>("mu");
        QTest::newRow("usual depth of field") << 900 << 600 << 120 << kMu;
        QTest::newRow("deepest, odd separations") << 900 << 600 << 97 << 0.5;
        QTest::newRow("shallowest, wide eyes") << 1200 << 900 << 200 << 0.1;
    }
    void squareStandsOutByTheDepthDifference() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, eyeSeparation);
        QFETCH(double, mu);
        const AutostereogramSettings settings = square(width, height, eyeSeparation, mu);
        const std::vector<float> depth = AutostereogramDepth(settings);
        const QRect raised = raisedArea(depth, width, height);
        const QImage picture =
            RenderAutostereogram(depth, width, height, eyeSeparation, mu, 50, settings.seed);

        const int far = AutostereogramSeparation(0.0, eyeSeparation, mu);
        const int longest = far + 5;
        // The square hides far points from one eye up to mu E / 4 beside it; the pairs
        // measured there lie well clear of that.
        const int clearance = eyeSeparation / 4 + 2;
        const QRect inside(raised.left(), raised.top(), raised.width() - longest, raised.height());
        const QRect beside(0, raised.top(), raised.left() - clearance - longest, raised.height());
        QVERIFY(inside.width() > 40 && beside.width() > 40);
        const std::optional<int> insideShift = measuredShift(picture, inside, longest);
        const std::optional<int> besideShift = measuredShift(picture, beside, longest);
        QVERIFY(insideShift.has_value());
        QVERIFY(besideShift.has_value());
        QCOMPARE(*besideShift, far);
        QCOMPARE(*besideShift - *insideShift, AutostereogramSeparation(0.0, eyeSeparation, mu) -
                                                  AutostereogramSeparation(1.0, eyeSeparation, mu));
    }

    // Just beside a raised surface one eye looks at the surface's edge, not at the far
    // point; such points must constrain nothing, so the pair their far-plane separation
    // would join is left to chance and matches about half the time. Linked regardless,
    // every such pair would match. A bar two pixels wide and slanting across the rows
    // hides as much as the square's edge does, however it falls on the columns.
    void pointsHiddenFromOneEyeAreLeftFree_data() {
        QTest::addColumn<bool>("thinBar");
        QTest::newRow("beside a square") << false;
        QTest::newRow("beside a thin slanted bar") << true;
    }
    void pointsHiddenFromOneEyeAreLeftFree() {
        QFETCH(bool, thinBar);
        const int w = 900;
        const int h = 600;
        const int e = 120;
        std::vector<float> depth = AutostereogramDepth(square(w, h, e, kMu));
        if (thinBar) {
            depth = flatDepth(w, h, 0.0F);
            for (int y = 100; y < 500; ++y) {
                const int bar = 300 + (y - 100) / 3;
                depth[static_cast<std::size_t>(y) * w + bar] = 1.0F;
                depth[static_cast<std::size_t>(y) * w + bar + 1] = 1.0F;
            }
        }
        const QImage picture = RenderAutostereogram(depth, w, h, e, kMu, 50, 7);
        const int s = AutostereogramSeparation(0.0, e, kMu);
        // With mu = 1/3 a far point within E/12 of a near one is hidden from one eye.
        const int hiddenReach = e / 12 - 1;
        int pairs = 0;
        int matching = 0;
        for (int y = 0; y < h; ++y) {
            const QRect raised = raisedArea(
                std::vector<float>(depth.begin() + static_cast<std::ptrdiff_t>(y) * w,
                                   depth.begin() + static_cast<std::ptrdiff_t>(y + 1) * w),
                w, 1);
            if (raised.isEmpty()) {
                continue;
            }
            for (int d = 1; d <= hiddenReach; ++d) {
                for (const int centre : {raised.left() - d, raised.right() + d}) {
                    const int left = centre - s / 2;
                    ++pairs;
                    matching += picture.pixel(left, y) == picture.pixel(left + s, y) ? 1 : 0;
                }
            }
        }
        QVERIFY(pairs > 1000);
        QVERIFY2(matching < pairs * 3 / 5,
                 qPrintable(QStringLiteral("%1 of %2 pairs match").arg(matching).arg(pairs)));
    }

    void depthMapShapes_data() {
        QTest::addColumn<AutostereogramShape>("shape");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<float>("z");
        // 900 x 600: the square's side is 200 from (350, 200); the ring's radii are 150 and
        // 82.5 about (450, 300).
        const auto S = AutostereogramShape::Square;
        const auto R = AutostereogramShape::Ring;
        QTest::newRow("square, top-left corner") << S << QPoint(350, 200) << 1.0F;
        QTest::newRow("square, bottom-right corner") << S << QPoint(549, 399) << 1.0F;
        QTest::newRow("left of the square") << S << QPoint(349, 300) << 0.0F;
        QTest::newRow("right of the square") << S << QPoint(550, 300) << 0.0F;
        QTest::newRow("below the square") << S << QPoint(450, 400) << 0.0F;
        QTest::newRow("ring's hole") << R << QPoint(450, 300) << 0.0F;
        QTest::newRow("ring's hole, near its edge") << R << QPoint(450 + 75, 300) << 0.0F;
        QTest::newRow("ring, right") << R << QPoint(450 + 100, 300) << 1.0F;
        QTest::newRow("ring, top") << R << QPoint(450, 300 - 140) << 1.0F;
        QTest::newRow("ring, diagonal") << R << QPoint(450 + 80, 300 + 80) << 1.0F;
        QTest::newRow("outside the ring") << R << QPoint(450 + 155, 300) << 0.0F;
        QTest::newRow("ring's corner box") << R << QPoint(450 + 140, 300 - 140) << 0.0F;
    }
    void depthMapShapes() {
        QFETCH(AutostereogramShape, shape);
        QFETCH(QPoint, point);
        QFETCH(float, z);
        AutostereogramSettings settings = square(900, 600, 120, kMu);
        settings.shape = shape;
        const std::vector<float> depth = AutostereogramDepth(settings);
        QCOMPARE(depth.size(), std::size_t{900} * 600);
        QCOMPARE(depth[static_cast<std::size_t>(point.y()) * 900 + point.x()], z);
        // Both shapes are centred: mirrored left to right and top to bottom.
        QCOMPARE(depth[static_cast<std::size_t>(point.y()) * 900 + (899 - point.x())], z);
        QCOMPARE(depth[static_cast<std::size_t>(599 - point.y()) * 900 + point.x()], z);
    }

    // The picture is a function of its arguments; rows draw from their own streams, so a
    // row comes out the same whichever thread works it and however tall the picture is.
    void seedDecidesThePicture() {
        const AutostereogramSettings settings = square(640, 480, 110, kMu);
        const QImage first = MakeAutostereogram(settings);
        QCOMPARE(MakeAutostereogram(settings), first);
        AutostereogramSettings other = settings;
        other.seed = settings.seed + 1;
        QVERIFY(MakeAutostereogram(other) != first);

        // The taller picture is shared between two threads, the shorter worked on one.
        const int w = 1024;
        const QImage tall = RenderAutostereogram(flatDepth(w, 400, 0.2F), w, 400, 110, kMu, 50, 9);
        const QImage shorter =
            RenderAutostereogram(flatDepth(w, 250, 0.2F), w, 250, 110, kMu, 50, 9);
        QCOMPARE(tall.copy(0, 0, w, 250), shorter);
    }

    void shareOfBlackDotsFollowsTheDensity_data() {
        QTest::addColumn<int>("blackPercent");
        QTest::addColumn<double>("expected");
        QTest::newRow("10 %") << 10 << 0.10;
        QTest::newRow("33 %") << 33 << 0.33;
        QTest::newRow("50 %") << 50 << 0.50;
        QTest::newRow("90 %") << 90 << 0.90;
        QTest::newRow("below the range: 10 %") << 0 << 0.10;
        QTest::newRow("above the range: 90 %") << 100 << 0.90;
    }
    void shareOfBlackDotsFollowsTheDensity() {
        QFETCH(int, blackPercent);
        QFETCH(double, expected);
        AutostereogramSettings settings = square(640, 480, 100, kMu);
        const std::vector<float> depth = AutostereogramDepth(settings);
        const QImage picture = RenderAutostereogram(depth, 640, 480, 100, kMu, blackPercent, 11);
        QCOMPARE(picture.format(), QImage::Format_RGB32);
        QVERIFY(onlyBlackAndWhite(picture));
        const double share = blackShare(picture);
        QVERIFY2(std::abs(share - expected) < 0.02, qPrintable(QString::number(share)));
    }

    // On a red picture the guides' black and white are theirs alone.
    void guideDotsMarkTheFarPlaneSeparation_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("eyeSeparation");
        QTest::addColumn<int>("usedEyeSeparation");
        QTest::newRow("projector") << 1280 << 720 << 260 << 260;
        QTest::newRow("4K, odd width and separation") << 3839 << 2160 << 402 << 402;
        QTest::newRow("small, eyes clamped up") << 200 << 150 << 8 << 20;
        QTest::newRow("eyes clamped to the width") << 300 << 400 << 500 << 300;
    }
    void guideDotsMarkTheFarPlaneSeparation() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, eyeSeparation);
        QFETCH(int, usedEyeSeparation);
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(qRgb(255, 0, 0));
        DrawAutostereogramGuides(picture, eyeSeparation, kMu);

        const int s = AutostereogramSeparation(0.0, usedEyeSeparation, kMu);
        QRect dots[2];
        double sumX[2] = {0.0, 0.0};
        double sumY[2] = {0.0, 0.0};
        int count[2] = {0, 0};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (picture.pixel(x, y) == kAutostereogramBlack) {
                    const int i = x < width / 2 ? 0 : 1;
                    dots[i] |= QRect(x, y, 1, 1);
                    sumX[i] += x;
                    sumY[i] += y;
                    ++count[i];
                }
            }
        }
        QVERIFY(count[0] > 0 && count[0] == count[1]);
        const double leftX = sumX[0] / count[0];
        const double rightX = sumX[1] / count[1];
        QCOMPARE(rightX - leftX, double(s));
        QVERIFY(std::abs((leftX + rightX) / 2 - (width - 1) / 2.0) <= 1.0);
        QCOMPARE(sumY[0] / count[0], sumY[1] / count[1]);
        QVERIFY(dots[0].bottom() < height / 10);
        // Each dot is ringed by white, and nothing else was painted black.
        for (const QRect& dot : dots) {
            const QRect ring = dot.adjusted(-1, -1, 1, 1);
            for (int x = ring.left(); x <= ring.right(); ++x) {
                QCOMPARE(picture.pixel(x, ring.top()), kAutostereogramWhite);
                QCOMPARE(picture.pixel(x, ring.bottom()), kAutostereogramWhite);
            }
            for (int y = ring.top(); y <= ring.bottom(); ++y) {
                QCOMPARE(picture.pixel(ring.left(), y), kAutostereogramWhite);
                QCOMPARE(picture.pixel(ring.right(), y), kAutostereogramWhite);
            }
        }
    }

    void sizesBeyondThePictureLimitsAreRefused_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("no width") << 0 << 100;
        QTest::newRow("negative height") << 100 << -1;
        QTest::newRow("too wide") << kMaxPictureSide + 1 << 10;
        QTest::newRow("too many pixels") << kMaxPictureSide << kMaxPictureSide;
    }
    void sizesBeyondThePictureLimitsAreRefused() {
        QFETCH(int, width);
        QFETCH(int, height);
        QVERIFY_THROWS_EXCEPTION(AppError, MakeAutostereogram(square(width, height, 100, kMu)));
        QVERIFY_THROWS_EXCEPTION(AppError,
                                 RenderAutostereogram({}, width, height, 100, kMu, 50, 1));
    }

    void depthMapOfAnotherSizeIsRefused() {
        QVERIFY_THROWS_EXCEPTION(
            AppError, RenderAutostereogram(flatDepth(100, 99, 0.0F), 100, 100, 40, kMu, 50, 1));
    }
};

QTEST_MAIN(AutostereogramTest)
#include "test_autostereogram.moc"
