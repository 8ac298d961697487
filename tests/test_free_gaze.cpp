// The free gaze without a window: F is taken by the pointer, the wheel and the keys, the
// marks, the bar and the panel's words read one projection, the fusion mode's half-pictures
// stand on the side they are seen, the figures follow F, and F and P keep their places in
// millimetres through a new workspace size.

#include "scene/interaction/interaction.h"
#include "scene/measure/point_measurements.h"
#include "scene/measure/trace_export.h"
#include "scene/modes/fusion_scene.h"
#include "scene/modes/horopter_scene.h"
#include "scene/picture_eyes/draw_commands.h"
#include "scene/picture_eyes/retinal_projection.h"
#include "scene/scene.h"
#include "scene/turning_eyes/free_gaze.h"
#include "scene/turning_eyes/free_gaze_figures.h"
#include "scene/turning_eyes/gaze_model.h"
#include "scene/turning_eyes/second_object.h"
#include "ui/measurement_panel.h"

#include <QtTest>

#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

QPointF ahead(double distanceMm, double degreesRight = 0.0) {
    return {distanceMm * std::sin(degreesRight * kDegree),
            distanceMm * std::cos(degreesRight * kDegree)};
}

QPoint roundedPoint(QPointF p) {
    return {static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))};
}

// A free-gaze scene in a mode, at a workspace size and scale, fixating F.
struct FreeGazeScene {
    Scene scene;
    Interaction interaction{scene};

    explicit FreeGazeScene(QPointF f, Mode mode = Mode::Horopter, QSize size = QSize(1280, 720),
                           double scale = 1.0) {
        scene.freeGaze().setEnabled(true);
        scene.freeGaze().setFixation(f);
        scene.horopterOptions = {.trace = false, .projection = true, .disparityBar = true};
        scene.setScale(scale);
        scene.resizePicture(size.width(), size.height());
        interaction.enterMode(mode);
    }
    [[nodiscard]] FreeGazeLayout layout() const { return *FreeGazeLayoutOf(scene); }
    [[nodiscard]] QPoint onScreen(QPointF mm) const {
        return roundedPoint(layout().mapping.toScreen(mm));
    }
    // One drag step to `at`; what it drew of the point.
    ObjectImages drag(QPoint at) {
        images = ImagesOf(scene, TPointX(at.x(), at.y()), images);
        DrawHoropterScene(scene, TPointX(at.x(), at.y(), 5), images);
        return images;
    }
    // One click of the fusion mode at `at`.
    ObjectImages click(QPoint at) {
        images = ImagesOf(scene, TPointX(at.x(), at.y()), images);
        DrawFusionScene(scene, TPointX(at.x(), at.y(), 5), images);
        return images;
    }
    ObjectImages images;
};

// The signed disparity a panel text shows, in arcminutes: "14,0′ gekreuzt", "42″
// ungekreuzt", "0″" with "auf dem Horopter (±30″)" beneath; crossed positive.
double shownArcminutes(const QString& text) {
    const qsizetype unit = text.indexOf(QRegularExpression(QStringLiteral("[′″]")));
    const double size = QLocale(QLocale::German).toDouble(text.left(unit));
    const double arcmin = text.at(unit) == QChar(u'″') ? size / 60.0 : size;
    return text.contains(QStringLiteral("ungekreuzt")) ? -arcmin : arcmin;
}

bool dark(QRgb pixel) {
    return qGray(pixel) < 100;
}

// Whether any pixel within `reach` logical pixels of `at` is dark, on a picture of `scale`.
bool darkNear(const QImage& picture, QPointF at, double scale, int reach = 1) {
    const QPoint centre = roundedPoint(at * scale);
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            if (picture.rect().contains(p) && dark(picture.pixel(p))) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

class FreeGazeTest : public QObject {
    Q_OBJECT

private slots:
    // Over a grid covering the workspace, for the circle (H = 0) and a measured horopter
    // (H = 0.1): the panel's disparity is the model's to 0.05′, the marks are red exactly
    // where the model's disparity is within the panel's tolerance, where the panel says
    // "on the horopter", and the bar is lime exactly where it says crossed.
    void panelMarksAndBarAgree_data() {
        QTest::addColumn<QPointF>("fixation");
        QTest::addColumn<double>("h");
        for (const double h : {0.0, 0.1}) {
            QTest::addRow("40 cm ahead, H %.1f", h) << ahead(400.0) << h;
            QTest::addRow("15 cm ahead, H %.1f", h) << ahead(150.0) << h;
            QTest::addRow("2 m ahead, H %.1f", h) << ahead(2000.0) << h;
            QTest::addRow("50 cm, 20 degrees left, H %.1f", h) << ahead(500.0, -20.0) << h;
            QTest::addRow("1 m, 30 degrees right, H %.1f", h) << ahead(1000.0, 30.0) << h;
        }
    }
    void panelMarksAndBarAgree() {
        QFETCH(QPointF, fixation);
        QFETCH(double, h);
        FreeGazeScene s(fixation);
        Scene& scene = s.scene;
        scene.freeGaze().setHeringHillebrand(h);
        int red = 0;
        int crossed = 0;
        int uncrossed = 0;
        for (int y = 3; y < scene.height(); y += 17) {
            for (int x = 3; x < scene.width(); x += 19) {
                const ObjectImages images = s.drag(QPoint(x, y));
                const Measurements m = MeasureFreeGaze(scene, TPointX(x, y), false);
                if (!m.disparity) {
                    continue; // behind an eye: no image, no marks
                }
                const QString disparity = MeasurementPanel::pointTexts(m).value("disparity");
                const QString at = QStringLiteral("(%1, %2): %3").arg(x).arg(y).arg(disparity);
                const double model =
                    *gaze::relativeDisparity(s.layout().fixation,
                                             s.layout().mapping.toModel(QPointF(x, y)), h) /
                    kDegree * 60.0;
                QVERIFY2(std::abs(shownArcminutes(disparity) - model) <= 0.05 + 1.0 / 120.0,
                         qPrintable(at));
                const TPointX left = images.leftMark;
                const TPointX right = images.rightMark;
                const bool marksRed = scene.picture().pixel(left.x, left.y) == NamedColor::Red &&
                                      scene.picture().pixel(right.x, right.y) == NamedColor::Red;
                QVERIFY2(marksRed == (std::abs(model) <= *m.horopterToleranceArcmin),
                         qPrintable(at));
                QVERIFY2(marksRed == disparity.contains(QStringLiteral("auf dem Horopter")),
                         qPrintable(at));
                if (marksRed) {
                    ++red;
                    continue;
                }
                // The magnified bar stands about the marks' middle column, in one colour.
                int lime = 0;
                int aqua = 0;
                for (int column = 0; column < scene.width(); ++column) {
                    const QRgb pixel = scene.picture().pixel(column, (left.y + right.y) / 2);
                    lime += pixel == NamedColor::Lime ? 1 : 0;
                    aqua += pixel == NamedColor::Aqua ? 1 : 0;
                }
                QVERIFY2((lime > 0) != (aqua > 0), qPrintable(at));
                const QRgb bar = lime > 0 ? NamedColor::Lime : NamedColor::Aqua;
                const bool saysCrossed = !disparity.contains(QStringLiteral("ungekreuzt"));
                QVERIFY(disparity.contains(QStringLiteral("gekreuzt")));
                QVERIFY2(saysCrossed == (bar == NamedColor::Lime),
                         qPrintable(QStringLiteral("(%1, %2): %3").arg(x).arg(y).arg(disparity)));
                ++(saysCrossed ? crossed : uncrossed);
            }
        }
        // The grid has all three kinds of point.
        QVERIFY(red > 0);
        QVERIFY(crossed > 0);
        QVERIFY(uncrossed > 0);
    }

    // P placed on the dash-dotted line, the measured horopter sampled from the model, reads
    // "on the horopter" with red marks, wherever along it and whatever the deviation.
    void onTheMeasuredHoropterReadsSo_data() {
        QTest::addColumn<double>("h");
        QTest::newRow("H 0.1") << 0.1;
        QTest::newRow("H 0.2") << 0.2;
    }
    void onTheMeasuredHoropterReadsSo() {
        QFETCH(double, h);
        FreeGazeScene s(ahead(400.0));
        s.scene.freeGaze().setHeringHillebrand(h);
        int checked = 0;
        for (const QPointF mm :
             gaze::empiricalHoropter(s.layout().fixation, h, 12.0 * kDegree, 13)) {
            const QPoint p = s.onScreen(mm);
            if (!QRect(QPoint(0, 0), QSize(s.scene.width(), s.scene.height())).contains(p)) {
                continue;
            }
            const ObjectImages images = s.drag(p);
            const QString disparity =
                MeasurementPanel::pointTexts(MeasureFreeGaze(s.scene, TPointX(p.x(), p.y()), false))
                    .value("disparity");
            QVERIFY2(disparity.contains(QStringLiteral("auf dem Horopter")), qPrintable(disparity));
            QCOMPARE(s.scene.picture().pixel(images.leftMark.x, images.leftMark.y),
                     NamedColor::Red);
            QCOMPARE(s.scene.picture().pixel(images.rightMark.x, images.rightMark.y),
                     NamedColor::Red);
            ++checked;
        }
        QVERIFY(checked >= 10);
    }

    // Worked by hand: on the circle (H = 0) a point's disparity is the angle it subtends at
    // the two nodal points less the angle F subtends there. F 40 cm ahead, P 1 cm nearer:
    // with the nodal points 6.3 mm in front of the centres of rotation and 63 mm apart,
    // 2 atan(31.5 / 383.8) - 2 atan(31.5 / 393.8) = 9.385° - 9.146° = 0.239°, 14.3′
    // crossed (the nodal points' turn towards F changes the last place only).
    void onePixelNearerThanFReadsItsArcminutes() {
        FreeGazeScene s(ahead(400.0));
        s.scene.freeGaze().setHeringHillebrand(0.0);
        const QPoint p = s.onScreen(ahead(390.0));
        const QPointF pMm = s.layout().mapping.toModel(QPointF(p));
        const auto subtended = [&](QPointF at) {
            const QPointF l = s.layout().fixation.left.nodal - at;
            const QPointF r = s.layout().fixation.right.nodal - at;
            return std::abs(
                std::atan2(l.x() * r.y() - l.y() * r.x(), l.x() * r.x() + l.y() * r.y()));
        };
        const double byHand =
            (subtended(pMm) - subtended(s.layout().fixation.point)) / kDegree * 60.0;
        const QString disparity =
            MeasurementPanel::pointTexts(MeasureFreeGaze(s.scene, TPointX(p.x(), p.y()), false))
                .value("disparity");
        QVERIFY2(disparity.endsWith(QStringLiteral("′ gekreuzt")), qPrintable(disparity));
        QVERIFY2(std::abs(shownArcminutes(disparity) - byHand) <= 0.05, qPrintable(disparity));
        // P's pixel lies within a millimetre of 39 cm.
        QVERIFY2(std::abs(shownArcminutes(disparity) - 14.3) < 1.5, qPrintable(disparity));
    }

    // The second object Q: dragged by its own handle, drawn in its colour, and read with P
    // as F is wheeled from 30 cm to 2 m: each absolute disparity changes by far more than
    // 100′, P's relative disparity to Q by less than 4 % of itself, and the panel says so.
    void secondObjectKeepsTheRelativeDisparity() {
        FreeGazeScene s(ahead(300.0));
        s.scene.freeGaze().setHeringHillebrand(0.0);
        s.scene.freeGaze().setSecondObject(SecondObjectStart(ahead(300.0)));
        s.interaction.enterMode(Mode::Horopter);
        const QPoint q = s.onScreen(*s.scene.freeGaze().secondObjectMm());
        QCOMPARE(s.scene.picture().pixel(q), kSecondObjectColour);

        // Taken by its handle, not by a press for P.
        s.interaction.press(PointerButton::Left, q + QPoint(2, 1));
        const QPoint to = s.onScreen(ahead(500.0));
        s.interaction.move(to);
        s.interaction.release(PointerButton::Left, to);
        QVERIFY(!s.interaction.objectPoint().has_value());
        const QPointF qMm = *s.scene.freeGaze().secondObjectMm();
        QVERIFY(std::hypot(qMm.x(), qMm.y() - 500.0) < 3.0);
        QCOMPARE(s.scene.picture().pixel(to), kSecondObjectColour);

        const QPoint p = s.onScreen(ahead(450.0));
        s.interaction.press(PointerButton::Left, p);
        s.interaction.release(PointerButton::Left, p);
        const auto measured = [&s] {
            return MeasureFreeGaze(s.scene, s.interaction.objectPoint(), false);
        };
        const Measurements placed = measured();
        QVERIFY(placed.relativeDisparity && !placed.changeSincePlacement);
        QVERIFY(*placed.relativeDisparity > 30.0); // P nearer than Q
        QVERIFY(MeasurementPanel::pointTexts(placed).value("relative").endsWith("(P näher)"));

        // The wheel, 5 % of F's distance a step: 39 steps from 30 cm reach 2 m.
        for (int step = 0; step < 39; ++step) {
            s.interaction.moveFixation(1.0, 0.0);
        }
        const double distance =
            std::hypot(s.scene.freeGaze().fixationMm().x(), s.scene.freeGaze().fixationMm().y());
        QVERIFY(std::abs(distance - 2000.0) < 100.0);
        const Measurements moved = measured();
        QVERIFY(moved.changeSincePlacement.has_value());
        const Measurements::Change change = *moved.changeSincePlacement;
        QVERIFY(std::abs(change.p) > 100.0 && std::abs(change.q) > 100.0);
        QVERIFY2(std::abs(change.relative) < 0.04 * *moved.relativeDisparity,
                 qPrintable(QString::number(change.relative)));
        const QString text = MeasurementPanel::pointTexts(moved).value("change");
        QVERIFY2(text.startsWith(QStringLiteral("P +")) && text.contains(QStringLiteral(", Q +")),
                 qPrintable(text));

        // The fusion mode shows one object: no Q there, and none in the panel.
        s.interaction.enterMode(Mode::Fusion);
        const QPoint inFusion = s.onScreen(ahead(450.0));
        s.interaction.press(PointerButton::Left, inFusion);
        s.interaction.release(PointerButton::Left, inFusion);
        QVERIFY(measured().disparity.has_value());
        QVERIFY(!measured().disparityOfQ.has_value());
    }

    // F's own images are on both foveae, and the panel shows F where the model has it.
    void fixationPointIsOnBothFoveae() {
        FreeGazeScene s(ahead(600.0, -15.0));
        const QPoint f = s.onScreen(s.scene.freeGaze().fixationMm());
        const Measurements m = MeasureFreeGaze(s.scene, TPointX(f.x(), f.y()), false);
        const QHash<QString, QString> texts = MeasurementPanel::pointTexts(m);
        // F's pixel lies within half a pixel of F: within a tenth of a degree of both
        // foveae, shown to a hundredth.
        QVERIFY(m.leftImage->degrees < 0.1 && m.rightImage->degrees < 0.1);
        for (const char* side : {"left", "right"}) {
            QVERIFY2(texts.value(side).startsWith(QStringLiteral("0,0")) &&
                         texts.value(side).at(4) == QChar(u'°'),
                     qPrintable(texts.value(side)));
        }
        QVERIFY2(texts.value("disparity").contains(QStringLiteral("\nauf dem Horopter (±")),
                 qPrintable(texts.value("disparity")));
        QCOMPARE(texts.value("distanceF"), QStringLiteral("60,0 cm, 15,0° links"));
        const double vergence = (s.layout().fixation.left.gaze - s.layout().fixation.right.gaze);
        QCOMPARE(texts.value("vergenceF"),
                 QLocale(QLocale::German).toString(vergence / kDegree, 'f', 2) +
                     QStringLiteral("°"));
    }

    // Nearer than the horopter the half-pictures are crossed (the left eye's to the right),
    // farther uncrossed, on it one picture; for F ahead and to the side.
    void fusionHalfPictures_data() {
        QTest::addColumn<QPointF>("fixation");
        QTest::addColumn<double>("along"); // P on the line towards F, in F's distances
        QTest::addColumn<QString>("seen");
        // Single within Panum's band, 10' at the fovea: at 20 cm a millimetre is about
        // 63 / 200^2 rad = 5.4', so 1 mm nearer fuses and 4 mm (22') do not.
        QTest::newRow("ahead, nearer") << ahead(200.0) << 0.6 << "crossed";
        QTest::newRow("ahead, farther") << ahead(200.0) << 2.4 << "uncrossed";
        QTest::newRow("ahead, at F") << ahead(200.0) << 1.0 << "single";
        QTest::newRow("ahead, 1 mm nearer: in the band") << ahead(200.0) << 0.995 << "single";
        QTest::newRow("ahead, 4 mm nearer: out of it") << ahead(200.0) << 0.98 << "crossed";
        QTest::newRow("left, nearer") << ahead(200.0, -20.0) << 0.6 << "crossed";
        QTest::newRow("left, farther") << ahead(200.0, -20.0) << 2.4 << "uncrossed";
        QTest::newRow("left, at F") << ahead(200.0, -20.0) << 1.0 << "single";
        QTest::newRow("far right, nearer") << ahead(1500.0, 25.0) << 0.2 << "crossed";
    }
    void fusionHalfPictures() {
        QFETCH(QPointF, fixation);
        QFETCH(double, along);
        QFETCH(QString, seen);
        FreeGazeScene s(fixation, Mode::Fusion);
        const QPoint p = s.onScreen(s.scene.freeGaze().fixationMm() * along);
        const ObjectImages images = s.click(p);
        const FusionView view = FusionViewOf(s.scene, TPointX(p.x(), p.y()), images);
        const QString verdict = view.single                      ? QStringLiteral("single")
                                : view.leftSeen > view.rightSeen ? QStringLiteral("crossed")
                                                                 : QStringLiteral("uncrossed");
        QCOMPARE(verdict, seen);
        // The panel's verdict is the picture's.
        QCOMPARE(MeasureFreeGaze(s.scene, TPointX(p.x(), p.y()), true).fused, view.single);
        // The pictures stand at the bottom where the view says.
        const auto drawnAt = [&](int column) {
            for (int y = s.scene.height() - 126; y < s.scene.height(); ++y) {
                if (s.scene.picture().pixel(column, y) != NamedColor::White) {
                    return true;
                }
            }
            return false;
        };
        if (view.single) {
            QVERIFY(drawnAt(s.scene.width() / 2));
        } else {
            QVERIFY(drawnAt(view.leftSeen));
            QVERIFY(drawnAt(view.rightSeen));
        }
        if (fixation.x() == 0.0 && !view.single) {
            // Straight ahead the two lie either side of the middle.
            QCOMPARE(view.leftSeen > s.scene.width() / 2, seen == QStringLiteral("crossed"));
            QCOMPARE(view.rightSeen < s.scene.width() / 2, seen == QStringLiteral("crossed"));
        }
    }

    // Behind the eyes neither eye sees the object: the strip along the bottom stays empty.
    void fusionShowsNothingBehindTheEyes() {
        FreeGazeScene s(ahead(400.0), Mode::Fusion);
        const QPoint p = s.onScreen(QPointF(0.0, -20.0));
        s.click(p);
        // Left of the scale bar, which stands at the bottom right.
        for (int x = 0; x < s.scene.width() - 200; x += 3) {
            QCOMPARE(s.scene.picture().pixel(x, s.scene.height() - 30), NamedColor::White);
        }
    }

    // A click where the object cannot stand places nothing and says why; the object drawn
    // before stays. Behind the line through both centres of rotation, and beside one eye
    // where only the other sees it.
    void fusionPlacesNothingWhereAnEyeCannotSee_data() {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<QString>("notice");
        const QString behind =
            QStringLiteral("Dort stünde das Objekt hinter den Augen: kein Objekt gesetzt.");
        const QString oneEye =
            QStringLiteral("Dort sehen nicht beide Augen das Objekt: kein Objekt gesetzt.");
        QTest::newRow("behind the eyes") << QPointF(0.0, -20.0) << behind;
        QTest::newRow("on the line of the eyes") << QPointF(80.0, 0.0) << behind;
        QTest::newRow("far beside the right eye") << QPointF(120.0, 2.0) << oneEye;
        QTest::newRow("in front: placed") << QPointF(30.0, 350.0) << QString();
    }
    void fusionPlacesNothingWhereAnEyeCannotSee() {
        QFETCH(QPointF, at);
        QFETCH(QString, notice);
        FreeGazeScene s(ahead(400.0), Mode::Fusion);
        const QPoint first = s.onScreen(ahead(300.0));
        s.interaction.press(PointerButton::Left, first);
        s.interaction.release(PointerButton::Left, first);
        const QImage before = s.scene.picture();
        const QPoint p = s.onScreen(at);
        const InteractionResponse response = s.interaction.press(PointerButton::Left, p);
        s.interaction.release(PointerButton::Left, p);
        QCOMPARE(response.notice.value_or(QString()), notice);
        if (!notice.isEmpty()) {
            QCOMPARE(s.scene.picture(), before);
            QCOMPARE(s.interaction.objectPoint()->x, first.x());
            QCOMPARE(s.interaction.objectPoint()->y, first.y());
        } else {
            QCOMPARE(s.interaction.objectPoint()->x, p.x());
        }
    }

    // A far object stands near the top edge: its picture is moved down into the workspace,
    // whole, and still holds the object point.
    void fusionKeepsAFarObjectsPictureWhole() {
        FreeGazeScene s(ahead(400.0), Mode::Fusion);
        const QImage& object = s.scene.fusionPicture(0);
        const QPoint p(s.scene.width() / 2 + 100, 5);
        s.interaction.press(PointerButton::Left, p);
        s.interaction.release(PointerButton::Left, p);
        // The picture's top rows are the blue wall: they show in the workspace's first row,
        // beside the object point as in the picture, no longer cut off above it.
        const QRgb wall = object.pixel(40, 1);
        QCOMPARE(s.scene.picture().pixel(p.x(), 1), wall);
        QCOMPARE(s.scene.picture().pixel(p.x() - 38, 1), object.pixel(2, 1));
    }

    // A press on F drags F, a press elsewhere the object point; the eyes follow F.
    void pressNearFDragsF() {
        FreeGazeScene s(ahead(400.0));
        const QPoint p = s.onScreen(ahead(300.0, 10.0));
        s.interaction.press(PointerButton::Left, p);
        s.interaction.release(PointerButton::Left, p);
        QCOMPARE(s.interaction.objectPoint()->x, p.x());
        QVERIFY(!s.interaction.fixationHeld());
        const QPointF pMm = s.layout().mapping.toModel(QPointF(p));

        const QPoint f = s.onScreen(s.scene.freeGaze().fixationMm());
        const QPoint to = s.onScreen(ahead(450.0, -12.0));
        s.interaction.press(PointerButton::Left, f + QPoint(3, -2));
        QVERIFY(s.interaction.fixationHeld());
        QCOMPARE(s.scene.state, State::HoropterDragging);
        s.interaction.move(to);
        const gaze::WorkspaceMapping mapping = s.layout().mapping;
        const QPointF placed = mapping.toModel(QPointF(to));
        QVERIFY(std::hypot(s.scene.freeGaze().fixationMm().x() - placed.x(),
                           s.scene.freeGaze().fixationMm().y() - placed.y()) < 1e-9);
        s.interaction.release(PointerButton::Left, to);
        QCOMPARE(s.scene.state, State::HoropterReady);
        // The object point stays where it was in millimetres (the release may change the
        // scale), and the lenses are the model's nodal points.
        const TPointX kept = *s.interaction.objectPoint();
        QVERIFY(QLineF(s.layout().mapping.toScreen(pMm), QPointF(kept.x, kept.y)).length() <= 1.0);
        const gaze::Fixation fixation = s.layout().fixation;
        QCOMPARE(QPoint(s.scene.LeftLens.x, s.scene.LeftLens.y), s.onScreen(fixation.left.nodal));
        QCOMPARE(QPoint(s.scene.RightLens.x, s.scene.RightLens.y),
                 s.onScreen(fixation.right.nodal));
        QVERIFY(fixation.left.gaze < 0.0 && fixation.right.gaze < 0.0);
    }

    // A drag of F ends with F where the pointer let it go, also after the range grew on
    // the way beyond the top of the workspace; a drag on beyond the top reaches 3 m.
    void dragOfFEndsUnderThePointer_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("scale");
        QTest::newRow("15 cm") << 150.0 << QSize(1280, 720) << 1.0;
        QTest::newRow("40 cm") << 400.0 << QSize(1280, 720) << 1.0;
        QTest::newRow("1 m") << 1000.0 << QSize(1280, 720) << 1.0;
        QTest::newRow("40 cm, zoomed at full screen") << 400.0 << QSize(800, 420) << 2.4;
    }
    void dragOfFEndsUnderThePointer() {
        QFETCH(double, start);
        QFETCH(QSize, size);
        QFETCH(double, scale);
        for (const bool backInside : {true, false}) {
            FreeGazeScene s(ahead(start, 5.0), Mode::Horopter, size, scale);
            const double range = s.scene.freeGaze().rangeMm();
            const QPoint f = roundedPoint(s.layout().fixationPx);
            s.interaction.press(PointerButton::Left, f);
            QVERIFY(s.interaction.fixationHeld());
            const QPoint top(f.x() + 30, 60);
            for (int y = top.y(); y >= -80; y -= 10) {
                s.interaction.move(QPoint(top.x(), y));
            }
            QVERIFY(s.scene.freeGaze().rangeMm() > range);
            // Back on the workspace, 2 m ahead and to the left on the grown scale.
            const QPoint release =
                backInside ? s.onScreen(ahead(2000.0, -15.0)) : QPoint(top.x(), -80);
            if (backInside) {
                s.interaction.move(release);
            }
            s.interaction.release(PointerButton::Left, release);
            QVERIFY(!s.interaction.fixationHeld());
            const QPointF f2 = s.scene.freeGaze().fixationMm();
            if (backInside) {
                QVERIFY2(QLineF(s.layout().fixationPx, QPointF(release)).length() <= 1.0,
                         qPrintable(QStringLiteral("%1, %2")
                                        .arg(s.layout().fixationPx.x())
                                        .arg(s.layout().fixationPx.y())));
                QVERIFY(s.scene.freeGaze().rangeMm() != range);
            } else {
                QVERIFY2(std::abs(std::hypot(f2.x(), f2.y()) - kFarthestFixationMm) < 1e-6,
                         qPrintable(QString::number(std::hypot(f2.x(), f2.y()))));
                QVERIFY(QRectF(0, 0, size.width(), size.height()).contains(s.layout().fixationPx));
            }
            // The handle is drawn where F is.
            QVERIFY(darkNear(s.scene.picture(), s.layout().fixationPx, scale, 2));
        }
    }

    // At full screen's zoom, F at 40 cm: a press a centimetre nearer or farther than F
    // places P, a press on F's drawn handle takes F.
    void pressBesideFPlacesP_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("offsetMm");
        QTest::addColumn<bool>("takesF");
        for (const double scale : {1.0, 2.0, 2.4, 3.0}) {
            const QByteArray at = QByteArray::number(scale);
            QTest::newRow(at + ", 1 cm nearer") << scale << -10.0 << false;
            QTest::newRow(at + ", 1 cm farther") << scale << 10.0 << false;
            QTest::newRow(at + ", on F") << scale << 0.0 << true;
            QTest::newRow(at + ", on the ring") << scale << std::nan("") << true;
        }
    }
    void pressBesideFPlacesP() {
        QFETCH(double, scale);
        QFETCH(double, offsetMm);
        QFETCH(bool, takesF);
        // A 1920 x 1080 screen less the bars, in logical pixels at the zoom.
        const QSize size(static_cast<int>(1920 / scale), static_cast<int>(1000 / scale));
        FreeGazeScene s(ahead(400.0), Mode::Horopter, size, scale);
        const QPointF f = s.layout().fixationPx;
        const double ring = (kFixationGrabRadius - 2.0) / scale;
        const QPoint at = std::isnan(offsetMm) ? roundedPoint(f + QPointF(ring, 0.0))
                                               : s.onScreen(ahead(400.0 + offsetMm));
        // The handle is drawn small: its ring, and nothing a centimetre off F.
        QVERIFY(darkNear(s.scene.picture(), f + QPointF(ring, 0.0), scale, 0));
        QVERIFY(!darkNear(s.scene.picture(), QPointF(s.onScreen(ahead(390.0))), scale, 0));
        // Its letter stands on the white of the workspace, up and to the right of it.
        const QSize letter = s.scene.canvas().TextExtent(QStringLiteral("F"));
        const QPoint corner =
            roundedPoint(f) +
            QPoint(static_cast<int>(std::ceil(ring + 2.0 / scale)), -letter.height());
        int coloured = 0;
        for (int y = 0; y < letter.height(); ++y) {
            for (int x = 0; x < letter.width(); ++x) {
                coloured +=
                    s.scene.picture().pixel(roundedPoint(QPointF(corner + QPoint(x, y)) * scale)) !=
                            NamedColor::White
                        ? 1
                        : 0;
            }
        }
        QVERIFY2(coloured < letter.width() * letter.height() / 2,
                 qPrintable(QString::number(coloured)));
        s.interaction.press(PointerButton::Left, at);
        QCOMPARE(s.interaction.fixationHeld(), takesF);
        QCOMPARE(s.interaction.objectPoint().has_value(), !takesF);
        s.interaction.release(PointerButton::Left, at);
        QCOMPARE(s.scene.freeGaze().fixationMm(), ahead(400.0));
    }

    // Eyes too small to see them turn get an enlarged copy at the bottom left, above the
    // projection lines and the fusion mode's strip; eyes large enough get none.
    void smallEyesAreShownEnlarged_data() {
        QTest::addColumn<double>("distance");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("enlarged");
        const int horopter = static_cast<int>(Mode::Horopter);
        QTest::newRow("40 cm") << 400.0 << horopter << false;
        QTest::newRow("1 m") << 1000.0 << horopter << true;
        QTest::newRow("3 m") << 3000.0 << horopter << true;
        QTest::newRow("3 m, fusion") << 3000.0 << static_cast<int>(Mode::Fusion) << true;
    }
    void smallEyesAreShownEnlarged() {
        QFETCH(double, distance);
        QFETCH(int, mode);
        QFETCH(bool, enlarged);
        FreeGazeScene s(ahead(distance, -10.0), static_cast<Mode>(mode));
        const FreeGazeLayout layout = s.layout();
        QCOMPARE(gaze::kAxialLength * layout.mapping.pixelsPerMm < 24.0, enlarged);
        // The quarter left of the eyes, below the middle and above the projection lines.
        const QRect corner(0, s.scene.height() / 2, s.scene.width() / 4, s.scene.height() / 2 - 57);
        int darkPixels = 0;
        for (int y = corner.top(); y <= corner.bottom(); ++y) {
            for (int x = corner.left(); x <= corner.right(); ++x) {
                darkPixels += dark(s.scene.background().pixel(x, y)) ? 1 : 0;
            }
        }
        // Two eyes 48 pixels across outline far more than this.
        QVERIFY2(enlarged ? darkPixels > 200 : darkPixels == 0,
                 qPrintable(QString::number(darkPixels)));
    }

    // The arrow keys move P onto F's handle and past it, never F.
    void arrowKeysMovePastF() {
        FreeGazeScene s(ahead(400.0));
        const QPointF f = s.scene.freeGaze().fixationMm();
        const QPoint start = s.onScreen(f) + QPoint(20, 0);
        s.interaction.press(PointerButton::Left, start);
        s.interaction.release(PointerButton::Left, start);
        for (int i = 0; i < 40; ++i) {
            s.interaction.moveByKeys(QPoint(-1, 0));
        }
        QCOMPARE(s.scene.freeGaze().fixationMm(), f);
        QCOMPARE(QPoint(s.interaction.objectPoint()->x, s.interaction.objectPoint()->y),
                 start - QPoint(40, 0));
    }

    // The trace's dots lie where the marks agree, and the saved trace gives their places in
    // the model's centimetres with a disparity within a column of zero.
    void traceIsSavedInTheModelsUnits() {
        FreeGazeScene s(ahead(400.0, -10.0));
        s.scene.horopterOptions.trace = true;
        const QPoint near = s.onScreen(ahead(250.0, -10.0));
        const QPoint far = s.onScreen(ahead(700.0, -10.0));
        s.interaction.press(PointerButton::Left, near);
        for (int i = 1; i <= 100; ++i) {
            s.interaction.move(near + (far - near) * i / 100);
        }
        s.interaction.release(PointerButton::Left, far);
        QVERIFY(!s.scene.Trace.empty());
        const QList<QByteArray> rows =
            traceCsv(s.scene, std::nullopt, PhysicalScale{}, "header").split('\n');
        QCOMPARE(rows.size(), static_cast<qsizetype>(s.scene.Trace.size()) + 2);
        const TPointX dot = s.scene.Trace.front();
        const QList<QByteArray> cells = rows.at(1).split(',');
        const QPointF mm = s.layout().mapping.toModel(QPointF(dot.x, dot.y));
        QCOMPARE(cells.at(2).toDouble(), std::round(mm.x() * 10.0) / 100.0);
        QCOMPARE(cells.at(3).toDouble(), std::round(mm.y() * 10.0) / 100.0);
        QVERIFY(std::abs(cells.at(5).toDouble()) <= 36.0);
    }

    // Each mode lays the eyes out for itself (the fusion mode keeps its strip of pictures
    // free), and where they are drawn is where the model projects through them.
    void eyesFollowTheModeEntered_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("fusion, then horopter")
            << static_cast<int>(Mode::Fusion) << static_cast<int>(Mode::Horopter);
        QTest::newRow("horopter, then fusion")
            << static_cast<int>(Mode::Horopter) << static_cast<int>(Mode::Fusion);
    }
    void eyesFollowTheModeEntered() {
        QFETCH(int, from);
        QFETCH(int, to);
        FreeGazeScene s(ahead(300.0), static_cast<Mode>(from));
        const int before = s.scene.LeftLens.y;
        s.interaction.enterMode(static_cast<Mode>(to));
        QVERIFY(s.scene.LeftLens.y != before);
        const gaze::Fixation fixation = s.layout().fixation;
        QCOMPARE(QPoint(s.scene.LeftLens.x, s.scene.LeftLens.y), s.onScreen(fixation.left.nodal));
        QVERIFY(dark(s.scene.background().pixel(s.onScreen(fixation.left.nodal))));
    }

    // A workspace too small for the eyes: no layout, and every step still runs.
    void tooSmallAWorkspaceHoldsNoEyes() {
        FreeGazeScene s(ahead(400.0), Mode::Horopter, QSize(100, 60));
        QVERIFY(!FreeGazeLayoutOf(s.scene));
        s.interaction.press(PointerButton::Left, QPoint(50, 30));
        s.interaction.move(QPoint(52, 20));
        s.interaction.release(PointerButton::Left, QPoint(52, 20));
        s.interaction.drawFigure(&DrawTheoreticalHoropter);
        s.interaction.drawFigure(&DrawPanumArea);
        QCOMPARE(s.interaction.moveFixation(1.0).damage, s.scene.picture().rect());
        QCOMPARE(MeasureFreeGaze(s.scene, TPointX(52, 20), false).vergenceAtF, std::nullopt);
        s.interaction.resize(QSize(800, 600));
        QVERIFY(FreeGazeLayoutOf(s.scene));
        QCOMPARE(s.scene.freeGaze().fixationMm(), ahead(400.0) * 1.05);
    }

    // P keeps its place in the world through any number of new layouts (window sizes, F
    // wheeled away and back): the panel measures it exactly where the pointer put it.
    void objectKeepsItsPlaceThroughNewLayouts() {
        FreeGazeScene s(ahead(400.0));
        const QPoint p = s.onScreen(ahead(390.0, 2.0));
        s.interaction.press(PointerButton::Left, p);
        s.interaction.release(PointerButton::Left, p);
        const QPointF placed = s.layout().mapping.toModel(QPointF(p));
        const auto disparity = [&] {
            return *MeasureFreeGaze(s.scene, s.interaction.objectPoint(), false).disparity;
        };
        const double before = disparity();
        // Each new layout rounds P to its own pixels; twenty of them would carry a pixel's
        // place away from where P was put.
        for (int round = 0; round < 20; ++round) {
            s.interaction.resize(QSize(700 + 37 * round, 500 + 23 * (round % 7)));
            s.interaction.moveFixation(round % 2 == 0 ? 9.0 : -9.0);
        }
        s.interaction.resize(QSize(1280, 720));
        QCOMPARE(*s.scene.freeGaze().objectMm(), placed);
        QVERIFY2(std::abs(disparity() - before) < 1e-6,
                 qPrintable(QStringLiteral("%1′ -> %2′").arg(before).arg(disparity())));
    }

    // A larger eye separation moves the eyes apart.
    void eyeSeparationMovesTheEyes() {
        FreeGazeScene s(ahead(400.0));
        const auto apart = [&] {
            const FreeGazeLayout layout = s.layout();
            return layout.mapping.toModel(QPointF(s.scene.RightLens.x, s.scene.RightLens.y)).x() -
                   layout.mapping.toModel(QPointF(s.scene.LeftLens.x, s.scene.LeftLens.y)).x();
        };
        const double at63 = apart();
        s.scene.freeGaze().setEyeSeparation(80.0);
        s.interaction.resize(QSize(s.scene.width(), s.scene.height()));
        // The nodal points lie a little nearer together than the centres of rotation, as the
        // eyes converge; rounding to pixels costs at most a pixel each.
        const double tolerance = 2.0 / s.layout().mapping.pixelsPerMm;
        QVERIFY(std::abs(at63 - 63.0) < 1.0 + tolerance);
        QVERIFY(std::abs(apart() - 80.0) < 1.0 + tolerance);
        QCOMPARE(s.layout().fixation.left.centre, QPointF(-40.0, 0.0));
    }

    // The wheel and the keys: steps along F's direction, turns about the eyes' midpoint,
    // and the limits of 10 cm and 3 m.
    void wheelAndKeysMoveF_data() {
        QTest::addColumn<double>("steps");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("direction");
        QTest::newRow("a step farther") << 1.0 << 0.0 << 420.0 << 10.0;
        QTest::newRow("two steps nearer") << -2.0 << 0.0 << 400.0 / 1.05 / 1.05 << 10.0;
        QTest::newRow("turned left") << 0.0 << -15.0 << 400.0 << -5.0;
        QTest::newRow("far beyond 3 m") << 200.0 << 0.0 << 3000.0 << 10.0;
        QTest::newRow("nearer than 10 cm") << -200.0 << 0.0 << 100.0 << 10.0;
    }
    void wheelAndKeysMoveF() {
        QFETCH(double, steps);
        QFETCH(double, degrees);
        QFETCH(double, distance);
        QFETCH(double, direction);
        FreeGazeScene s(ahead(400.0, 10.0));
        // Everything is drawn afresh for the new F, so all of it is to be repainted.
        QCOMPARE(s.interaction.moveFixation(steps, degrees).damage, s.scene.picture().rect());
        const QPointF f = s.scene.freeGaze().fixationMm();
        QVERIFY2(std::abs(std::hypot(f.x(), f.y()) - distance) < 1e-6,
                 qPrintable(QString::number(std::hypot(f.x(), f.y()))));
        QVERIFY(std::abs(std::atan2(f.x(), f.y()) / kDegree - direction) < 1e-6);
        // The workspace reaches a quarter beyond F, and F's handle is drawn where F is.
        QVERIFY(s.scene.freeGaze().rangeMm() >= distance * 1.25 - 1e-9 ||
                s.scene.freeGaze().rangeMm() == kFarthestFixationMm);
        const QPoint ring =
            roundedPoint(s.layout().fixationPx + QPointF(kFixationGrabRadius - 2.0, 0.0));
        QVERIFY(s.scene.picture().pixel(ring) != NamedColor::White);
    }

    // A and D turn F about the midpoint between the eyes at its distance, a degree a press
    // (five with Shift), never back the other way, and stop at 80 degrees; W and S change
    // only the distance. However far F goes, the workspace follows it: its handle is drawn
    // where the model has F, never pulled back into the picture.
    void keysTurnFAtItsDistance_data() {
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("direction");
        QTest::addColumn<char>("key");
        QTest::addColumn<int>("presses");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<double>("endDistance");
        QTest::addColumn<double>("endDirection");
        QTest::newRow("A from 40 cm ahead to the limit")
            << 400.0 << 0.0 << 'A' << 200 << false << 400.0 << -80.0;
        QTest::newRow("Shift+D from 40 cm ahead to the limit")
            << 400.0 << 0.0 << 'D' << 60 << true << 400.0 << 80.0;
        QTest::newRow("D at 3 m") << 3000.0 << 0.0 << 'D' << 100 << false << 3000.0 << 80.0;
        QTest::newRow("A at 10 cm") << 100.0 << 0.0 << 'A' << 90 << false << 100.0 << -80.0;
        QTest::newRow("A at 1 m across straight ahead")
            << 1000.0 << 10.0 << 'A' << 40 << false << 1000.0 << -30.0;
        QTest::newRow("Shift+A from far right")
            << 400.0 << 78.0 << 'A' << 5 << true << 400.0 << 53.0;
        QTest::newRow("D at the limit") << 700.0 << 80.0 << 'D' << 3 << false << 700.0 << 80.0;
        QTest::newRow("W to 3 m far left")
            << 400.0 << -60.0 << 'W' << 60 << false << 3000.0 << -60.0;
        QTest::newRow("S to 10 cm far right")
            << 400.0 << 70.0 << 'S' << 60 << false << 100.0 << 70.0;
        QTest::newRow("Shift+W") << 400.0 << 30.0 << 'W' << 2 << true
                                 << 400.0 * std::pow(1.05, 10.0) << 30.0;
    }
    void keysTurnFAtItsDistance() {
        QFETCH(double, distance);
        QFETCH(double, direction);
        QFETCH(char, key);
        QFETCH(int, presses);
        QFETCH(bool, shift);
        QFETCH(double, endDistance);
        QFETCH(double, endDirection);
        // The window's first size: no wider than tall enough for F far to the side.
        FreeGazeScene s(ahead(distance, direction), Mode::Horopter, QSize(800, 600));
        const double by = shift ? 5.0 : 1.0;
        const bool turns = key == 'A' || key == 'D';
        const double sign = key == 'A' || key == 'S' ? -1.0 : 1.0;
        const auto distanceOfF = [&] {
            return std::hypot(s.scene.freeGaze().fixationMm().x(),
                              s.scene.freeGaze().fixationMm().y());
        };
        const auto directionOfF = [&] {
            return std::atan2(s.scene.freeGaze().fixationMm().x(),
                              s.scene.freeGaze().fixationMm().y()) /
                   kDegree;
        };
        for (int press = 1; press <= presses; ++press) {
            const double before = turns ? directionOfF() : distanceOfF();
            s.interaction.moveFixation(turns ? 0.0 : sign * by, turns ? sign * by : 0.0);
            const double after = turns ? directionOfF() : distanceOfF();
            QVERIFY2(
                sign * (after - before) >= -1e-9,
                qPrintable(QStringLiteral("press %1: %2 -> %3").arg(press).arg(before).arg(after)));
            QVERIFY(std::abs((turns ? distanceOfF() : directionOfF()) -
                             (turns ? distance : direction)) < (turns ? 0.1 : 0.01));
            const FreeGazeLayout layout = s.layout();
            QVERIFY(QRectF(0, 0, s.scene.width(), s.scene.height()).contains(layout.fixationPx));
        }
        QVERIFY2(std::abs(distanceOfF() - endDistance) < 0.1,
                 qPrintable(QString::number(distanceOfF())));
        QVERIFY2(std::abs(directionOfF() - endDirection) < 0.01,
                 qPrintable(QString::number(directionOfF())));
        // F's handle is drawn at F.
        QVERIFY(darkNear(s.scene.picture(),
                         s.layout().fixationPx + QPointF(kFixationGrabRadius - 2.0, 0.0), 1.0));
    }

    // The workspace reaches a quarter beyond F in F's own direction, at every distance up to
    // 3 m and every direction up to 80 degrees, in both modes and on a narrow workspace.
    void workspaceReachesAQuarterBeyondF_data() {
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("direction");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("size");
        const int horopter = static_cast<int>(Mode::Horopter);
        const int fusion = static_cast<int>(Mode::Fusion);
        const QSize wide(1280, 720);
        const QSize narrow(480, 900);
        QTest::newRow("10 cm") << 100.0 << 0.0 << horopter << wide;
        QTest::newRow("40 cm") << 400.0 << 0.0 << horopter << wide;
        QTest::newRow("1 m") << 1000.0 << 0.0 << horopter << wide;
        QTest::newRow("2.5 m") << 2500.0 << 0.0 << horopter << wide;
        QTest::newRow("3 m") << 3000.0 << 0.0 << horopter << wide;
        QTest::newRow("3 m, fusion") << 3000.0 << 0.0 << fusion << wide;
        QTest::newRow("3 m, narrow") << 3000.0 << 0.0 << horopter << narrow;
        QTest::newRow("3 m, 80 degrees right") << 3000.0 << 80.0 << horopter << wide;
        QTest::newRow("1.5 m, 45 degrees left, fusion") << 1500.0 << -45.0 << fusion << wide;
        QTest::newRow("60 cm, 79 degrees left, narrow") << 600.0 << -79.0 << horopter << narrow;
    }
    void workspaceReachesAQuarterBeyondF() {
        QFETCH(double, distance);
        QFETCH(double, direction);
        QFETCH(int, mode);
        QFETCH(QSize, size);
        FreeGazeScene s(ahead(distance, direction), static_cast<Mode>(mode), size);
        const FreeGazeLayout layout = s.layout();
        QCOMPARE(s.scene.freeGaze().fixationMm(), ahead(distance, direction));
        const QPointF beyond = layout.mapping.toScreen(ahead(1.25 * distance, direction));
        QVERIFY2(QRectF(0, 0, s.scene.width(), s.scene.height()).contains(beyond),
                 qPrintable(QStringLiteral("%1, %2").arg(beyond.x()).arg(beyond.y())));
    }

    // Outside the free gaze, or while the pointer holds something, F stays.
    void fixationStaysOutsideFreeGaze() {
        FreeGazeScene s(ahead(400.0));
        s.interaction.press(PointerButton::Left, s.onScreen(ahead(250.0)));
        QCOMPARE(s.interaction.moveFixation(1.0).damage, QRect());
        s.interaction.release(PointerButton::Left, s.onScreen(ahead(250.0)));
        s.scene.freeGaze().setEnabled(false);
        QCOMPARE(s.interaction.moveFixation(1.0).damage, QRect());
        QCOMPARE(s.scene.freeGaze().fixationMm(), ahead(400.0));
    }

    // The four figures lie where the model puts them, and move with F.
    void figuresFollowF() {
        FreeGazeScene s(ahead(500.0, -10.0), Mode::Horopter, QSize(1280, 720), 2.0);
        for (const FigureDrawing draw : {&DrawPanumArea, &DrawTheoreticalHoropter,
                                         &DrawEmpiricalHoropter, &DrawFixationPoint}) {
            s.interaction.drawFigure(draw);
        }
        const auto checkFigures = [&] {
            const FreeGazeLayout layout = s.layout();
            const gaze::WorkspaceMapping& mapping = layout.mapping;
            const gaze::Fixation& fixation = layout.fixation;
            const gaze::Circle circle = *gaze::viethMuellerCircle(fixation);
            // The circle in Background at sampled points in front of the eyes.
            for (double t = -60.0; t <= 60.0; t += 20.0) {
                const QPointF towardsF = (fixation.point - circle.centre) / circle.radius;
                const double a = std::atan2(towardsF.x(), towardsF.y()) + t * kDegree;
                const QPointF mm =
                    circle.centre + circle.radius * QPointF(std::sin(a), std::cos(a));
                // Laid into Background, and shown on the workspace.
                QVERIFY2(darkNear(s.scene.background(), mapping.toScreen(mm), 2.0, 1),
                         qPrintable(QString::number(t)));
                QVERIFY2(darkNear(s.scene.picture(), mapping.toScreen(mm), 2.0, 1),
                         qPrintable(QString::number(t)));
            }
            // The fixation lines pass the nodal points.
            QVERIFY(darkNear(s.scene.background(), mapping.toScreen(fixation.left.nodal), 2.0));
            // Panum's area: silver within the fusion limit off the measured horopter, white
            // beyond it, on lines of sight 8 and 12 degrees off the left eye's axis (the
            // fixation lines run along the axes), where the band has widened.
            const double h = s.scene.freeGaze().heringHillebrand();
            for (const double degrees : {-12.0, -8.0, 8.0, 12.0}) {
                const auto pixelAt = [&](double share) {
                    const auto limit = [share](double e) {
                        return share * gaze::panumHalfWidth(e, gaze::FusionTarget::Fine);
                    };
                    const auto mm =
                        gaze::detail::pointWithDisparity(fixation, h, degrees * kDegree, limit);
                    Q_ASSERT(mm.has_value());
                    const QPoint at = roundedPoint(mapping.toScreen(*mm) * 2.0);
                    Q_ASSERT(s.scene.background().rect().contains(at));
                    return s.scene.background().pixel(at);
                };
                const QString at = QString::number(degrees);
                QVERIFY2(pixelAt(0.5) == NamedColor::Silver, qPrintable(at));
                QVERIFY2(pixelAt(-0.5) == NamedColor::Silver, qPrintable(at));
                QVERIFY2(pixelAt(1.6) == NamedColor::White, qPrintable(at));
                QVERIFY2(pixelAt(-1.6) == NamedColor::White, qPrintable(at));
            }
        };
        checkFigures();
        const QPointF before = s.layout().fixationPx;
        s.interaction.moveFixation(-4.0, 15.0);
        QVERIFY(QLineF(before, s.layout().fixationPx).length() > 20.0);
        checkFigures();
    }

    // A drag of F draws its steps without making Background, which only erasing needs:
    // every step still shows exactly the scene drawn in full for that F, a figure drawn
    // during the drag and the release make Background as a full drawing would, and P's
    // erase after the drag leaves nothing behind.
    void fixationDragStepsDrawTheFullScene() {
        const auto fullDrawing = [](const FreeGazeScene& s) {
            FreeGazeScene full(s.scene.freeGaze().fixationMm(), Mode::Horopter, QSize(1280, 720),
                               2.0);
            full.scene.freeGaze().setRange(s.scene.freeGaze().rangeMm(),
                                           s.scene.freeGaze().fieldDegrees());
            full.interaction.restore(s.interaction.journal());
            return std::pair(full.scene.picture(), full.scene.background());
        };
        FreeGazeScene s(ahead(400.0), Mode::Horopter, QSize(1280, 720), 2.0);
        for (const FigureDrawing draw :
             {&DrawPanumArea, &DrawTheoreticalHoropter, &DrawEmpiricalHoropter}) {
            s.interaction.drawFigure(draw);
        }
        const QPoint p = s.onScreen(ahead(330.0, 6.0));
        s.interaction.press(PointerButton::Left, p);
        s.interaction.release(PointerButton::Left, p);
        const QPoint f = s.onScreen(s.scene.freeGaze().fixationMm());
        s.interaction.press(PointerButton::Left, f);
        QVERIFY(s.interaction.fixationHeld());
        s.interaction.move(f + QPoint(6, 3));
        QCOMPARE(s.scene.picture(), fullDrawing(s).first);
        s.interaction.drawFigure(&DrawFixationPoint);
        QCOMPARE(s.scene.background(), fullDrawing(s).second);
        s.interaction.move(f + QPoint(-5, 4));
        QCOMPARE(s.scene.picture(), fullDrawing(s).first);
        s.interaction.release(PointerButton::Left, f + QPoint(-5, 4));
        const auto [picture, background] = fullDrawing(s);
        QCOMPARE(s.scene.picture(), picture);
        QCOMPARE(s.scene.background(), background);
        // P dragged away and back erases its lines through Background.
        const QPoint kept(s.interaction.objectPoint()->x, s.interaction.objectPoint()->y);
        s.interaction.press(PointerButton::Left, kept);
        s.interaction.move(kept + QPoint(40, -30));
        s.interaction.move(kept);
        s.interaction.release(PointerButton::Left, kept);
        QCOMPARE(s.scene.picture(), fullDrawing(s).first);
    }

    // F and P keep their places in millimetres on a workspace of another size.
    void placesSurviveAResize() {
        FreeGazeScene s(ahead(700.0, 12.0), Mode::Horopter, QSize(1280, 720));
        const QPoint p = s.onScreen(ahead(350.0, -8.0));
        s.interaction.press(PointerButton::Left, p);
        s.interaction.release(PointerButton::Left, p);
        const QPointF pMm = s.layout().mapping.toModel(QPointF(p));
        s.interaction.resize(QSize(900, 1000));
        QCOMPARE(s.scene.freeGaze().fixationMm(), ahead(700.0, 12.0));
        const FreeGazeLayout layout = s.layout();
        const TPointX moved = *s.interaction.objectPoint();
        QVERIFY(QLineF(QPointF(moved.x, moved.y), layout.mapping.toScreen(pMm)).length() <= 1.0);
        QCOMPARE(QPoint(s.scene.LeftLens.x, s.scene.LeftLens.y),
                 s.onScreen(layout.fixation.left.nodal));
    }
};

QTEST_MAIN(FreeGazeTest)
#include "test_free_gaze.moc"
