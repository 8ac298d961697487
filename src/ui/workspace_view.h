#pragma once

#include <QWidget>

class Scene;

// The workspace control: shows the scene's picture at its top-left corner and forwards
// pointer events, the keys that move the object and size changes to the main window. It
// paints only the rectangle it is asked to repaint.
//
// The scene lives in logical pixels: the control's size divided by the zoom. Its picture
// holds zoom times the display's pixel ratio device pixels per logical pixel and is shown
// one picture pixel to one device pixel; pointer positions are mapped back to logical
// pixels before they are sent on.
class WorkspaceView : public QWidget {
    Q_OBJECT
public:
    explicit WorkspaceView(Scene& scene, QWidget* parent = nullptr);

    [[nodiscard]] double zoom() const { return zoom_; }
    // Takes effect at the main window's next resize of the scene.
    void setZoom(double zoom);
    // Device pixels per logical scene pixel.
    [[nodiscard]] double scale() const;
    // The scene size that fills the control at the current zoom.
    [[nodiscard]] QSize logicalSize() const;
    // Whether the scene's picture is that of the control at its current size and zoom.
    [[nodiscard]] bool showsScene() const;

    // A workspace position in the control's own coordinates.
    [[nodiscard]] QPoint toWidget(QPoint logical) const;
    // The control's area that shows a rectangle of picture pixels.
    [[nodiscard]] QRect widgetArea(const QRect& pictureArea) const;
    void updatePictureArea(const QRect& pictureArea);
    void repaintPictureArea(const QRect& pictureArea);

signals:
    void pressed(Qt::MouseButton button, int x, int y);
    void moved(int x, int y);
    void released(Qt::MouseButton button, int x, int y);
    void resized();
    // An arrow key: the step in logical workspace pixels, 1 or with Shift 10.
    void arrowPressed(int dx, int dy);
    // Return or the keypad's Enter.
    void enterPressed();
    // The free gaze's fixation point: the wheel (a notch away from the user moves it a
    // step farther) and the keys W and S (farther, nearer), A and D (turned left, right by
    // a degree); with Shift the keys take five steps or degrees.
    void fixationMoveRequested(double steps, double degrees);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] QPoint toLogical(QPointF widget) const;
    // Whether the scene's eyes have an F the keys and the wheel may move.
    [[nodiscard]] bool fixationMovable() const;

    Scene& scene_;
    double zoom_ = 1.0;
};
