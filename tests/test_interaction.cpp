// The interaction model without a window: for each state and event, the next state, whether
// the workspace changes, and what the window is asked to do. Every changed pixel must lie
// in the damage the window is told to repaint.

#include "scene/interaction/interaction.h"
#include "scene/picture_eyes/draw_commands.h"
#include "scene/picture_eyes/eye_layout.h"
#include "scene/scene.h"

#include <QtTest>

#include <functional>
#include <random>

namespace {

// Places in the tables are worked out from this size: the centre is (350, 280), the last column
// 699, and the shifts for other sizes are differences from 700 and 560.
constexpr QSize kSize(700, 560);

using Event = std::function<InteractionResponse(Interaction&)>;

// The closure copies x and y, since a table row keeps it long after this function has returned. It
// runs later on the Interaction that the test builds for its row.
Event leftPress(int x, int y) {
    return [=](Interaction& i) { return i.press(PointerButton::Left, QPoint(x, y)); };
}
Event moveTo(int x, int y) {
    return [=](Interaction& i) { return i.move(QPoint(x, y)); };
}
Event leftRelease(int x, int y) {
    return [=](Interaction& i) { return i.release(PointerButton::Left, QPoint(x, y)); };
}

// A step that can be taken at a shifted place, for the same drawing on another layout.
using Step = std::function<InteractionResponse(Interaction&, QPoint shift)>;
// Names the pointer action that at wraps, so one function can build all three kinds of step.
enum StepKind { Press, Move, Release };

Step at(PointerButton button, int x, int y, StepKind kind) {
    return [=](Interaction& i, QPoint shift) {
        // The shift is added when the step runs, not when it is built. One list of steps can
        // therefore be played unshifted on one scene and moved on another.
        const QPoint p = QPoint(x, y) + shift;
        switch (kind) {
        case Press:
            return i.press(button, p);
        case Move:
            return i.move(p);
        case Release:
            break;
        }
        // Reached for Release, which leaves the switch by break, so each kind returns a response.
        return i.release(button, p);
    };
}

// A caption takes no place of its own and ignores the shift. In the lists it follows a right
// release, which records LabelPos and has already been shifted.
Step caption(const QString& text, const QString& secondLine) {
    return [=](Interaction& i, QPoint) { return i.caption(text, secondLine); };
}

// The smallest rectangle holding every pixel that differs between the two pictures.
QRect changedBox(const QImage& before, const QImage& after) {
    // Pictures of different sizes cannot be compared pixel by pixel, so the whole new picture
    // counts as changed.
    if (before.size() != after.size()) {
        return after.rect();
    }
    QRect box;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                // Uniting with the null box that the search starts from gives just this pixel; if
                // no pixel differs, the result stays null and isEmpty is true.
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// Reads the mode from the journal and not from scene.state, so a test can check that a restored
// drawing is also recorded under its mode again.
Mode modeOfJournal(const Interaction& interaction) {
    return interaction.journal().mode;
}

// A scene in the state of a row: a mode entered, then the events that lead to the state.
struct Start {
    Mode mode;
    // Sent in this order after the mode is entered; empty means the state right after entering.
    QList<Event> before;
};

} // namespace

// QtTest keeps the table's values in QVariants, so each type used as a column must be declared as
// a metatype, outside any namespace and before its first use.
Q_DECLARE_METATYPE(Event)
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Mode)
Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(State)

class InteractionTest : public QObject {
    Q_OBJECT

    // Enters the row's mode and sends the events that lead to its state.
    static void replay(Interaction& interaction, const Start& start) {
        // Entering comes first because it sets the state from which the events start. The
        // responses are dropped: the tests look at the damage of the one event that follows.
        interaction.enterMode(start.mode);
        for (const Event& e : start.before) {
            e(interaction);
        }
    }

    static void prepare(Scene& scene) {
        UseEyePicture(scene, QStringLiteral(DUOCULA_EYE_PICTURE));
        // A constant time, so that two scenes prepared one after the other cannot differ by the
        // clock when their pictures are compared pixel for pixel.
        scene.Clock = [] { return std::int64_t{1'765'000'000}; };
        // With all three options on, a horopter drag draws marks, bar and trace dots too, and the
        // damage checks cover them as well. They are set here because the mode is entered only
        // afterwards.
        scene.horopterOptions = {.trace = true, .projection = true, .disparityBar = true};
        scene.resizePicture(kSize.width(), kSize.height());
        scene.clearWorkspace();
    }

private slots:
    // Each row gives a start, the state it must have reached, one event, the state after it, and
    // whether any pixel changes. The column names must match those fetched in transitions.
    void transitions_data() {
        QTest::addColumn<Start>("start");
        QTest::addColumn<State>("from");
        QTest::addColumn<Event>("event");
        QTest::addColumn<State>("to");
        QTest::addColumn<bool>("draws");

        const Start none{Mode::None, {}};
        const Start horopter{Mode::Horopter, {}};
        const Start horopterDrag{Mode::Horopter, {leftPress(200, 120)}};
        const Start fusion{Mode::Fusion, {}};
        const Start autostereo{Mode::Autostereo, {}};
        const Start autostereoDrag{Mode::Autostereo, {leftPress(300, 100)}};
        const Start stereo{Mode::Stereo, {}};
        // The move is part of the start: it puts the patch 260 - 200 = 60 pixels to the side, so
        // the rows that follow have a strip to refill or a patch to shift on.
        const Start stereoDrag{Mode::Stereo, {leftPress(200, 120), moveTo(260, 140)}};

        // Without a mode, press, move and release all leave both the state and the picture as they
        // are.
        QTest::newRow("no mode: press")
            << none << State::NoMode << leftPress(100, 100) << State::NoMode << false;
        QTest::newRow("no mode: move")
            << none << State::NoMode << moveTo(150, 120) << State::NoMode << false;
        QTest::newRow("no mode: release")
            << none << State::NoMode << leftRelease(150, 120) << State::NoMode << false;

        QTest::newRow("horopter: press starts the drag")
            << horopter << State::HoropterReady << leftPress(200, 120) << State::HoropterDragging
            << true;
        // A move counts only between press and release; in the ready state it must leave the
        // picture alone.
        QTest::newRow("horopter: move without a drag")
            << horopter << State::HoropterReady << moveTo(260, 140) << State::HoropterReady
            << false;
        QTest::newRow("horopter: move while dragging")
            << horopterDrag << State::HoropterDragging << moveTo(260, 140)
            << State::HoropterDragging << true;
        // The state is already dragging, and the drawing stays at (200, 120) although the press is
        // at (300, 100).
        QTest::newRow("horopter: a second press while dragging only projects")
            << horopterDrag << State::HoropterDragging << leftPress(300, 100)
            << State::HoropterDragging << false;
        // The release lies at another place than the press, which shows that letting go draws
        // nothing there and leaves the last drawing standing.
        QTest::newRow("horopter: release keeps the drawing")
            << horopterDrag << State::HoropterDragging << leftRelease(260, 140)
            << State::HoropterReady << false;

        // This mode has no dragging state: a press draws and stays in FusionReady, so the move in
        // the next row finds no drag to continue.
        QTest::newRow("fusion: every press draws")
            << fusion << State::FusionReady << leftPress(200, 120) << State::FusionReady << true;
        QTest::newRow("fusion: moves draw nothing")
            << fusion << State::FusionReady << moveTo(260, 140) << State::FusionReady << false;

        QTest::newRow("autostereogram: press starts the drag")
            << autostereo << State::AutostereoReady << leftPress(300, 100)
            << State::AutostereoDragging << true;
        QTest::newRow("autostereogram: move while dragging")
            << autostereoDrag << State::AutostereoDragging << moveTo(340, 80)
            << State::AutostereoDragging << true;
        QTest::newRow("autostereogram: release")
            << autostereoDrag << State::AutostereoDragging << leftRelease(340, 80)
            << State::AutostereoReady << false;

        // The press restores the pair as first drawn, which is what the mode showed.
        QTest::newRow("stereogram: press") << stereo << State::StereoReady << leftPress(200, 120)
                                           << State::StereoDragging << false;
        // The pointer goes from 260 to 280, so the patch moves on from 60 to 80 pixels beside its
        // first place.
        QTest::newRow("stereogram: move shifts the patch")
            << stereoDrag << State::StereoDragging << moveTo(280, 140) << State::StereoDragging
            << true;
        // The release is at the place of the last move, so the changed pixels come from the
        // release itself and not from a further shift.
        QTest::newRow("stereogram: release refills the strip left behind")
            << stereoDrag << State::StereoDragging << leftRelease(260, 140) << State::StereoReady
            << true;
    }
    void transitions() {
        QFETCH(Start, start);
        QFETCH(State, from);
        QFETCH(Event, event);
        QFETCH(State, to);
        QFETCH(bool, draws);
        Scene scene;
        prepare(scene);
        Interaction interaction(scene);
        replay(interaction, start);
        // Checks the preparation first, so a row that never reached its state fails here and not
        // at the event under test.
        QCOMPARE(scene.state, from);

        // Taken after the start was replayed, so the comparison shows the pixels of the one event
        // alone.
        const QImage before = scene.picture();
        const InteractionResponse response = event(interaction);
        QCOMPARE(scene.state, to);
        const QRect changed = changedBox(before, scene.picture());
        QCOMPARE(!changed.isEmpty(), draws);
        // An event that changes nothing may report any damage, even none. The empty case needs its
        // own test because QRect::contains is false for a null rectangle.
        QVERIFY2(changed.isEmpty() || response.damage.contains(changed),
                 qPrintable(QStringLiteral("changed %1,%2 %3x%4 outside the damage")
                                .arg(changed.x())
                                .arg(changed.y())
                                .arg(changed.width())
                                .arg(changed.height())));
        // The left button neither opens the caption menu nor changes the mode text, whatever the
        // state.
        QVERIFY(!response.captionMenuAt);
        QVERIFY(!response.modeText);
        QVERIFY(scene.canvas().takeDamage().isEmpty()); // all of it was handed out
    }

    // The right button records its positions and asks for the caption menu at the release;
    // other buttons do nothing. No state changes, nothing is drawn.
    void otherButtons_data() {
        QTest::addColumn<Mode>("mode");
        QTest::newRow("no mode") << Mode::None;
        QTest::newRow("horopter") << Mode::Horopter;
        QTest::newRow("stereogram") << Mode::Stereo;
    }
    void otherButtons() {
        QFETCH(Mode, mode);
        Scene scene;
        prepare(scene);
        Interaction interaction(scene);
        interaction.enterMode(mode);
        const State state = scene.state;
        const QImage before = scene.picture();

        // The press records RightDownPos but does not ask for the menu yet; the request and
        // LabelPos come with the release, at the release's own position.
        QVERIFY(!interaction.press(PointerButton::Right, QPoint(30, 40)).captionMenuAt);
        QCOMPARE(scene.RightDownPos, QPoint(30, 40));
        const InteractionResponse released =
            interaction.release(PointerButton::Right, QPoint(35, 45));
        QCOMPARE(released.captionMenuAt, std::optional<QPoint>(QPoint(35, 45)));
        QCOMPARE(scene.LabelPos, QPoint(35, 45));
        // The release must leave the press position alone, since both ends are kept: (30, 40) and
        // (35, 45).
        QCOMPARE(scene.RightDownPos, QPoint(30, 40));

        QVERIFY(!interaction.press(PointerButton::Other, QPoint(200, 120)).captionMenuAt);
        QVERIFY(!interaction.release(PointerButton::Other, QPoint(200, 120)).captionMenuAt);
        QCOMPARE(scene.state, state);
        QCOMPARE(scene.picture(), before);
    }

    // A new workspace size enters the mode afresh and says so; a drag under way ends.
    void resize_data() {
        QTest::addColumn<Start>("start");
        QTest::addColumn<State>("after");
        QTest::addColumn<QString>("modeText");
        QTest::addColumn<bool>("paintNow");
        // An empty text stands for a response without one: resizing with no mode entered has
        // nothing to announce.
        QTest::newRow("no mode") << Start{Mode::None, {}} << State::NoMode << QString() << false;
        QTest::newRow("horopter") << Start{Mode::Horopter, {}} << State::HoropterReady
                                  << "Modus: Horopter" << false;
        QTest::newRow("horopter while dragging")
            << Start{Mode::Horopter, {leftPress(200, 120)}} << State::HoropterReady
            << "Modus: Horopter" << false;
        QTest::newRow("fusion") << Start{Mode::Fusion, {}} << State::FusionReady << "Modus: Fusion"
                                << false;
        QTest::newRow("autostereogram") << Start{Mode::Autostereo, {}} << State::AutostereoReady
                                        << "Modus: Autostereogramm" << false;
        // The stereogram is the one mode here that asks for painting at once instead of waiting
        // for the next repaint.
        QTest::newRow("stereogram, shown at once")
            << Start{Mode::Stereo, {}} << State::StereoReady << "Modus: Stereogramm" << true;
    }
    void resize() {
        QFETCH(Start, start);
        QFETCH(State, after);
        QFETCH(QString, modeText);
        QFETCH(bool, paintNow);
        Scene scene;
        prepare(scene);
        Interaction interaction(scene);
        replay(interaction, start);
        // 200 wider and 80 taller than kSize, which moves the horopter's eyes by 100 to the right
        // and 80 down.
        const QSize larger(900, 640);
        const InteractionResponse response = interaction.resize(larger);
        QCOMPARE(scene.picture().size(), larger);
        QCOMPARE(scene.state, after);
        QCOMPARE(response.modeText.value_or(QString()), modeText);
        QCOMPARE(response.paintNow, paintNow);
        // The damage has to be exactly the new workspace, since the old picture no longer fits any
        // part of it for certain.
        QCOMPARE(response.damage, QRect(QPoint(0, 0), larger));
        if (modeText.isEmpty()) {
            // QImage's comparison also looks at the pixel format, so the expected picture needs
            // the same format as the workspace.
            QImage white(larger, QImage::Format_RGB32);
            white.fill(Qt::white);
            QCOMPARE(scene.picture(), white);
        } else if (start.before.isEmpty()) {
            // With nothing drawn since the mode was entered, the workspace shows Background and no
            // more.
            QCOMPARE(scene.picture(), scene.background());
        } else {
            // The drag's last drawing stays, moved with the eyes.
            QCOMPARE(interaction.objectPoint()->x, 300);
            QCOMPARE(interaction.objectPoint()->y, 200);
        }
    }

    // Everything drawn since the mode was entered comes back at a new size or resolution
    // exactly as if it had been drawn there: the same steps at the places the new layout
    // gives them, on a fresh scene, make the same picture and the same Background.
    void whatWasDrawnComesBackAtTheNewSize_data() {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("scale");
        // Where the steps have to be taken on the new layout to match those on the old one. It is
        // written out by hand, so the test does not borrow the calculation it checks.
        QTest::addColumn<QPoint>("shift");

        // Draws the four figures as one step. It ignores the shift because the figures take no
        // place from the pointer, and it returns only the last response, which this test does not
        // use.
        const Step figures = [](Interaction& i, QPoint) {
            i.drawFigure(&DrawTheoreticalHoropter);
            i.drawFigure(&DrawEmpiricalHoropter);
            i.drawFigure(&DrawPanumArea);
            return i.drawFigure(&DrawFixationPoint);
        };
        const Step freeze = [](Interaction& i, QPoint) { return i.freeze(); };
        // A drag across the circle, so the trace leaves dots, then a caption.
        QList<Step> horopter{figures, at(PointerButton::Left, 250, 140, Press)};
        // 51 moves, 4 columns apart and falling one row for every 8 columns: at x = 450 the row is
        // 140 + 200 / 8 = 165, the place of the release. The slow slope lets the drag meet points
        // where the marks agree.
        for (int x = 250; x <= 450; x += 4) {
            horopter << at(PointerButton::Left, x, 140 + (x - 250) / 8, Move);
        }
        horopter << at(PointerButton::Left, 450, 165, Release)
                 << at(PointerButton::Right, 500, 120, Press)
                 << at(PointerButton::Right, 560, 80, Release)
                 << caption(QStringLiteral("Horopter"), QStringLiteral("zweite Zeile"));
        // One point is drawn before the freeze and another after it, so the resize must bring back
        // both, with the freeze between them.
        const QList<Step> frozen{figures,
                                 at(PointerButton::Left, 320, 200, Press),
                                 at(PointerButton::Left, 320, 200, Release),
                                 freeze,
                                 at(PointerButton::Left, 380, 260, Press),
                                 at(PointerButton::Left, 380, 260, Release)};
        // Two presses without a release are enough, since each press draws by itself in this mode.
        const QList<Step> fusion{
            at(PointerButton::Left, 330, 180, Press), at(PointerButton::Left, 360, 240, Press),
            at(PointerButton::Right, 200, 300, Press), at(PointerButton::Right, 240, 260, Release),
            caption(QStringLiteral("Doppelbild"), QString())};
        const QList<Step> autostereo{at(PointerButton::Left, 300, 120, Press),
                                     at(PointerButton::Left, 320, 110, Move),
                                     at(PointerButton::Left, 320, 110, Release)};
        // The patch goes 10 and then 16 pixels to the side and is released there, so both scenes
        // must end with the same patchOffset.
        const QList<Step> stereo{
            at(PointerButton::Left, 400, 150, Press), at(PointerButton::Left, 410, 150, Move),
            at(PointerButton::Left, 416, 150, Move), at(PointerButton::Left, 416, 150, Release)};

        // Larger and smaller, wider and narrower, and the same size at a finer resolution.
        const QSize larger(900, 640);
        // 80 narrower and 140 taller: half the width difference gives -40, the full height
        // difference 140, hence the shift (-40, 140) below.
        const QSize narrower(620, 700);
        QTest::newRow("horopter: figures, trace, caption, larger")
            << Mode::Horopter << horopter << larger << 1.0 << QPoint(100, 80);
        QTest::newRow("horopter: figures, trace, caption, narrower and taller")
            << Mode::Horopter << horopter << narrower << 1.0 << QPoint(-40, 140);
        QTest::newRow("horopter: figures, trace, caption, twice as fine")
            << Mode::Horopter << horopter << kSize << 2.0 << QPoint(0, 0);
        QTest::newRow("horopter: frozen, then drawn on")
            << Mode::Horopter << frozen << larger << 1.0 << QPoint(100, 80);
        QTest::newRow("fusion: two clicks and a caption")
            << Mode::Fusion << fusion << larger << 1.0 << QPoint(100, 80);
        // The shift is (100, 0) although the height grows by 80: the stereogram's steps keep their
        // rows and move only sideways.
        QTest::newRow("stereogram: pattern and patch")
            << Mode::Stereo << stereo << larger << 1.0 << QPoint(100, 0);
        QTest::newRow("stereogram: pattern and patch, twice as fine")
            << Mode::Stereo << stereo << kSize << 2.0 << QPoint(0, 0);
        // The screen line stays halfway up while the eyes stay at the bottom.
        QTest::newRow("autostereogram, as wide again")
            << Mode::Autostereo << autostereo << QSize(900, 560) << 1.0 << QPoint(100, 0);
    }
    // Plays the steps on one scene and then resizes it; a second scene gets the new size first and
    // then the same steps, shifted. Both must agree in every pixel, in state, object point and
    // patch. Afterwards the first scene is resized back and restored from its earlier journal.
    void whatWasDrawnComesBackAtTheNewSize() {
        QFETCH(Mode, mode);
        QFETCH(QList<Step>, steps);
        QFETCH(QSize, size);
        QFETCH(double, scale);
        QFETCH(QPoint, shift);

        Scene scene;
        prepare(scene);
        Interaction interaction(scene);
        interaction.enterMode(mode);
        for (const Step& step : steps) {
            step(interaction, QPoint());
        }
        // A copy, because each resize draws the scene again and may rebuild the scene's own trace.
        const std::vector<TPointX> trace = scene.Trace;
        // The horopter drags cross the circle, where the marks agree.
        QCOMPARE(trace.empty(), mode != Mode::Horopter || steps.size() < 10);
        const QImage before = scene.picture();
        // Kept by value from before the resize, so that restore can later be given the drawing as
        // it was at the first size.
        const DrawingJournal kept = interaction.journal();
        // The scale is set before the resize, because it is the resize that draws the scene again;
        // the fresh scene gets scale and size in the same order.
        scene.setScale(scale);
        // The window repaints what the response names: all of the new picture.
        const QRect damage = interaction.resize(size).damage;
        QVERIFY(damage.contains(scene.picture().rect()));

        Scene fresh;
        prepare(fresh);
        fresh.setScale(scale);
        // Size and resolution are settled before the mode is entered, so this scene never has to
        // carry a drawing over.
        fresh.resizePicture(size.width(), size.height());
        fresh.clearWorkspace();
        Interaction there(fresh);
        there.enterMode(mode);
        for (const Step& step : steps) {
            step(there, shift);
        }
        QCOMPARE(scene.state, fresh.state);
        QCOMPARE(scene.picture(), fresh.picture());
        QCOMPARE(scene.background(), fresh.background());
        // The number of dots is compared and not their places, which move with the layout; that
        // they lie right follows from the equal Background pictures.
        QCOMPARE(scene.Trace.size(), trace.size());
        // Both must have a point or both none; only after this check can the two be read below.
        QCOMPARE(interaction.objectPoint().has_value(), there.objectPoint().has_value());
        if (interaction.objectPoint()) {
            QCOMPARE(interaction.objectPoint()->x, there.objectPoint()->x);
            QCOMPARE(interaction.objectPoint()->y, there.objectPoint()->y);
        }
        QCOMPARE(interaction.patchOffset(), there.patchOffset());
        // And again: a second change starts from what the first one drew.
        scene.setScale(1.0);
        interaction.resize(kSize);
        QCOMPARE(scene.Trace.size(), trace.size());

        // A scene kept from before comes back whole after the workspace was left without a
        // mode (the tour gives the lecturer's scene back so).
        interaction.enterMode(Mode::None);
        // The journal was kept at kSize and scale 1, which the workspace has again, so the
        // restored picture must equal the earlier one exactly and not just in its new layout.
        const InteractionResponse restored = interaction.restore(kept);
        QVERIFY(restored.damage.contains(scene.picture().rect()));
        QCOMPARE(restored.modeText, Interaction::modeText(mode));
        QCOMPARE(modeOfJournal(interaction), mode);
        QCOMPARE(scene.picture(), before);
        QCOMPARE(scene.Trace.size(), trace.size());
    }

    void modeEntries_data() {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("text");
        // Entering no mode is announced with a text of its own, unlike a resize without a mode,
        // which gives none.
        QTest::newRow("none") << Mode::None << State::NoMode << "Modus: Keiner";
        QTest::newRow("horopter") << Mode::Horopter << State::HoropterReady << "Modus: Horopter";
        QTest::newRow("fusion") << Mode::Fusion << State::FusionReady << "Modus: Fusion";
        QTest::newRow("autostereogram")
            << Mode::Autostereo << State::AutostereoReady << "Modus: Autostereogramm";
        QTest::newRow("stereogram") << Mode::Stereo << State::StereoReady << "Modus: Stereogramm";
    }
    void modeEntries() {
        QFETCH(Mode, mode);
        QFETCH(State, state);
        QFETCH(QString, text);
        Scene scene;
        prepare(scene);
        Interaction interaction(scene);
        // Entered from the middle of a drag, as the tour may do.
        interaction.enterMode(Mode::Horopter);
        interaction.press(PointerButton::Left, QPoint(200, 120));
        const InteractionResponse response = interaction.enterMode(mode);
        QCOMPARE(scene.state, state);
        QCOMPARE(response.modeText, std::optional<QString>(text));
        QCOMPARE(response.paintNow, mode == Mode::Stereo);
        QVERIFY(response.damage.contains(scene.picture().rect()));
    }

    // The keyboard's steps: from the object point (the centre before there is one) or the
    // patch's place, kept inside the workspace, ending in the ready state; nothing where a
    // step has no meaning. Every changed pixel lies in the damage handed out.
    void keySteps_data() {
        QTest::addColumn<Start>("start");
        QTest::addColumn<QPoint>("step");
        QTest::addColumn<bool>("draws");
        QTest::addColumn<QPoint>("point"); // the object point after, (-1, -1) for none
        QTest::addColumn<int>("offset");   // the patch's offset after

        // Lies outside the workspace, so it cannot be confused with a real object point.
        const QPoint none(-1, -1);
        const QPoint centre(kSize.width() / 2, kSize.height() / 2);
        // The release matters: while the pointer still holds the point, the keys do nothing, as a
        // row below shows.
        const Start horopterAt200{Mode::Horopter, {leftPress(200, 120), leftRelease(200, 120)}};
        const Start horopterAtCorner{Mode::Horopter, {leftPress(695, 3), leftRelease(695, 3)}};
        const Start stereoAt60{Mode::Stereo,
                               {leftPress(200, 120), moveTo(260, 140), leftRelease(260, 140)}};
        // A press without a move shows the pair as first drawn.
        const Start stereoPressedAgain{Mode::Stereo,
                                       {leftPress(200, 120), moveTo(260, 140),
                                        leftRelease(260, 140), leftPress(100, 100),
                                        leftRelease(100, 100)}};

        // Here and in the fusion mode a step has no meaning: no pixel changes and no object point
        // appears.
        QTest::newRow("no mode") << Start{Mode::None, {}} << QPoint(1, 0) << false << none << 0;
        QTest::newRow("fusion: arrows place nothing")
            << Start{Mode::Fusion, {}} << QPoint(1, 0) << false << none << 0;
        QTest::newRow("horopter from the centre")
            << Start{Mode::Horopter, {}} << QPoint(10, 0) << true << centre + QPoint(10, 0) << 0;
        QTest::newRow("horopter from the last point")
            << horopterAt200 << QPoint(0, -1) << true << QPoint(200, 119) << 0;
        // The drag has not ended, so the point stays at (200, 120) and the state stays dragging.
        QTest::newRow("horopter: a pointer drag holds the point")
            << Start{Mode::Horopter, {leftPress(200, 120)}} << QPoint(1, 0) << false
            << QPoint(200, 120) << 0;
        // From (695, 3) the step would lead to (705, -7); each coordinate is held at the edge by
        // itself, which gives (699, 0).
        QTest::newRow("horopter: stops at the edge")
            << horopterAtCorner << QPoint(10, -10) << true << QPoint(699, 0) << 0;
        // The step leads back to the point's own place after it is held at the edge, so it counts
        // as no move and draws nothing.
        QTest::newRow("horopter: against the edge nothing happens")
            << Start{Mode::Horopter, {leftPress(699, 0), leftRelease(699, 0)}} << QPoint(0, -1)
            << false << QPoint(699, 0) << 0;
        QTest::newRow("autostereogram from the centre")
            << Start{Mode::Autostereo, {}} << QPoint(0, -10) << true << centre + QPoint(0, -10)
            << 0;
        // The stereogram has no object point; its steps change the patch's offset, which may be
        // negative.
        QTest::newRow("stereogram sideways")
            << Start{Mode::Stereo, {}} << QPoint(-1, 0) << true << none << -1;
        // The keys go on from where the pointer left the patch: 60 + 10 = 70.
        QTest::newRow("stereogram: on from the pointer's drag")
            << stereoAt60 << QPoint(10, 0) << true << none << 70;
        // The second press put the offset back to 0, so one step gives 1 and not 61.
        QTest::newRow("stereogram: on from a press that put the patch back")
            << stereoPressedAgain << QPoint(1, 0) << true << none << 1;
        QTest::newRow("stereogram: up and down do nothing")
            << Start{Mode::Stereo, {}} << QPoint(0, 10) << false << none << 0;
    }
    void keySteps() {
        QFETCH(Start, start);
        QFETCH(QPoint, step);
        QFETCH(bool, draws);
        QFETCH(QPoint, point);
        QFETCH(int, offset);
        Scene scene;
        prepare(scene);
        Interaction interaction(scene);
        replay(interaction, start);
        const State state = scene.state;
        // Draws the next number from a copy of the generator, so looking does not disturb it. The
        // same number afterwards means that the scene has drawn none in between.
        const std::mt19937::result_type randomBefore = std::mt19937(scene.Random)();

        const QImage before = scene.picture();
        const InteractionResponse response = interaction.moveByKeys(step);
        // A step starts and ends in the same state; the keys leave no drag open.
        QCOMPARE(scene.state, state);
        const QRect changed = changedBox(before, scene.picture());
        QCOMPARE(!changed.isEmpty(), draws);
        QVERIFY(changed.isEmpty() || response.damage.contains(changed));
        QVERIFY(scene.canvas().takeDamage().isEmpty());
        const std::optional<TPointX> p = interaction.objectPoint();
        // Turns a missing point into the (-1, -1) that the table uses.
        QCOMPARE(p ? QPoint(p->x, p->y) : QPoint(-1, -1), point);
        QCOMPARE(interaction.patchOffset(), offset);
        if (!draws) {
            // Not even the stereogram's random cells were drawn.
            QCOMPARE(std::mt19937(scene.Random)(), randomBefore);
        }
    }

    void enterClicksInTheFusionMode_data() {
        QTest::addColumn<Start>("start");
        QTest::addColumn<bool>("draws");
        QTest::addColumn<QPoint>("point");
        // Before the first click the centre is taken, (350, 280) for this size.
        QTest::newRow("fusion at the centre")
            << Start{Mode::Fusion, {}} << true << QPoint(kSize.width() / 2, kSize.height() / 2);
        QTest::newRow("fusion at the last click")
            << Start{Mode::Fusion, {leftPress(230, 90), leftRelease(230, 90)}} << true
            << QPoint(230, 90);
        QTest::newRow("horopter: nothing") << Start{Mode::Horopter, {}} << false << QPoint(-1, -1);
    }
    void enterClicksInTheFusionMode() {
        QFETCH(Start, start);
        QFETCH(bool, draws);
        QFETCH(QPoint, point);
        Scene scene;
        prepare(scene);
        Interaction interaction(scene);
        replay(interaction, start);
        const State state = scene.state;
        // Paint over the scene: a click draws the whole scene again.
        scene.canvas().SetBrushColor(NamedColor::Red);
        scene.canvas().FillRect(0, 0, 20, 20);
        // Throws away the damage of the red square, so the damage checked below can only come from
        // the key. The picture to compare with is taken afterwards and includes the square.
        scene.canvas().takeDamage();
        const QImage before = scene.picture();
        const InteractionResponse response = interaction.placeByKeys();
        QCOMPARE(scene.state, state);
        const QRect changed = changedBox(before, scene.picture());
        // Without the square, a click at the last place could draw the same picture again and look
        // like no change. In the horopter row the square must stay.
        QCOMPARE(!changed.isEmpty(), draws);
        QVERIFY(changed.isEmpty() || response.damage.contains(changed));
        const std::optional<TPointX> p = interaction.objectPoint();
        QCOMPARE(p ? QPoint(p->x, p->y) : QPoint(-1, -1), point);
    }

    // A mode whose eye picture cannot be read ends with an error: the state stays, no mode
    // text is given, and what was cleared is still handed out for repainting.
    void aMissingEyePictureKeepsTheState() {
        Scene scene;
        prepare(scene);
        Interaction interaction(scene);
        interaction.enterMode(Mode::Stereo);
        // The path is changed only after the stereogram was entered, so the error belongs to the
        // second mode alone.
        UseEyePicture(scene, QStringLiteral("/nonexistent/augen.bmp"));
        QVERIFY_THROWS_EXCEPTION(std::exception, interaction.enterMode(Mode::Horopter));
        QCOMPARE(scene.state, State::StereoReady);
        // The exception leaves no response to carry the damage, so it must still wait in the
        // canvas, covering the whole picture.
        QCOMPARE(scene.canvas().takeDamage(), scene.picture().rect());
    }
};

// Makes the application object and runs each slot once per row of its _data table.
QTEST_MAIN(InteractionTest)
#include "test_interaction.moc"
