#pragma once

// The scene model of the workspace: the key points of both eyes, the eye picture's
// settings and placement, the erase-by-restore pair (Background and DirtyRect), the
// pointer positions the handlers share, and the workspace picture itself with its canvas.
// What is drawn of an object point is a value (ObjectImages) that the interaction keeps,
// not part of the scene. The main window owns exactly one scene.

#include "canvas/canvas.h"
#include "geometry/geometry.h"
#include "scene/state.h"
#include "scene/turning_eyes/free_gaze_state.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

// Where the eye picture was drawn on the workspace, in the order left, right, top, bottom.
struct EyeRect {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    friend constexpr bool operator==(const EyeRect&, const EyeRect&) = default;
};

// The high-contrast view's colours: each at least 3:1 against white, and the pairs that
// tell something apart (the two kinds of mark, the two disparity bars) stay apart for
// red-green colour blindness, along the blue-yellow axis and in lightness.
namespace HighContrastColor {
inline constexpr QRgb Corresponding = 0xffd55e00;    // vermillion: marks and trace dots
inline constexpr QRgb NotCorresponding = 0xff0072b2; // blue: the hollow ring
inline constexpr QRgb NearBar = 0xffb35806;          // brown-orange: crossed disparity
inline constexpr QRgb FarBar = 0xff542788;           // purple: uncrossed disparity
} // namespace HighContrastColor

// The check marks of the horopter mode's drop-down menu, read at every drawing.
struct HoropterOptions {
    bool trace = false;        // leave a trace dot where the marks agree
    bool projection = false;   // projection lines and marks
    bool disparityBar = false; // the transverse disparity bar
};

// The stereo aids, each off unless the user chooses it.
struct StereoAids {
    bool anaglyph = false;     // the random-dot pair shown as a red/cyan anaglyph
    bool fusionGuides = false; // guide dots above the pair, "L" and "R" under half-pictures
    // For parallel viewing: the greatest distance, in device pixels, the centres of the
    // pair's two pictures may stand apart on the screen (the viewer's eye separation). None:
    // the pair's standard layout.
    std::optional<double> parallelPairSpacing;
};

class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Workspace size in logical pixels: the size of the workspace control divided by the
    // zoom. Every figure is laid out in these units.
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

    // The free gaze's settings and the layout of its eyes (scene/turning_eyes): changed
    // only through its setters, which forget the kept layout where they change it.
    [[nodiscard]] FreeGaze& freeGaze() { return freeGaze_; }
    [[nodiscard]] const FreeGaze& freeGaze() const { return freeGaze_; }
    // Device pixels per logical pixel (the zoom times the display's pixel ratio); the
    // picture and Background hold W x H logical pixels at this resolution.
    [[nodiscard]] double scale() const { return scale_; }
    // Takes effect at the next resizePicture.
    void setScale(double scale);
    // Zoomed in, the workspace shows fewer rows than the control has pixels; the rows the
    // control would show above them at 100 % still hold F and the figures around it, which
    // are found there and drawn cut off at the top edge. None at 100 %.
    [[nodiscard]] int rowsAboveTop() const { return rowsAboveTop_; }
    void setRowsAboveTop(int rows) { rowsAboveTop_ = std::max(rows, 0); }
    [[nodiscard]] const QImage& picture() const { return picture_; }
    [[nodiscard]] Canvas& canvas() { return canvas_; }
    // Draws into Background itself, for what must survive the next erase.
    [[nodiscard]] Canvas& backgroundCanvas() { return backgroundCanvas_; }

    // Gives the workspace picture a new logical size at the current scale; its contents
    // are undefined until the caller clears it, as after every resize of the window.
    void resizePicture(int width, int height);

    // Gives the scene a logical size without a picture: for working out a layout only,
    // all drawing is lost.
    void resizeLayoutOnly(int width, int height);

    // The fusion mode's pictures at the current scale: the object seen along its length,
    // then the half-pictures seen slightly from the left and from the right. 81 x 126
    // logical pixels, with transparency.
    static constexpr std::size_t kFusionPictureCount = 3;
    [[nodiscard]] const QImage& fusionPicture(std::size_t index) const {
        return scale_ == 1.0 ? fusionPictures_[index] : scaledFusion_[index];
    }

    // The static scene of the current mode, plus what was merged or frozen into it; drawn
    // into through backgroundCanvas.
    [[nodiscard]] const QImage& background() const { return background_; }
    // ANDs `band`, whose first row is Background's row `firstRow`, into Background within
    // `touched` (in Background's device pixels): white leaves it as it is.
    void andIntoBackground(const QImage& band, int firstRow, const QRect& touched);

    // Background's size in logical pixels.
    [[nodiscard]] TRect backgroundArea() const;

    // The high-contrast view draws every line at least 2 logical pixels wide.
    [[nodiscard]] bool highContrast() const { return highContrast_; }
    void setHighContrast(bool on);
    [[nodiscard]] int minimumPenWidth() const { return highContrast_ ? 2 : 1; }

    // Fills the whole workspace white, leaving the brush white.
    void clearWorkspace();

    // Background becomes a copy of the whole workspace; nothing while it is held back.
    void captureBackground();

    // While Background is held back, nothing is captured into it or drawn into it: the
    // workspace is being drawn afresh, and Background is made once when that is done.
    void holdBackBackground(bool held) { backgroundHeldBack_ = held; }
    [[nodiscard]] bool backgroundHeldBack() const { return backgroundHeldBack_; }

    // Copies the rectangle of Background back onto the workspace at the same place.
    void restoreArea(const TRect& area);

    // Everything on the workspace becomes part of Background, cut to Background's size,
    // so that no erase removes it until the next mode entry.
    void freeze();

    // The key points of the eyes' layout, each of radius 0.
    TPointX LeftLens;
    TPointX RightLens;
    TPointX LeftFovea;
    TPointX RightFovea;
    TPointX LeftProjectionLine;
    TPointX RightProjectionLine;

    double LeftEyeLength = 0.0;
    double RightEyeLength = 0.0;

    // The eye picture and where lenses and foveae lie inside it; set once when the main
    // window is created.
    QString EyePictureFile;
    QPoint LeftLensOffset;
    QPoint LeftFoveaOffset;
    QPoint RightLensOffset;
    QPoint RightFoveaOffset;
    EyeRect EyePictureRect;

    // What the last pointer drawing covered, restored from Background before the next.
    TRect DirtyRect;
    QPoint RightDownPos;
    QPoint LabelPos;
    int AutostereoLineY = 0;
    int StereoAnchorX = 0;
    int StereoLastX = 0;

    // The horopter trace's dots since the mode was entered, in the order they were left.
    std::vector<TPointX> Trace;

    ::State state = ::State::NoMode;
    HoropterOptions horopterOptions;
    StereoAids stereoAids;

    // The random-dot pattern's generator, seeded from Clock in whole seconds at every entry
    // into the mode; the release continues its stream. Tests set the clock.
    std::mt19937 Random;
    std::function<std::int64_t()> Clock;

private:
    FreeGaze freeGaze_;
    bool backgroundHeldBack_ = false;
    int width_ = 0;
    int height_ = 0;
    double scale_ = 1.0;
    int rowsAboveTop_ = 0;
    bool highContrast_ = false;
    QImage background_;
    std::array<QImage, kFusionPictureCount> fusionPictures_;
    std::array<QImage, kFusionPictureCount> scaledFusion_;
    QImage picture_;
    Canvas canvas_;
    Canvas backgroundCanvas_;
};
