#pragma once

#include <QWidget>

class Scene;

// The workspace control: shows the scene's picture 1:1 at its top-left corner and
// forwards pointer events, the keys that move the object and size changes to the main
// window. It paints only the rectangle it is asked to repaint.
class WorkspaceView : public QWidget {
    Q_OBJECT
public:
    explicit WorkspaceView(Scene& scene, QWidget* parent = nullptr);

signals:
    void pressed(Qt::MouseButton button, int x, int y);
    void moved(int x, int y);
    void released(Qt::MouseButton button, int x, int y);
    void resized();
    // An arrow key: the step in logical workspace pixels, 1 or with Shift 10.
    void arrowPressed(int dx, int dy);
    // Return or the keypad's Enter.
    void enterPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Scene& scene_;
};
