#include "workspace_view.h"

#include "scene/eye_model.h"
#include "scene/scene.h"
#include "scene/stereo/anaglyph.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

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

void WorkspaceView::setZoom(double zoom) {
    zoom_ = zoom > 0.0 ? zoom : 1.0;
}

double WorkspaceView::scale() const {
    return zoom_ * devicePixelRatioF();
}

QSize WorkspaceView::logicalSize() const {
    if (zoom_ == 1.0) {
        return size();
    }
    // A small tolerance keeps an exact quotient from losing a pixel to rounding.
    return {static_cast<int>(std::floor(width() / zoom_ + 1e-9)),
            static_cast<int>(std::floor(height() / zoom_ + 1e-9))};
}

bool WorkspaceView::showsScene() const {
    return QSize(scene_.width(), scene_.height()) == logicalSize() && scene_.scale() == scale();
}

bool WorkspaceView::fixationMovable() const {
    return EyeModelOf(scene_).fixationMovable();
}

QPoint WorkspaceView::toLogical(QPointF widget) const {
    if (zoom_ == 1.0) {
        return widget.toPoint();
    }
    return {static_cast<int>(std::floor(widget.x() / zoom_)),
            static_cast<int>(std::floor(widget.y() / zoom_))};
}

QPoint WorkspaceView::toWidget(QPoint logical) const {
    if (zoom_ == 1.0) {
        return logical;
    }
    return {static_cast<int>(std::lround(logical.x() * zoom_)),
            static_cast<int>(std::lround(logical.y() * zoom_))};
}

QRect WorkspaceView::widgetArea(const QRect& pictureArea) const {
    const double ratio = devicePixelRatioF();
    if (ratio == 1.0 || pictureArea.isEmpty()) {
        return pictureArea;
    }
    const int left = static_cast<int>(std::floor(pictureArea.left() / ratio));
    const int top = static_cast<int>(std::floor(pictureArea.top() / ratio));
    const int right = static_cast<int>(std::ceil((pictureArea.right() + 1) / ratio));
    const int bottom = static_cast<int>(std::ceil((pictureArea.bottom() + 1) / ratio));
    return {left, top, right - left, bottom - top};
}

void WorkspaceView::updatePictureArea(const QRect& pictureArea) {
    if (!pictureArea.isEmpty()) {
        update(widgetArea(ShownDamage(scene_, pictureArea)));
    }
}

void WorkspaceView::repaintPictureArea(const QRect& pictureArea) {
    if (!pictureArea.isEmpty()) {
        repaint(widgetArea(ShownDamage(scene_, pictureArea)));
    }
}

void WorkspaceView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    const QImage& picture = scene_.picture();
    const double ratio = devicePixelRatioF();
    // The picture's pixels are device pixels: the control shows picture.size() / ratio.
    const QRect pictureRect(0, 0, static_cast<int>(std::floor(picture.width() / ratio)),
                            static_cast<int>(std::floor(picture.height() / ratio)));
    const QRect shown = area.intersected(pictureRect);
    if (!shown.isEmpty()) {
        if (ratio == 1.0) {
            painter.drawImage(shown, picture, shown);
        } else {
            const QRectF source(shown.x() * ratio, shown.y() * ratio, shown.width() * ratio,
                                shown.height() * ratio);
            painter.drawImage(QRectF(shown), picture, source);
        }
        // The anaglyph covers part of the pair's columns; only the pixels asked for are
        // composed, so a drag step stays cheap.
        const QRect source(static_cast<int>(std::floor(shown.x() * ratio)),
                           static_cast<int>(std::floor(shown.y() * ratio)),
                           static_cast<int>(std::ceil(shown.width() * ratio)),
                           static_cast<int>(std::ceil(shown.height() * ratio)));
        const QRect composed = source.intersected(AnaglyphArea(scene_));
        if (!composed.isEmpty()) {
            const QImage pixels = ShownPixels(scene_, composed);
            painter.drawImage(QRectF(composed.x() / ratio, composed.y() / ratio,
                                     pixels.width() / ratio, pixels.height() / ratio),
                              pixels);
        }
    }
    // Between a resize and the main window's answer to it the picture may be smaller, and
    // a zoom that does not divide the control leaves a strip at the right and bottom.
    const QRegion rest = QRegion(area).subtracted(QRegion(shown));
    for (const QRect& r : rest) {
        painter.fillRect(r, Qt::white);
    }
}

void WorkspaceView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = toLogical(event->position());
    emit pressed(event->button(), p.x(), p.y());
}

void WorkspaceView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = toLogical(event->position());
    emit moved(p.x(), p.y());
}

void WorkspaceView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = toLogical(event->position());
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
    // The letters move F only where there is an F to move; elsewhere they go on to the window.
    if (fixationMovable()) {
        const double by = (event->modifiers() & Qt::ShiftModifier) != 0 ? 5.0 : 1.0;
        const auto moveFixation = [&](double steps, double degrees) {
            emit fixationMoveRequested(steps, degrees);
            event->accept();
        };
        switch (event->key()) {
        case Qt::Key_W:
            return moveFixation(by, 0.0);
        case Qt::Key_S:
            return moveFixation(-by, 0.0);
        case Qt::Key_A:
            return moveFixation(0.0, -by);
        case Qt::Key_D:
            return moveFixation(0.0, by);
        default:
            break;
        }
    }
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

void WorkspaceView::wheelEvent(QWheelEvent* event) {
    // 120 is one notch of a common wheel; a touchpad sends fractions of it.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0.0 || (event->modifiers() & Qt::ControlModifier) != 0 || !fixationMovable()) {
        QWidget::wheelEvent(event);
        return;
    }
    emit fixationMoveRequested(notches, 0.0);
    event->accept();
}

void WorkspaceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit resized();
}
