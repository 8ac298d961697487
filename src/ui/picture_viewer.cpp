/*
 * Paints one picture centred on white, scheduling a repaint whenever setPicture() replaces it.
 */
#include "picture_viewer.h"

#include <QPaintEvent>
#include <QPainter>

PictureViewer::PictureViewer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureViewer::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PictureViewer::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    if (picture_.isNull()) {
        return;
    }
    const QSize size = picture_.deviceIndependentSize().toSize();
    // The offsets go negative for a picture larger than the widget, cropping both sides equally:
    // 300 wide in 200 starts at -50.
    const QPoint topLeft((width() - size.width()) / 2, (height() - size.height()) / 2);
    painter.drawImage(topLeft, picture_);
}
