#pragma once

#include <QWidget>

class Scene;

// The workspace control: shows the scene's picture 1:1 at its top-left corner and
// forwards pointer events and size changes to the main window. It paints only the
// rectangle it is asked to repaint.
class WorkspaceView : public QWidget {
    Q_OBJECT
public:
    explicit WorkspaceView(Scene& scene, QWidget* parent = nullptr);

signals:
    void pressed(Qt::MouseButton button, int x, int y);
    void moved(int x, int y);
    void released(Qt::MouseButton button, int x, int y);
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Scene& scene_;
};
