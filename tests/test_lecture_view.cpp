// The lecture view: the workspace drawn at a device scale (zoom times the display's pixel
// ratio) lands every figure where the logical layout puts it, with outlines drawn at the
// finer resolution; the zoom levels and the fit level; the high-contrast view.
//
// Run once as it is and once with QT_SCALE_FACTOR=2, so the window cases also meet a
// display pixel ratio of 2.

#include "scene/interaction/interaction.h"
#include "scene/modes/horopter_scene.h"
#include "scene/modes/modes.h"
#include "scene/picture_eyes/draw_commands.h"
#include "scene/picture_eyes/fixation_scan.h"
#include "scene/picture_eyes/retinal_projection.h"
#include "scene/scene.h"
#include "scene/zoom.h"

#include "support/eye_offsets.h"
#include "support/main_window_fixture.h"
#include "ui/zoom_control.h"

#include <QtTest>

#include <cmath>
#include <optional>

using namespace NamedColor;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

void enterAt(Scene& scene, double scale, HoropterOptions options = {}) {
    setStandardEyes(scene, QStringLiteral(DUOCULA_DATA_DIR "/augen.bmp"));
    scene.horopterOptions = options;
    scene.setScale(scale);
    scene.resizePicture(kWidth, kHeight);
    EnterHoropterMode(scene);
}

// The centre of the pixels of one colour inside a device box.
std::optional<QPointF> centreOf(const QImage& picture, QRgb colour, const QRect& box) {
    double sx = 0;
    double sy = 0;
    int n = 0;
    const QRect area = box.intersected(picture.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (picture.pixel(x, y) == colour) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    }
    if (n == 0) {
        return std::nullopt;
    }
    return QPointF(sx / n, sy / n);
}

// The centre of a logical pixel's block at a scale, in device pixel coordinates.
double blockCentre(int logical, double scale) {
    return (logical + 0.5) * scale - 0.5;
}

// The first row from the top in a column that has a pixel of the colour.
int firstRowOf(const QImage& picture, QRgb colour, int column, int from = 0) {
    for (int y = from; y < picture.height(); ++y) {
        if (picture.pixel(column, y) == colour) {
            return y;
        }
    }
    return -1;
}

// The largest distance between the outer edge of a drawn circle outline (black pixels on
// a white ground, rows above the centre) and the ideal circle of that radius.
double outlineError(const QImage& picture, QPointF centre, double radius) {
    double worst = 0.0;
    for (int y = static_cast<int>(centre.y() - radius); y < static_cast<int>(centre.y()); ++y) {
        if (y < 0) {
            continue;
        }
        // The outermost black pixel of the row on the left half.
        for (int x = 0; x < static_cast<int>(centre.x()); ++x) {
            if (picture.pixel(x, y) == Black) {
                // Distance of the pixel's outer corner region: its centre plus half a pixel.
                const double d = std::hypot(centre.x() - x, centre.y() - y) + 0.5;
                worst = std::max(worst, std::abs(d - radius));
                break;
            }
        }
    }
    return worst;
}

QImage enlarged(const QImage& picture, int factor) {
    return picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

class LectureViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        isolateSettings();
        QVERIFY(QDir::setCurrent(QStringLiteral(DUOCULA_DATA_DIR)));
    }

    // The key points of every figure lie at the scale times their logical place, within a
    // device pixel, at 2x and at a scale that does not divide evenly.
    void figuresLandAtTheScaledPositions_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("2x") << 2.0;
        QTest::newRow("2.5x") << 2.5;
        QTest::newRow("3x") << 3.0;
    }
    void figuresLandAtTheScaledPositions() {
        QFETCH(double, scale);
        Scene one;
        enterAt(one, 1.0);
        Scene scaled;
        enterAt(scaled, scale);
        QCOMPARE(scaled.picture().size(), QSize(qRound(kWidth * scale), qRound(kHeight * scale)));
        QCOMPARE(scaled.width(), kWidth);
        QCOMPARE(scaled.LeftLens.x, one.LeftLens.x); // the layout is the logical one

        const auto f = FindFixationPoint(one);
        QVERIFY(f.has_value());
        DrawFixationPoint(scaled);
        const auto dot = centreOf(scaled.picture(), Green,
                                  QRect(qRound((f->x - 3) * scale), qRound((f->y - 3) * scale),
                                        qRound(6 * scale), qRound(6 * scale)));
        QVERIFY(dot.has_value());
        // The logical dot's box is f-3 .. f+2, so its centre is half a pixel up-left of F's.
        QVERIFY(std::abs(dot->x() - (f->x * scale - 0.5)) <= 1.0);
        QVERIFY(std::abs(dot->y() - (f->y * scale - 0.5)) <= 1.0);

        DrawTheoreticalHoropter(scaled);
        Scene reference;
        enterAt(reference, 1.0);
        DrawTheoreticalHoropter(reference);
        // The circle's top, a little right of F to miss the green line.
        const int r = Circumradius(one.LeftLens, *f, one.RightLens);
        const int logicalColumn = f->x + 10;
        const int logicalTop = firstRowOf(reference.picture(), Black, logicalColumn);
        QVERIFY(logicalTop > 0);
        const int top =
            firstRowOf(scaled.picture(), Black, qRound(blockCentre(logicalColumn, scale)));
        // Where the scale does not divide a pixel, the 1x outline itself is half a logical
        // pixel off the ideal circle.
        const double tolerance = scale == std::round(scale) ? 1.0 : 1.5;
        QVERIFY2(std::abs(top - logicalTop * scale) <= tolerance,
                 qPrintable(QStringLiteral("%1 %2").arg(top).arg(logicalTop * scale)));
        // Its centre: halfway between the outline's outer edges on the centre's row.
        const int centreRow = qRound(blockCentre(f->y + r, scale));
        int left = 0;
        while (scaled.picture().pixel(left, centreRow) != Black) {
            ++left;
        }
        int right = scaled.picture().width() - 1;
        while (scaled.picture().pixel(right, centreRow) != Black) {
            --right;
        }
        QVERIFY2(std::abs((left + right) / 2.0 - (f->x * scale - 0.5)) <= 1.0,
                 qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));

        // Panum's ring ends at the cut row: the last silver row, a little inside its outer
        // edge, where the reference ends it.
        const auto panum = FindPanumArea(one);
        QVERIFY(panum.has_value());
        DrawPanumArea(scaled);
        DrawPanumArea(reference);
        const int ringColumn = panum->centreX + panum->far - panum->far / 8;
        const auto lastSilver = [](const QImage& picture, int column) {
            int last = -1;
            for (int y = 0; y < picture.height(); ++y) {
                last = picture.pixel(column, y) == Silver ? y : last;
            }
            return last;
        };
        const int logicalCut = lastSilver(reference.picture(), ringColumn) + 1;
        QCOMPARE(logicalCut, panum->cutRow);
        const int cut = lastSilver(scaled.picture(), qRound(blockCentre(ringColumn, scale))) + 1;
        QVERIFY2(std::abs(cut - logicalCut * scale) <= 1.0,
                 qPrintable(QStringLiteral("%1 %2").arg(cut).arg(logicalCut * scale)));
    }

    void projectionMarksLandAtTheScaledPositions() {
        Scene one;
        enterAt(one, 1.0, {.projection = true});
        Scene scaled;
        enterAt(scaled, 2.0, {.projection = true});
        const TPointX p(300, 250, 5);
        for (Scene* scene : {&one, &scaled}) {
            DrawHoropterScene(*scene, p, ImagesOf(*scene, p));
        }
        const ObjectImages images = ImagesOf(one, p);
        for (const TPointX& mark : {images.leftMark, images.rightMark}) {
            const auto centre =
                centreOf(scaled.picture(), Gray,
                         QRect((mark.x - 5) * 2, (mark.y - 5) * 2, 20, 20)); // the mark's disc
            QVERIFY(centre.has_value());
            QVERIFY(std::abs(centre->x() - (mark.x * 2 - 0.5)) <= 1.0);
            QVERIFY(std::abs(centre->y() - (mark.y * 2 - 0.5)) <= 1.0);
        }
    }

    // A circle drawn at 2x follows the ideal circle of twice the radius within a device
    // pixel; the 1x picture enlarged does not, so the test tells them apart.
    void circleOutlineIsDrawnAtDeviceResolution() {
        Scene scaled;
        enterAt(scaled, 2.0);
        Scene one;
        enterAt(one, 1.0);
        for (Scene* scene : {&one, &scaled}) {
            scene->clearWorkspace();
            scene->captureBackground();
            scene->canvas().SetPenWidth(2);
            scene->canvas().SetBrushStyle(BrushStyle::Clear);
            scene->canvas().Ellipse(100, 100, 400, 400);
        }
        // The box 100..399 is 200..799 at 2x: centre 499.5, radius 300 to the outer edge.
        const double error = outlineError(scaled.picture(), QPointF(499.5, 499.5), 300.0);
        QVERIFY2(error <= 1.0, qPrintable(QString::number(error)));
        const double enlargedError =
            outlineError(enlarged(one.picture(), 2), QPointF(499.5, 499.5), 300.0);
        QVERIFY2(enlargedError > 1.0, qPrintable(QString::number(enlargedError)));
    }

    // Shape as well as colour, and colours that stay legible and apart.
    void highContrastMarksDifferInShape() {
        Scene scene;
        enterAt(scene, 1.0, {.trace = true, .projection = true, .disparityBar = true});
        scene.setHighContrast(true);
        EnterHoropterMode(scene);
        int crossing = -1;
        for (int y = 1; y < scene.height() && crossing < 0; ++y) {
            if (ImagesOf(scene, TPointX(scene.width() / 2, y)).marksApart() == 0) {
                crossing = y;
            }
        }
        QVERIFY(crossing > 0);
        ObjectImages images;
        const auto dragTo = [&](int y) {
            const TPointX p(scene.width() / 2, y, 5);
            images = ImagesOf(scene, p, images);
            DrawHoropterScene(scene, p, images);
        };
        dragTo(crossing);
        TPointX mark = images.leftMark;
        QCOMPARE(scene.picture().pixel(mark.x, mark.y), HighContrastColor::Corresponding);
        // The trace dot, all of it: outline and inside alike.
        for (const QPoint d : {QPoint(0, 0), QPoint(-3, 0), QPoint(2, 0), QPoint(0, -3)}) {
            QCOMPARE(scene.background().pixel(scene.width() / 2 + d.x(), crossing + d.y()),
                     HighContrastColor::Corresponding);
        }

        dragTo(10); // far beyond: the marks part, a little
        mark = images.leftMark;
        QVERIFY(images.rightMark.x - images.leftMark.x < -12);
        // A ring: its edge in the ring's colour, its middle not (the bar's band below the
        // left mark starts a row lower, so look above the centre).
        QCOMPARE(scene.picture().pixel(mark.x - 4, mark.y), HighContrastColor::NotCorresponding);
        QVERIFY(scene.picture().pixel(mark.x, mark.y - 2) != HighContrastColor::NotCorresponding);
        // The far bar fills the band between the two marks' lines.
        const int between = (images.leftMark.x + images.rightMark.x) / 2;
        const int bandRow = (images.leftMark.y + images.rightMark.y) / 2;
        QCOMPARE(scene.picture().pixel(between, bandRow), HighContrastColor::FarBar);
        dragTo(crossing + 150);
        QVERIFY(images.rightMark.x - images.leftMark.x > 20);
        const int nearBetween = (images.leftMark.x + images.rightMark.x) / 2;
        QCOMPARE(scene.picture().pixel(nearBetween, bandRow), HighContrastColor::NearBar);

        // Lines of sight at least two pixels wide: a row crosses at least two black pixels
        // of the line from the left retinal image to the object point.
        const int row = (images.leftImage.y + crossing + 150) / 2; // on the last line
        int run = 0;
        int longest = 0;
        for (int x = 0; x < scene.width() / 2; ++x) {
            run = scene.picture().pixel(x, row) == Black ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        QVERIFY2(longest >= 2, qPrintable(QString::number(longest)));
    }

    void highContrastColoursMeetTheRules() {
        // Relative luminance and contrast as the web's accessibility guidelines define them.
        const auto luminance = [](QRgb c) {
            const auto channel = [](int v) {
                const double s = v / 255.0;
                return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) +
                   0.0722 * channel(qBlue(c));
        };
        const auto contrastWithWhite = [&](QRgb c) { return 1.05 / (luminance(c) + 0.05); };
        using namespace HighContrastColor;
        for (const QRgb c : {Corresponding, NotCorresponding, NearBar, FarBar}) {
            QVERIFY2(contrastWithWhite(c) >= 3.0, qPrintable(QString::number(c, 16)));
        }
        // Red and grey of the default look fail the rule this view is for: they differ in
        // luminance by little, which is all a red-green blind student sees of them.
        QVERIFY(std::abs(contrastWithWhite(Red) - contrastWithWhite(Gray)) < 0.3);

        // Protanopia and deuteranopia simulated in linear RGB (Viénot, Brettel and Mollon
        // 1999); the pairs that tell something apart must stay apart.
        const auto simulate = [](QRgb c, bool protan) {
            const auto lin = [](int v) {
                const double s = v / 255.0;
                return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
            };
            const double r = lin(qRed(c));
            const double g = lin(qGreen(c));
            const double b = lin(qBlue(c));
            if (protan) {
                const double rg = 0.11238 * r + 0.88762 * g;
                return std::array<double, 3>{rg, rg, 0.00401 * r - 0.00401 * g + b};
            }
            const double rg = 0.29275 * r + 0.70725 * g;
            return std::array<double, 3>{rg, rg, -0.02234 * r + 0.02234 * g + b};
        };
        const auto distance = [&](QRgb a, QRgb b, bool protan) {
            const auto x = simulate(a, protan);
            const auto y = simulate(b, protan);
            // Compare in a roughly perceptual space: the cube root of linear light.
            double sum = 0.0;
            for (std::size_t i = 0; i < 3; ++i) {
                const double d = std::cbrt(std::max(0.0, x[i])) - std::cbrt(std::max(0.0, y[i]));
                sum += d * d;
            }
            return std::sqrt(sum);
        };
        for (const bool protan : {true, false}) {
            QVERIFY(distance(Corresponding, NotCorresponding, protan) > 0.25);
            QVERIFY(distance(NearBar, FarBar, protan) > 0.25);
            // The default red and grey marks collapse for the same viewer.
            QVERIFY(distance(Red, Gray, protan) <
                    distance(Corresponding, NotCorresponding, protan));
        }
    }

    void fitZoomShowsTheFiguresAsLargeAsTheyFit() {
        const QString eyes = QStringLiteral("augen.bmp");
        const QSize screen(3840, 2100);
        const double zoom = FitZoom(eyes, kStandardEyeOffsets, screen);
        QVERIFY(zoom > 3.0); // the figures are some 500 x 500 pixels at 100 %
        const auto logical = [&](double z) {
            return QSize(static_cast<int>(screen.width() / z),
                         static_cast<int>(screen.height() / z));
        };
        const auto extent = TheoryFigureExtent(eyes, kStandardEyeOffsets, logical(zoom));
        QVERIFY(extent.has_value());
        QVERIFY(extent->height <= logical(zoom).height());
        // A hundredth more and they no longer fit.
        const auto larger = TheoryFigureExtent(eyes, kStandardEyeOffsets, logical(zoom + 0.01));
        QVERIFY(!larger || larger->height > logical(zoom + 0.01).height() ||
                2 * larger->halfWidth > logical(zoom + 0.01).width());
        // A small window is never zoomed below 100 %.
        QCOMPARE(FitZoom(eyes, kStandardEyeOffsets, QSize(300, 200)), 1.0);
    }

    // The tour window beside the figures: it never takes their room, they always keep
    // at least 100 %, and text and figures grow together unless the text needs more.
    void sideBySide_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("minScale");
        QTest::addColumn<bool>("beside");
        QTest::newRow("1080p, grown together") << QSize(1920, 1080) << 1.0 << true;
        QTest::newRow("1080p, larger text") << QSize(1920, 1080) << 2.3 << true;
        QTest::newRow("2160p, larger text") << QSize(3840, 2160) << 4.5 << true;
        QTest::newRow("text larger than the room") << QSize(1280, 1024) << 3.0 << true;
        QTest::newRow("too small for both") << QSize(800, 600) << 1.0 << false;
    }
    void sideBySide() {
        QFETCH(QSize, screen);
        QFETCH(double, minScale);
        QFETCH(bool, beside);
        const QString eyes = QStringLiteral("augen.bmp");
        const QSize window(496, 337);
        const FigureExtent pair = StereoPairExtent();
        const auto side = FitSideBySide(eyes, kStandardEyeOffsets, screen, window, minScale, pair);
        QCOMPARE(side.has_value(), beside);
        if (!side) {
            return;
        }
        QCOMPARE(side->stripWidth, static_cast<int>(std::lround(window.width() * side->scale)));
        QVERIFY(std::lround(window.height() * side->scale) <= screen.height());
        const QSize rest(screen.width() - side->stripWidth, screen.height());
        QCOMPARE(side->zoom, FitZoom(eyes, kStandardEyeOffsets, rest, pair));
        const QSize logical(static_cast<int>(rest.width() / side->zoom),
                            static_cast<int>(rest.height() / side->zoom));
        const auto extent = TheoryFigureExtent(eyes, kStandardEyeOffsets, logical);
        QVERIFY(extent && 2 * extent->halfWidth <= logical.width() &&
                extent->height <= logical.height());
        // The stereogram's random-dot pair fits as well.
        QVERIFY(2 * pair.halfWidth <= logical.width() && pair.height <= logical.height());
        if (side->scale > minScale + 1e-9) {
            // Grown together as far as they go: a hundredth more and the figures would be
            // drawn smaller than the text.
            QVERIFY(side->zoom >= side->scale);
            const int wider = static_cast<int>(std::lround(window.width() * (side->scale + 0.01)));
            QVERIFY(FitZoom(eyes, kStandardEyeOffsets,
                            QSize(screen.width() - wider, screen.height()),
                            pair) < side->scale + 0.01);
        } else if (side->scale < minScale - 1e-9) {
            // The text is held back only where the figures would lose 100 %.
            QVERIFY(side->zoom < 1.05);
        }
    }

    void zoomSteps_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("next");
        QTest::newRow("in from 100") << 1.0 << 1 << 125;
        QTest::newRow("in from fit 1.7") << 1.7 << 1 << 200;
        QTest::newRow("in at the top stays") << 3.0 << 1 << 300;
        QTest::newRow("out from fit 4.1") << 4.1 << -1 << 300;
        QTest::newRow("out from 125") << 1.25 << -1 << 100;
        QTest::newRow("out at the bottom stays") << 1.0 << -1 << 100;
    }
    void zoomSteps() {
        QFETCH(double, zoom);
        QFETCH(int, direction);
        QFETCH(int, next);
        QCOMPARE(NextZoomLevel(zoom, direction), next);
    }

    // The real window at 200 %: the picture holds zoom times pixel ratio device pixels per
    // logical pixel, a drag lands on the logical point under the pointer, and the drawing
    // is the scene's own at that scale.
    void windowAtTwoHundredPercent() {
        MainWindow mainWindow;
        mainWindow.resize(900, 700);
        inside(mainWindow).zoom().setLevel(200);
        showAndWait(mainWindow);
        const double ratio = inside(mainWindow).workspaceView()->devicePixelRatioF();
        if (qEnvironmentVariableIntValue("QT_SCALE_FACTOR") == 2) {
            QCOMPARE(ratio, 2.0);
        }
        QCOMPARE(inside(mainWindow).workspaceView()->scale(), 2.0 * ratio);
        QCOMPARE(inside(mainWindow).scene().width(),
                 inside(mainWindow).workspaceView()->width() / 2);
        QCOMPARE(inside(mainWindow).scene().picture().width(),
                 qRound(inside(mainWindow).scene().width() * 2.0 * ratio));
        enterHoropterMode(mainWindow);

        const QPoint logical(inside(mainWindow).scene().width() / 2 - 30,
                             inside(mainWindow).scene().height() / 3);
        // Anywhere inside the logical pixel's 2 x 2 block of the control.
        const QPoint widget = logical * 2 + QPoint(1, 1);
        QTest::mousePress(inside(mainWindow).workspaceView(), Qt::LeftButton, {}, widget);
        QTest::mouseMove(inside(mainWindow).workspaceView(), widget);

        Scene reference;
        setStandardEyes(reference, QStringLiteral("augen.bmp"));
        reference.setScale(inside(mainWindow).workspaceView()->scale());
        Interaction interaction(reference);
        interaction.resize(
            QSize(inside(mainWindow).scene().width(), inside(mainWindow).scene().height()));
        interaction.enterMode(Mode::Horopter);
        interaction.press(PointerButton::Left, logical);
        interaction.move(logical);
        QCOMPARE(inside(mainWindow).scene().DirtyRect, reference.DirtyRect);
        QVERIFY(inside(mainWindow).scene().picture() == reference.picture());
        QTest::mouseRelease(inside(mainWindow).workspaceView(), Qt::LeftButton, {}, widget);

        // The choice is remembered; 100 % brings back the unzoomed workspace.
        {
            MainWindow next;
            QCOMPARE(inside(next).zoom().level(), std::optional<int>(200));
        }
        inside(mainWindow).zoom().setLevel(100);
        QTRY_COMPARE(inside(mainWindow).scene().width(),
                     inside(mainWindow).workspaceView()->width());
        inside(mainWindow).zoom().setLevel(std::nullopt);
        QVERIFY(findChildNamed<QAction>(mainWindow, "zoomToFitAction")->isChecked());
        QCOMPARE(inside(mainWindow).workspaceView()->zoom(),
                 FitZoom(QStringLiteral("augen.bmp"), kStandardEyeOffsets,
                         inside(mainWindow).workspaceView()->size()));
    }
};

QTEST_MAIN(LectureViewTest)
#include "test_lecture_view.moc"
