#pragma once

// The workspace's interaction model: pointer events, the resize of the workspace and the
// mode commands come in, dispatched by the scene's State; what the window must do comes
// out (repaint an area, open the caption menu, show a mode text). Nothing here knows a
// widget, so every transition can be tried without a window.

#include <QPoint>
#include <QPointF>

#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

#include "geometry/geometry.h"
#include "scene/interaction/drawing_journal.h"
#include "scene/modes/modes.h"
#include "scene/picture_eyes/retinal_projection.h"

class Scene;

enum class PointerButton : std::uint8_t { Left, Right, Other };

// What the window does after an event, in this order: repaint the damage (at once when
// paintNow is set, before the mode text changes), show the mode text in its status panel,
// open the caption menu at a workspace position, say why a press did nothing.
struct InteractionResponse {
    QRect damage;
    bool paintNow = false;
    std::optional<QString> modeText;
    std::optional<QPoint> captionMenuAt;
    // Why a press did nothing, for the status bar.
    std::optional<QString> notice;
};

class Interaction {
public:
    explicit Interaction(Scene& scene) : scene_(scene) {}

    // A mode command: clear, draw the mode's static scene, capture Background, set the
    // state. Mode::None leaves a white workspace without a mode.
    InteractionResponse enterMode(Mode mode);

    // In the free gaze a left press on F's handle takes F: the moves drag F under the
    // pointer, beyond the top of the workspace the range ahead grows, and the release
    // leaves F where the pointer let it go.
    InteractionResponse press(PointerButton button, QPoint at);
    InteractionResponse move(QPoint at);
    InteractionResponse release(PointerButton button, QPoint at);

    // The keyboard's drag: the object point (horopter, autostereogram) or the random-dot
    // patch (stereogram) moved by `step` logical pixels, by the very press, move and release
    // a pointer would make for it. Kept inside the workspace; nothing in other states,
    // during a pointer drag, or when the step leads nowhere (the patch only goes sideways).
    InteractionResponse moveByKeys(QPoint step);
    // The keyboard's click in the fusion mode: press and release at the object point.
    InteractionResponse placeByKeys();

    // The free gaze's fixation point F moved nearer (steps < 0) or farther along its
    // direction, by kFixationStepFraction of its distance a step, and turned about the
    // midpoint between the eyes by `degrees` (to the right when positive); everything on
    // the workspace is drawn afresh for the new F, the trace, which belonged to the old
    // one, excepted. Nothing outside the free gaze or while the pointer drags.
    InteractionResponse moveFixation(double steps, double degrees = 0.0);
    // F, the eye separation or the range set anew through Scene::freeGaze() (the panel's
    // controls, which fit the range themselves): everything drawn afresh as when a drag of
    // F ends, the trace excepted. Nothing outside the free gaze or while the pointer drags.
    InteractionResponse fixationPlaced();
    // Whether the pointer holds the free gaze's F (a press near F takes it).
    [[nodiscard]] bool fixationHeld() const { return fixationHeld_; }

    // A figure of the theory laid into the static scene (a draw command).
    InteractionResponse drawFigure(FigureDrawing draw);
    // A caption from the last right-button press to its release, with an optional second
    // line below it.
    InteractionResponse caption(const QString& text, const QString& secondLine);
    // What the workspace shows now survives every erase.
    InteractionResponse freeze();

    // The workspace has a new size or resolution: the picture follows it, the mode is
    // entered afresh, and everything drawn since the mode was entered (figures, the
    // object point, the trace, captions, a freeze, the random-dot pattern and its patch)
    // is drawn again where it belongs on the new layout. A drag under way ends there.
    InteractionResponse resize(QSize size);
    // A scene kept from earlier (the lecturer's, from before the tour) drawn again at the
    // workspace's present size: its mode entered afresh and everything it held put back
    // where it belongs on this layout.
    InteractionResponse restore(const DrawingJournal& kept);

    // The status text of a mode, as the mode commands show it.
    static QString modeText(Mode mode);

    // The object point the pointer last placed in the current mode (horopter and
    // autostereogram drags, fusion clicks); none after a mode entry or a resize.
    [[nodiscard]] std::optional<TPointX> objectPoint() const { return objectPoint_; }
    // Its retinal images and marks as last drawn; an eye without an image of a later point
    // keeps these.
    [[nodiscard]] const ObjectImages& objectImages() const { return objectImages_; }
    // Whether the random-dot patch has been pressed since the mode was entered.
    [[nodiscard]] bool patchMoved() const { return patchMoved_; }
    // How far the patch stands from its place in the pattern: the offset of the last drag
    // step since the last press (a press puts the pair back as first drawn).
    [[nodiscard]] int patchOffset() const { return patchOffset_; }

    // What has been drawn since the mode was entered.
    [[nodiscard]] const DrawingJournal& journal() const { return journal_; }

private:
    // Enters a mode; the random-dot pattern is seeded with `patternSeconds` when given,
    // with the scene's clock otherwise.
    void enter(Mode mode, InteractionResponse& response,
               std::optional<std::int64_t> patternSeconds = std::nullopt);
    // A press once Background is settled.
    InteractionResponse pressOn(PointerButton button, QPoint at);
    // The object point drawn by the mode's scene, without changing the state.
    void drawObject(QPoint at);
    void replay(const DrawingJournal& old, QSize size, InteractionResponse& response);
    // A trace dot at `at` on the workspace and in Background, kept and recorded.
    void leaveTraceDot(QPoint at);
    InteractionResponse finish(InteractionResponse response);
    // Where the keyboard's point starts: the object point, or the workspace centre.
    [[nodiscard]] QPoint keyPoint() const;
    InteractionResponse dragByKeys(QPoint from, QPoint to);
    // Whether a press at `at` takes hold of the free gaze's F.
    [[nodiscard]] bool grabsFixation(QPoint at) const;
    // Whether F's new place fits the range to it, or keeps the range as it is.
    enum class RangeFit : std::uint8_t { ToFixation, Kept };
    // F placed at `mm` (as near as it may go), and the workspace drawn afresh around it.
    void refixate(QPointF mm, InteractionResponse& response, RangeFit fit);
    // The workspace drawn afresh after F or Q moved: during a drag without Background,
    // which the release makes.
    void redrawAfterMove(InteractionResponse& response);
    // The pointer places the object point at `at`: the free gaze learns where in the world.
    void placeObject(QPoint at);
    // Whether a press at `at` takes hold of the free gaze's second object Q.
    [[nodiscard]] bool grabsSecondObject(QPoint at) const;
    // Background made anew for the scene on the workspace, where a drag of F held it back.
    void settleBackground(InteractionResponse& response);

    Scene& scene_;
    std::optional<TPointX> objectPoint_;
    ObjectImages objectImages_;
    bool patchMoved_ = false;
    int patchOffset_ = 0;
    bool fixationHeld_ = false;
    // The range when the pointer took F, which the drag's growth starts from.
    double dragStartRangeMm_ = 0.0;
    // A redraw for F's new place keeps the range the mode entry would fit.
    bool rangeKept_ = false;
    bool secondObjectHeld_ = false;
    // A drag of F drew its steps without Background, which is made when it ends.
    bool backgroundStale_ = false;
    // The keys move the object point even where it stands on F's handle.
    bool keysPressing_ = false;
    DrawingJournal journal_;
};
