#include "metafile.h"

#include "metafile_emf.h"
#include "metafile_player.h"

#include <QImageIOHandler>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace metafile {

Layout fitted(QSizeF natural, int maxSide) {
    const double longer = std::max(natural.width(), natural.height());
    const double scale = longer > maxSide ? maxSide / longer : 1.0;
    Layout layout;
    layout.size = QSize(std::max(1, qRound(natural.width() * scale)),
                        std::max(1, qRound(natural.height() * scale)));
    layout.base = QTransform::fromScale(layout.size.width() / natural.width(),
                                        layout.size.height() / natural.height());
    return layout;
}

std::unique_ptr<Player> makeEmfPlayer(const QByteArray& bytes) {
    return std::make_unique<EmfPlayer>(bytes);
}

namespace {

void startAt(Device& device, const Layout& layout) {
    DcState& dc = device.dc();
    dc.windowOrg = layout.windowOrg;
    dc.windowExt = layout.windowExt;
    dc.viewportOrg = layout.viewportOrg;
    dc.viewportExt = layout.viewportExt;
}

// The picture around what the measuring pass drew, for a file that gives no size; the
// device context starts as it did for the measuring.
Layout layoutAroundDrawing(QRectF drawn, const Layout& measuring, int maxSide) {
    if (!(drawn.width() > 0 && drawn.height() > 0) || !std::isfinite(drawn.width()) ||
        !std::isfinite(drawn.height())) {
        invalid(QStringLiteral("it gives no picture size and draws nothing"));
    }
    Layout found = fitted(drawn.size(), maxSide);
    found.base = QTransform::fromTranslate(-drawn.left(), -drawn.top()) * found.base;
    found.rules = measuring.rules;
    found.windowOrg = measuring.windowOrg;
    found.windowExt = measuring.windowExt;
    found.viewportOrg = measuring.viewportOrg;
    found.viewportExt = measuring.viewportExt;
    return found;
}

// The first pass draws nothing: it checks every record, so that a damaged file fails
// before a pixel is drawn, and finds the bounds of a file that gives no size.
Layout checkedLayout(const Player& player, int maxSide) {
    const std::optional<Layout> header = player.headerLayout(maxSide);
    const Layout measuring = header ? *header : player.measuringLayout();
    Device measure(nullptr, measuring.size, measuring.base, measuring.rules);
    startAt(measure, measuring);
    player.play(measure);
    if (header) {
        return *header;
    }
    const Layout layout = layoutAroundDrawing(measure.drawnBounds(), measuring, maxSide);
    // The first pass measured on a picture of one pixel and so charged almost nothing
    // for what it found; checked again at the size it will be drawn at, the drawing is
    // charged what it will really cost.
    Device check(nullptr, layout.size, layout.base, layout.rules);
    startAt(check, layout);
    player.play(check);
    return layout;
}

// Raster operations work on all 32 bits and can leave the opaque format's alpha at zero.
void makeOpaque(QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            line[x] |= 0xFF000000U;
        }
    }
}

// The second pass: the file drawn on white at the layout's size, within the deadline.
QImage drawnPicture(const Player& player, const Layout& layout, QDeadlineTimer deadline) {
    QImage picture;
    if (!QImageIOHandler::allocateImage(layout.size, QImage::Format_RGB32, &picture)) {
        invalid(QStringLiteral("a picture of %1 x %2 pixels cannot be allocated")
                    .arg(layout.size.width())
                    .arg(layout.size.height()));
    }
    picture.fill(Qt::white);
    bool rasterOps = false;
    {
        QPainter painter(&picture);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        Device device(&painter, layout.size, layout.base, layout.rules);
        device.setDeadline(deadline);
        startAt(device, layout);
        player.play(device);
        rasterOps = device.usedRasterOps();
    }
    if (rasterOps) {
        makeOpaque(picture);
    }
    return picture;
}

} // namespace

QImage renderMetafileWithin(const QByteArray& bytes, int maxSide) {
    if (bytes.isEmpty()) {
        invalid(QStringLiteral("the file is empty"));
    }
    const QDeadlineTimer deadline(kMaxDrawingMilliseconds);
    const std::unique_ptr<Player> player =
        looksLikeEmf(bytes) ? makeEmfPlayer(bytes) : makeWmfPlayer(bytes);
    const Layout layout = checkedLayout(*player, maxSide);
    return drawnPicture(*player, layout, deadline);
}

} // namespace metafile

QImage renderMetafile(const QByteArray& bytes, const QString& fileName) {
    Q_UNUSED(fileName);
    return metafile::renderMetafileWithin(bytes, kMaxMetafileSide);
}
