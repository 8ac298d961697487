#include "scene/labels.h"
#include "scene/modes/horopter_scene.h"
#include "scene/modes/modes.h"
#include "scene/picture_eyes/draw_commands.h"
#include "scene/picture_eyes/fixation_scan.h"
#include "scene/picture_eyes/overlay.h"
#include "scene/picture_eyes/retinal_projection.h"
#include "scene/scene.h"
#include "scene/stereo/stereogram.h"

#include "support/eye_offsets.h"

#include <QtTest>

#include <cmath>
#include <functional>

using namespace NamedColor;

namespace {

using Command = std::function<void(Scene&)>;

constexpr QRgb kBlue192 = 0xff0000c0;

void enterHoropter(Scene& scene, const QString& file, int w, int h) {
    setStandardEyes(scene, file);
    scene.resizePicture(w, h);
    EnterHoropterMode(scene);
}

int marksApart(const Scene& scene, int x, int y) {
    return std::abs(ImagesOf(scene, TPointX(x, y)).marksApart());
}

// Is any pixel within `reach` pixels of (x, y) of this colour?
bool near(const QImage& picture, int x, int y, QRgb colour, int reach = 1) {
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            if (picture.valid(x + dx, y + dy) && picture.pixel(x + dx, y + dy) == colour) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Command)

class DrawCommandsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString whiteEyes_;
    const QString realEyes_ = QStringLiteral(DUOCULA_EYE_PICTURE);

private slots:
    void initTestCase() {
        // Eyes of the real picture's size drawn in white, so the figures stand alone.
        QImage eyes(268, 100, QImage::Format_RGB32);
        eyes.fill(White);
        whiteEyes_ = dir_.filePath(QStringLiteral("white.bmp"));
        QVERIFY(eyes.save(whiteEyes_, "BMP"));
    }

    void fixationPointIsTheTopmostRowWhoseMarksAgree_data() {
        QTest::addColumn<QSize>("workspace");
        QTest::newRow("start size") << QSize(669, 444);
        QTest::newRow("larger") << QSize(900, 700);
    }
    void fixationPointIsTheTopmostRowWhoseMarksAgree() {
        QFETCH(QSize, workspace);
        Scene scene;
        enterHoropter(scene, realEyes_, workspace.width(), workspace.height());
        const auto f = FindFixationPoint(scene);
        QVERIFY(f.has_value());
        QCOMPARE(f->x, workspace.width() / 2);
        QCOMPARE(marksApart(scene, f->x, f->y), 0);
        for (int y = 1; y < f->y; ++y) {
            QVERIFY(marksApart(scene, f->x, y) != 0);
        }
    }

    void aWorkspaceTooShortHasNoFixationPoint() {
        Scene scene;
        enterHoropter(scene, realEyes_, 500, 200);
        const QImage background = scene.background();
        scene.canvas().takeDamage();
        for (const Command& command :
             {Command(DrawTheoreticalHoropter), Command(DrawEmpiricalHoropter),
              Command(DrawFixationPoint), Command(DrawPanumArea)}) {
            command(scene);
            QCOMPARE(scene.background(), background);
            QCOMPARE(scene.picture(), background);
        }
        QVERIFY(scene.canvas().takeDamage().isEmpty());
        QVERIFY(!FindFixationPoint(scene).has_value());
        QVERIFY(!FindPanumArea(scene).has_value());
    }

    // Zoomed in, the workspace is the bottom part of the one at 100 %: the eyes stay at its
    // bottom, and the figures are those of the taller workspace, cut off at the top edge.
    void zoomedInTheFiguresGoOnAboveTheTopEdge_data() {
        QTest::addColumn<int>("height");
        QTest::newRow("F near the top edge") << 330;
        QTest::newRow("F above the top edge") << 200;
        QTest::newRow("only the eyes") << 160;
    }

    void zoomedInTheFiguresGoOnAboveTheTopEdge() {
        QFETCH(int, height);
        const int width = 669;
        const int full = 444;
        Scene unzoomed;
        enterHoropter(unzoomed, realEyes_, width, full);
        Scene zoomed;
        zoomed.setRowsAboveTop(full - height);
        enterHoropter(zoomed, realEyes_, width, height);
        for (const Command& command :
             {Command(DrawTheoreticalHoropter), Command(DrawEmpiricalHoropter),
              Command(DrawPanumArea), Command(DrawFixationPoint)}) {
            command(unzoomed);
            command(zoomed);
        }
        const QImage expected = unzoomed.picture().copy(0, full - height, width, height);
        QCOMPARE(zoomed.picture(), expected);
        QCOMPARE(zoomed.background(), expected);
        const auto f = FindFixationPoint(zoomed);
        QVERIFY(f.has_value());
        QCOMPARE(f->y, FindFixationPoint(unzoomed)->y - (full - height));
    }

    void nothingAtAllWithoutAMode() {
        for (const Command& command :
             {Command(DrawTheoreticalHoropter), Command(DrawEmpiricalHoropter),
              Command(DrawFixationPoint), Command(DrawPanumArea)}) {
            Scene scene;
            enterHoropter(scene, realEyes_, 669, 444);
            scene.state = State::NoMode;
            const QImage before = scene.picture();
            command(scene);
            QCOMPARE(scene.picture(), before);
        }
    }

    void theoreticalCircleThroughBothLensesWithItsTopAtF() {
        Scene scene;
        enterHoropter(scene, whiteEyes_, 800, 600);
        DrawTheoreticalHoropter(scene);
        const auto f = FindFixationPoint(scene);
        QVERIFY(f.has_value());
        const QImage& b = scene.background();
        // The centre sits R below F on the centre column with R rounded, and the outline
        // stays inside its box: the lenses lie up to two pixels off the drawn circle.
        QVERIFY(near(b, scene.LeftLens.x, scene.LeftLens.y, Black, 2));
        QVERIFY(near(b, scene.RightLens.x, scene.RightLens.y, Black, 2));
        QVERIFY(near(b, f->x, f->y, Black));
        for (int y = 0; y < f->y; ++y) {
            QCOMPARE(b.pixel(f->x, y), White);
        }
        // Two pixels wide at the top, white inside.
        QCOMPARE(b.pixel(f->x, f->y + 1), Black);
        QCOMPARE(b.pixel(f->x, f->y + 2), White);
        QCOMPARE(scene.picture(), scene.background());
    }

    void empiricalArcTouchesTheCircleAtFAndLiesOutsideIt() {
        Scene circle;
        enterHoropter(circle, whiteEyes_, 800, 600);
        DrawTheoreticalHoropter(circle);
        Scene arc;
        enterHoropter(arc, whiteEyes_, 800, 600);
        DrawEmpiricalHoropter(arc);
        const auto f = FindFixationPoint(arc);
        QVERIFY(f.has_value());
        const int r = Circumradius(*f, arc.LeftLens, arc.RightLens);
        const int h = r / 2;
        const double cx = f->x - 0.5;
        const double cy = f->y + r - 0.5;
        const QImage& a = arc.background();
        QVERIFY(near(a, f->x, f->y, Black));
        QVERIFY(near(circle.background(), f->x, f->y, Black));
        // Its ends lie on the horizontal through the centre, h outside the circle.
        QVERIFY(near(a, f->x - r - h, f->y + r - 1, Black));
        QVERIFY(near(a, f->x + r + h - 1, f->y + r - 1, Black));
        QVERIFY(!near(a, f->x - r - h, f->y + r + 3, Black));
        int gaps = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (a.pixel(x, y) != Black) {
                    continue;
                }
                // Upper half only, and never inside the circle.
                QVERIFY(y <= f->y + r);
                QVERIFY2(std::hypot(x - cx, y - cy) >= r - 1.5,
                         qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            }
        }
        // Dash-dot: along the top of the arc some columns have no pixel at all.
        for (int x = f->x - 60; x < f->x + 60; ++x) {
            bool any = false;
            for (int y = f->y; y < f->y + 10; ++y) {
                any = any || a.pixel(x, y) == Black;
            }
            gaps += any ? 0 : 1;
        }
        QVERIFY2(gaps > 15 && gaps < 80, qPrintable(QString::number(gaps)));
    }

    void fixationPointLinesThroughTheLenses() {
        Scene scene;
        enterHoropter(scene, whiteEyes_, 800, 600);
        DrawFixationPoint(scene);
        const auto f = FindFixationPoint(scene);
        QVERIFY(f.has_value());
        const QImage& b = scene.background();
        QCOMPARE(b.pixel(f->x, f->y), Green);
        QCOMPARE(b.pixel(f->x - 3, f->y), Green);
        QVERIFY(near(b, scene.LeftLens.x, scene.LeftLens.y, Green));
        QVERIFY(near(b, scene.RightLens.x, scene.RightLens.y, Green));
    }

    // The AND of the overlay into Background, pixel by pixel.
    void compositeIsABitwiseAnd_data() {
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<QRgb>("figure");
        QTest::addColumn<QRgb>("result");
        QTest::newRow("silver on white") << White << Silver << Silver;
        QTest::newRow("black stays black under the band") << Black << Silver << Black;
        QTest::newRow("blue trace under the band") << Blue << Silver << kBlue192;
        QTest::newRow("green over silver stays green") << Silver << Green << Green;
        QTest::newRow("green over the blue trace") << Blue << Green << Black;
        QTest::newRow("green over black stays black") << Black << Green << Black;
        QTest::newRow("white figure leaves the scene") << Red << White << Red;
    }
    void compositeIsABitwiseAnd() {
        QFETCH(QRgb, background);
        QFETCH(QRgb, figure);
        QFETCH(QRgb, result);
        Scene scene;
        scene.resizePicture(3, 2);
        scene.clearWorkspace();
        scene.canvas().SetBrushColor(background);
        scene.canvas().FillRect(0, 0, 3, 2);
        scene.captureBackground();
        scene.canvas().SetBrushColor(Lime); // a pointer drawing, not in Background
        scene.canvas().FillRect(2, 1, 3, 2);
        Overlay overlay(scene);
        overlay.canvas().SetBrushColor(figure);
        overlay.canvas().FillRect(0, 0, 1, 1);
        CompositeOverlay(scene, overlay);
        QCOMPARE(scene.background().pixel(0, 0), result);
        QCOMPARE(scene.background().pixel(1, 0), background);
        QCOMPARE(scene.picture(), scene.background());
    }

    void panumRingBetweenTheLimits() {
        Scene scene;
        enterHoropter(scene, realEyes_, 800, 600);
        const QImage before = scene.background();
        DrawPanumArea(scene);
        const int x0 = 400;
        int qy = 1;
        while (marksApart(scene, x0, qy) > 8) {
            ++qy;
        }
        int sy = qy + 1;
        while (marksApart(scene, x0, sy) < 9) {
            ++sy;
        }
        QVERIFY(sy > qy + 4);
        const int m = qy + (sy - qy) / 2;
        const int r = Circumradius(TPointX(x0, m), scene.LeftLens, scene.RightLens);
        const int far = r + (m - qy);
        const QImage& b = scene.background();
        QCOMPARE(b.pixel(x0, qy), Black); // the outer outline at Q
        QCOMPARE(b.pixel(x0, qy - 1), before.pixel(x0, qy - 1));
        QCOMPARE(b.pixel(x0, (qy + sy) / 2), Silver); // inside the ring
        QCOMPARE(b.pixel(x0, sy), Black);             // the inner outline at S
        QCOMPARE(b.pixel(x0, sy + 3), White);         // inside the inner circle
        // Everything from a quarter of the outer radius below the centre down is untouched.
        const int cut = qy + far + far / 4;
        QVERIFY(cut < b.height());
        QCOMPARE(b.copy(0, cut, b.width(), b.height() - cut),
                 before.copy(0, cut, b.width(), b.height() - cut));
        QVERIFY(b.copy(0, 0, b.width(), cut) != before.copy(0, 0, b.width(), cut));
    }

    void inTheStereogramPanumDrawsNothingAndTheCircleTopsRowOne() {
        Scene scene;
        enterHoropter(scene, whiteEyes_, 800, 600);
        scene.Clock = [] { return std::int64_t{42}; };
        EnterStereoMode(scene);
        const QImage pair = scene.background();
        DrawPanumArea(scene);
        QCOMPARE(scene.background(), pair);
        DrawTheoreticalHoropter(scene);
        QVERIFY(scene.background() != pair);
        QVERIFY(near(scene.background(), 400, 1, Black));
        QCOMPARE(scene.background().pixel(400, 0), White);
    }

    void sameCommandTwiceGivesTheSamePicture_data() {
        QTest::addColumn<Command>("command");
        QTest::newRow("theoretical") << Command(DrawTheoreticalHoropter);
        QTest::newRow("empirical") << Command(DrawEmpiricalHoropter);
        QTest::newRow("fixation point") << Command(DrawFixationPoint);
        QTest::newRow("Panum") << Command(DrawPanumArea);
    }
    void sameCommandTwiceGivesTheSamePicture() {
        QFETCH(Command, command);
        Scene scene;
        scene.horopterOptions.projection = true;
        enterHoropter(scene, realEyes_, 669, 444);
        const QImage entered = scene.background();
        command(scene);
        const QImage once = scene.background();
        QVERIFY(once != entered);
        // A pointer drawing and a caption on top, then the same command again.
        DrawHoropterScene(scene, TPointX(300, 200, 5), ImagesOf(scene, TPointX(300, 200)));
        scene.RightDownPos = scene.LabelPos = QPoint(100, 100);
        DrawCaption(scene, QStringLiteral("Linse"));
        command(scene);
        QCOMPARE(scene.background(), once);
        QCOMPARE(scene.picture(), once);
    }

    void captions() {
        Scene scene;
        scene.resizePicture(300, 200);
        scene.canvas().SetBrushColor(Silver);
        scene.canvas().FillRect(0, 0, 300, 200);
        scene.captureBackground();
        // A right click without a drag: no leader line to speak of, the text 4 pixels up.
        scene.RightDownPos = scene.LabelPos = QPoint(50, 60);
        DrawCaption(scene, QStringLiteral("Fixationspunkt"));
        const QSize box = scene.canvas().TextExtent(QStringLiteral("Fixationspunkt"));
        QCOMPARE(scene.picture().pixel(50, 56), White);
        QCOMPARE(scene.picture().pixel(50 + box.width() - 1, 56 + box.height() - 1), White);
        QCOMPARE(scene.picture().pixel(50, 55), Silver);
        QCOMPARE(scene.picture().pixel(49, 56), Silver);
        QCOMPARE(scene.canvas().brushColor(), White);

        // A leader line from the press to the release, and the horopter's second line.
        scene.RightDownPos = QPoint(200, 20);
        scene.LabelPos = QPoint(150, 120);
        DrawCaption(scene, QStringLiteral("theoretischer Horopter"));
        DrawCaptionSecondLine(scene, QStringLiteral("(Vieth-Müller-Kreis)"));
        QCOMPARE(scene.picture().pixel(200, 20), Black);
        QCOMPARE(scene.picture().pixel(150, 130), White);
        QCOMPARE(scene.background().pixel(150, 130), Silver);

        // Gone at the next restore of their area, kept once frozen into Background.
        scene.restoreArea(TRect{40, 50, 140, 70});
        QCOMPARE(scene.picture().pixel(50, 56), Silver);
        scene.captureBackground();
        scene.restoreArea(TRect{0, 0, 300, 200});
        QCOMPARE(scene.picture().pixel(150, 130), White);
    }
};

QTEST_MAIN(DrawCommandsTest)
#include "test_draw_commands.moc"
