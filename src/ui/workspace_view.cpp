#include "workspace_view.h"

#include "scene/scene.h"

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

void WorkspaceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit resized();
}
