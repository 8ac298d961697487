/*
 * Draws the horopter mode straight onto a Scene and judges it by single pixels, without events or
 * a window. Each test enters the mode through enter, then moves the object point with drag, which
 * computes the point's images first and passes them to DrawHoropterScene. The checks rest on two
 * pictures: Background holds what entering the mode and the trace left there, and the workspace
 * adds the drawing of the current position. That difference must lie in the scene's DirtyRect, and
 * the next drag must erase it.
 */
#include "scene/modes/horopter_scene.h"
#include "scene/modes/modes.h"
#include "scene/picture_eyes/retinal_projection.h"
#include "scene/scene.h"

#include "support/eye_offsets.h"

#include <QtTest>

#include <optional>

using namespace NamedColor;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The horopter mode entered on the real eye picture, with the given options.
void enter(Scene& scene, HoropterOptions options) {
    setStandardEyes(scene, QStringLiteral(DUOCULA_EYE_PICTURE));
    // The options must be set before the mode is entered, because entering draws the projection
    // lines into Background when projection is on.
    scene.horopterOptions = options;
    scene.resizePicture(kWidth, kHeight);
    EnterHoropterMode(scene);
}

// One drag step to (x, y); what it drew of the point.
ObjectImages drag(Scene& scene, int x, int y) {
    const ObjectImages images = ImagesOf(scene, TPointX(x, y));
    // The point is drawn with a third value of 5, while its images come from x and y alone;
    // expected bounds have to be built with the same 5.
    DrawHoropterScene(scene, TPointX(x, y, 5), images);
    return images;
}

// The topmost row of the centre column where both marks fall on one column.
std::optional<int> crossingRow(Scene& scene) {
    // Searches downwards from row 1 and stops at the first match, so the tests need no fixed row.
    // Without a match the result is empty.
    for (int y = 1; y < scene.height(); ++y) {
        if (ImagesOf(scene, TPointX(scene.width() / 2, y)).marksApart() == 0) {
            return y;
        }
    }
    return std::nullopt;
}

// Something black was drawn within a pixel of (x, y) that Background does not have.
bool drawnNear(const Scene& scene, int x, int y) {
    // One pixel of tolerance takes up the rounding of a line's midpoint, and the look at
    // Background keeps black parts of the eye picture from counting.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (scene.picture().pixel(x + dx, y + dy) == NamedColor::Black &&
                scene.background().pixel(x + dx, y + dy) != NamedColor::Black) {
                return true;
            }
        }
    }
    return false;
}

// TRect leaves out its right and bottom edge, while both corner points of a QRect belong to it:
// Left 10 and Right 20 become columns 10 to 19.
QRect toQRect(const TRect& r) {
    return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

// Pixels where the workspace differs from Background, as one box.
QRect changedBox(const Scene& scene) {
    // The box starts null and stays so if nothing differs. QRect::contains is false for a null
    // box, so the containment checks also demand that something was drawn.
    QRect box;
    for (int y = 0; y < scene.height(); ++y) {
        for (int x = 0; x < scene.width(); ++x) {
            if (scene.picture().pixel(x, y) != scene.background().pixel(x, y)) {
                box = box.united(QRect(x, y, 1, 1));
            }
        }
    }
    return box;
}

int count(const QImage& picture, QRgb colour) {
    int n = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            n += picture.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

} // namespace

class HoropterSceneTest : public QObject {
    Q_OBJECT
private slots:
    void withoutOptionsOnlyPointImagesAndLinesOfSight() {
        Scene scene;
        enter(scene, {});
        QCOMPARE(scene.DirtyRect, TRect{});
        // A copy, which keeps the picture as it was on entering; shown below is a reference and
        // follows the later drags.
        const QImage entered = scene.picture();
        const ObjectImages images = drag(scene, 300, 200);
        const TRect expected =
            IncludePoint(BoundsOf(TPointX(300, 200, 5), images.leftImage), images.rightImage);
        QCOMPARE(scene.DirtyRect, expected);
        QVERIFY(toQRect(expected).contains(changedBox(scene)));
        const QImage& shown = scene.picture();
        QCOMPARE(shown.pixel(300, 200), Black);
        QCOMPARE(shown.pixel(images.leftImage.x, images.leftImage.y), Black);
        QCOMPARE(shown.pixel(images.rightImage.x, images.rightImage.y), Black);
        // Lines of sight run from the object point through each lens.
        QVERIFY(drawnNear(scene, (300 + scene.LeftLens.x) / 2, (200 + scene.LeftLens.y) / 2));
        QVERIFY(drawnNear(scene, (300 + scene.RightLens.x) / 2, (200 + scene.RightLens.y) / 2));
        // The marks are computed but not drawn.
        QCOMPARE(shown.pixel(images.leftMark.x, images.leftMark.y),
                 entered.pixel(images.leftMark.x, images.leftMark.y));
        QCOMPARE(scene.canvas().brushColor(), White);

        // The next position erases exactly the previous drawing.
        drag(scene, 500, 150);
        QCOMPARE(shown.pixel(300, 200), White);
        // changedBox looks at the whole picture, so remains of the first drag outside the new
        // DirtyRect would fail here.
        QVERIFY(toQRect(scene.DirtyRect).contains(changedBox(scene)));
    }

    void marksAreRedExactlyWhenTheirColumnsAgree() {
        Scene scene;
        enter(scene, {.projection = true});
        const auto crossing = crossingRow(scene);
        QVERIFY(crossing.has_value());
        const int x = kWidth / 2;
        for (const auto& [y, colour] : {std::pair{*crossing, Red}, std::pair{*crossing + 40, Gray},
                                        std::pair{*crossing - 40, Gray}}) {
            const ObjectImages images = drag(scene, x, y);
            // The expected colour also says whether the columns agree: red in the crossing row,
            // grey 40 rows above and below it.
            QCOMPARE(images.leftMark.x == images.rightMark.x, colour == Red);
            QCOMPARE(scene.picture().pixel(images.leftMark.x, images.leftMark.y), colour);
            QCOMPARE(scene.picture().pixel(images.rightMark.x, images.rightMark.y), colour);
            QVERIFY(toQRect(scene.DirtyRect).contains(changedBox(scene)));
        }
    }

    void disparityBarLimeNearerAquaBeyondNoneWithoutProjection() {
        Scene scene;
        enter(scene, {.projection = true, .disparityBar = true});
        const int crossing = crossingRow(scene).value_or(-1);
        QVERIFY(crossing > 0);
        const int x = kWidth / 2;
        const int bandRow = kHeight - 30; // between the two projection lines
        struct Case {
            int y;
            QRgb bar;
        };
        for (const Case c : {Case{crossing + 60, Lime}, Case{crossing - 60, Aqua}}) {
            const ObjectImages images = drag(scene, x, c.y);
            // The bar spans the gap between the marks' columns, so the column halfway between them
            // must show its colour.
            const int middle = (images.leftMark.x + images.rightMark.x) / 2;
            QVERIFY(images.leftMark.x != images.rightMark.x);
            QCOMPARE(scene.picture().pixel(middle, bandRow), c.bar);
            QCOMPARE(count(scene.picture(), c.bar == Lime ? Aqua : Lime), 0);
        }
        drag(scene, x, crossing);
        QCOMPARE(count(scene.picture(), Lime) + count(scene.picture(), Aqua), 0);

        Scene plain;
        enter(plain, {.disparityBar = true});
        // The same point gave a lime bar above; with projection off, the option for the bar draws
        // none.
        drag(plain, x, crossing + 60);
        QCOMPARE(count(plain.picture(), Lime) + count(plain.picture(), Aqua), 0);
    }

    void traceDotGoesIntoBackgroundAndShowsAfterTheNextMove() {
        Scene scene;
        enter(scene, {.trace = true});
        const int crossing = crossingRow(scene).value_or(-1);
        QVERIFY(crossing > 0);
        const int x = kWidth / 2;
        drag(scene, x, crossing);
        QCOMPARE(scene.background().pixel(x, crossing), Blue);
        QCOMPARE(scene.picture().pixel(x, crossing), Black); // hidden under the point's disc
        QCOMPARE(count(scene.picture(), Blue), 0);
        // Counted now so that a second dot, or an erased one, shows up as a different number after
        // the next move.
        const int dotPixels = count(scene.background(), Blue);
        QVERIFY(dotPixels > 0);
        // The dot has a black rim: the Background's pen was never changed.
        QCOMPARE(scene.background().pixel(x - 3, crossing), Black);
        // Moving on to a point whose marks disagree reveals the dot and adds none.
        QVERIFY(drag(scene, x + 80, crossing + 80).marksApart() != 0);
        QCOMPARE(scene.picture().pixel(x, crossing), Blue);
        QCOMPARE(count(scene.background(), Blue), dotPixels);
    }

    void uncheckingProjectionBetweenDragsLeavesNoStaleMarks() {
        Scene scene;
        enter(scene, {.projection = true});
        const TPointX oldMark = drag(scene, 350, 250).leftMark;
        QCOMPARE(scene.picture().pixel(oldMark.x, oldMark.y), Gray);
        // The mode is not entered again, so the next drag has to erase marks that its own options
        // would no longer draw.
        scene.horopterOptions.projection = false;
        drag(scene, 450, 220);
        QCOMPARE(scene.picture().pixel(oldMark.x, oldMark.y),
                 scene.background().pixel(oldMark.x, oldMark.y));
        QCOMPARE(count(scene.picture(), Gray), count(scene.background(), Gray));
    }

    void projectionLinesOnlyWithTheOption() {
        Scene scene;
        enter(scene, {.projection = true});
        const TPointX left = scene.LeftProjectionLine;
        const TPointX right = scene.RightProjectionLine;
        QCOMPARE(scene.background().pixel(left.x - 150, left.y), Black);
        // The line is 300 pixels long, from 150 left of the centre to 149 right of it; the end
        // pixel at +150 is left out.
        QCOMPARE(scene.background().pixel(left.x + 149, left.y), Black);
        QCOMPARE(scene.background().pixel(left.x + 150, left.y), White);
        QCOMPARE(scene.background().pixel(right.x - 100, right.y), Black);
        // The green stroke through both centres, from 10 above the upper line to 10 below
        // the lower one (its end pixel left out).
        QCOMPARE(scene.background().pixel(left.x, left.y - 10), Green);
        QCOMPARE(scene.background().pixel(left.x, right.y + 9), Green);
        QCOMPARE(scene.background().pixel(left.x, right.y + 10), White);
        QCOMPARE(scene.canvas().penColor(), Black);

        Scene plain;
        enter(plain, {});
        // Both scenes have the same size, so the position taken from the first one is where a line
        // would be here.
        QCOMPARE(plain.background().pixel(left.x - 100, left.y), White);
        QCOMPARE(count(plain.background(), Green), 0);
    }
};

QTEST_GUILESS_MAIN(HoropterSceneTest)
#include "test_horopter_scene.moc"
