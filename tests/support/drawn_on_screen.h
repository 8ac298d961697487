#pragma once

// Where on the screen a widget has drawn anything: for window tests that check what stands
// beside what under a real window manager.

#include <QImage>
#include <QRect>
#include <QWidget>

#include <cmath>

// The screen rectangle that holds every pixel of a widget's own rendering that is not
// white (the workspace and the picture viewer are white where nothing is drawn).
inline QRect drawnOnScreen(QWidget& widget) {
    const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = shown.devicePixelRatio();
    QRect drawn;
    for (int y = 0; y < shown.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            if ((row[x] & 0xffffff) != 0xffffff) {
                drawn |= QRect(x, y, 1, 1);
            }
        }
    }
    if (drawn.isNull()) {
        return {};
    }
    const QPoint topLeft(static_cast<int>(std::floor(drawn.left() / ratio)),
                         static_cast<int>(std::floor(drawn.top() / ratio)));
    const QPoint bottomRight(static_cast<int>(std::ceil((drawn.right() + 1) / ratio)) - 1,
                             static_cast<int>(std::ceil((drawn.bottom() + 1) / ratio)) - 1);
    return {widget.mapToGlobal(topLeft), widget.mapToGlobal(bottomRight)};
}
