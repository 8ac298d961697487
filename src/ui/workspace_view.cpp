#include "workspace_view.h"

#include "scene/scene.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

WorkspaceView::WorkspaceView(Scene& scene, QWidget* parent) : QWidget(parent), scene_(scene) {
    // Every move is dispatched by the interaction state, held button or not.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    // The context menu opens at the right-button release, after both positions are
    // recorded, not at the press as the platform would have it.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Arrow keys move the object, so the view takes the focus when clicked or tabbed to.
    setFocusPolicy(Qt::StrongFocus);
}

void WorkspaceView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    const QRect shown = area.intersected(scene_.picture().rect());
    if (!shown.isEmpty()) {
        painter.drawImage(shown, scene_.picture(), shown);
    }
    // Between a resize and the main window's answer to it the picture may be smaller.
    const QRegion rest = QRegion(area).subtracted(QRegion(shown));
    for (const QRect& r : rest) {
        painter.fillRect(r, Qt::white);
    }
}

void WorkspaceView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit pressed(event->button(), p.x(), p.y());
}

void WorkspaceView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit moved(p.x(), p.y());
}

void WorkspaceView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit released(event->button(), p.x(), p.y());
}

void WorkspaceView::keyPressEvent(QKeyEvent* event) {
    // With Ctrl, Alt or Meta a key is someone else's; the keypad's arrows count as arrows.
    const Qt::KeyboardModifiers others = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if ((event->modifiers() & others) != 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int step = (event->modifiers() & Qt::ShiftModifier) != 0 ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        emit arrowPressed(-step, 0);
        break;
    case Qt::Key_Right:
        emit arrowPressed(step, 0);
        break;
    case Qt::Key_Up:
        emit arrowPressed(0, -step);
        break;
    case Qt::Key_Down:
        emit arrowPressed(0, step);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit enterPressed();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void WorkspaceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit resized();
}
