#pragma once

// The workspace's interaction model: pointer events, the resize of the workspace and the
// mode commands come in, dispatched by the scene's State; what the window must do comes
// out (repaint an area, open the caption menu, show a mode text). Nothing here knows a
// widget, so every transition can be tried without a window.

#include <QPoint>

#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

#include "geometry/geometry.h"

class Scene;

enum class PointerButton : std::uint8_t { Left, Right, Other };

enum class Mode : std::uint8_t { None, Horopter, Fusion, Autostereo, Stereo };

// What the window does after an event, in this order: repaint the damage (at once when
// paintNow is set, before the mode text changes), show the mode text in its status panel,
// open the caption menu at a workspace position.
struct InteractionResponse {
    QRect damage;
    bool paintNow = false;
    std::optional<QString> modeText;
    std::optional<QPoint> captionMenuAt;
};

class Interaction {
public:
    explicit Interaction(Scene& scene) : scene_(scene) {}

    // A mode command: clear, draw the mode's static scene, capture Background, set the
    // state. Mode::None leaves a white workspace without a mode.
    InteractionResponse enterMode(Mode mode);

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

    // The workspace has a new size: the picture follows it, is cleared, and a ready
    // state enters its mode afresh. In a drag state the workspace only stays white.
    InteractionResponse resize(QSize size);

    // The status text of a mode, as the mode commands show it.
    static QString modeText(Mode mode);

    // The object point the pointer last placed in the current mode (horopter and
    // autostereogram drags, fusion clicks); none after a mode entry or a resize.
    [[nodiscard]] std::optional<TPointX> objectPoint() const { return objectPoint_; }
    // Whether the random-dot patch has been pressed since the mode was entered.
    [[nodiscard]] bool patchMoved() const { return patchMoved_; }
    // How far the patch stands from its place in the pattern: the offset of the last drag
    // step since the last press (a press puts the pair back as first drawn).
    [[nodiscard]] int patchOffset() const { return patchOffset_; }

private:
    void enter(Mode mode, InteractionResponse& response);
    InteractionResponse finish(InteractionResponse response);
    // Where the keyboard's point starts: the object point, or the workspace centre.
    [[nodiscard]] QPoint keyPoint() const;
    InteractionResponse dragByKeys(QPoint from, QPoint to);

    Scene& scene_;
    std::optional<TPointX> objectPoint_;
    bool patchMoved_ = false;
    int patchOffset_ = 0;
};
