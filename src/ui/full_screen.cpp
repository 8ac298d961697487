#include "full_screen.h"
#include "connect_handler.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {
constexpr QSize kStartOuterSize(671, 540);
// How long a switch waits for the window system to apply the new size.
constexpr int kGeometrySettleMs = 1500;
} // namespace

FullScreenSwitch::FullScreenSwitch(QMainWindow& window, std::function<bool()> settled)
    : window_(window), settled_(std::move(settled)) {
    timeout_.setSingleShot(true);
    timeout_.setInterval(kGeometrySettleMs);
    connectHandler(&timeout_, &QTimer::timeout, this, &FullScreenSwitch::finish);
    check_.setSingleShot(true);
    check_.setInterval(0);
    connectHandler(&check_, &QTimer::timeout, this, &FullScreenSwitch::checkSettled);
    window_.installEventFilter(this);
}

void FullScreenSwitch::placeAtStart() {
    startOuterSize_ = kStartOuterSize;
    window_.resize(kStartOuterSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window_.move(startPlace(screen->availableGeometry()));
    }
}

bool FullScreenSwitch::placedAtStart() const {
    // The panel may widen the window once it stands there: it stood there once.
    return startPlaceReached_ || standsAtStart();
}

bool FullScreenSwitch::standsAtStart() const {
    const QRect outer = window_.frameGeometry();
    const QScreen* screen = window_.screen();
    return !outerSizePending_ && outer.size() == startOuterSize_ &&
           (screen == nullptr || outer.topLeft() == startPlace(screen->availableGeometry()));
}

void FullScreenSwitch::toggle(std::function<void()> then) {
    // A switch that is still waiting is done first, so continuations keep their order.
    if (waiting()) {
        finish();
    }
    window_.update();
    if (!active) {
        normalTop = window_.y();
        normalLeft = window_.x();
        normalWidth = window_.frameGeometry().width();
        normalHeight = window_.frameGeometry().height();
        normalClientSize_ = window_.size();
        QScreen* primary = QGuiApplication::primaryScreen();
        if (window_.windowHandle() != nullptr && primary != nullptr) {
            window_.windowHandle()->setScreen(primary);
        }
        window_.menuBar()->hide();
        window_.showFullScreen();
        active = true;
        waitFor(primary != nullptr ? primary->geometry().size() : window_.size(), std::move(then));
    } else {
        window_.showNormal();
        window_.menuBar()->show();
        active = false;
        // The window manager gives the window back its size and place from before. Asked
        // for them at once as well, the window would take its own request for the answer
        // and the window manager's real answer could arrive after the next switch.
        waitFor(normalClientSize_, [this, then = std::move(then)] {
            // Where the window manager did not, they are asked for now.
            if (window_.size() != normalClientSize_) {
                window_.resize(normalClientSize_);
            }
            if (window_.pos() != QPoint(normalLeft, normalTop)) {
                window_.move(normalLeft, normalTop);
            }
            if (then) {
                then();
            }
        });
    }
}

void FullScreenSwitch::whenSettled(std::function<void()> then) {
    if (waiting()) {
        continuations_.push_back(std::move(then));
    } else {
        then();
    }
}

void FullScreenSwitch::waitFor(QSize expected, std::function<void()> then) {
    expected_ = expected;
    if (then) {
        continuations_.push_back(std::move(then));
    }
    timeout_.start();
    // The size may be right already (or arrive within this call on some platforms).
    checkSettled();
}

bool FullScreenSwitch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        if (event->type() == QEvent::Move && outerSizePending_) {
            fitOuterSize();
        }
        if (!startPlaceReached_ &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            startPlaceReached_ = standsAtStart();
        }
        if (event->type() == QEvent::Resize && waiting()) {
            // The workspace follows the window within this resize; look once it has.
            check_.start();
        }
    }
    return QObject::eventFilter(watched, event);
}

void FullScreenSwitch::checkSettled() {
    if (!waiting() || window_.size() != expected_ || !settled_()) {
        return;
    }
    // Whatever came along with the new size (the layout of the workspace, the frame's
    // margins and place) is done before the continuations look at the window or draw.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (waiting()) {
        finish();
    }
}

void FullScreenSwitch::finish() {
    timeout_.stop();
    check_.stop();
    std::vector<std::function<void()>> ready;
    ready.swap(continuations_);
    for (auto& then : ready) {
        then();
    }
}

void FullScreenSwitch::fitOuterSize() {
    const QSize frame = window_.frameGeometry().size() - window_.geometry().size();
    if ((frame.width() <= 0 && frame.height() <= 0) || window_.isMaximized() ||
        window_.isFullScreen()) {
        return;
    }
    outerSizePending_ = false;
    const QScreen* screen = window_.screen();
    const int widening =
        startWidening_ ? std::max(0, startWidening_(kStartOuterSize.width() - frame.width())) : 0;
    startOuterSize_ = kStartOuterSize + QSize(widening, 0);
    if (screen != nullptr) {
        startOuterSize_ = startOuterSize_.boundedTo(screen->availableGeometry().size());
    }
    window_.resize(startOuterSize_ - frame);
    if (screen != nullptr) {
        window_.move(startPlace(screen->availableGeometry()));
    }
}

bool FullScreenSwitch::startSizeFitted() const {
    // The offscreen and minimal platforms have no window manager and so no frame to wait for.
    const QString platform = QGuiApplication::platformName();
    return !outerSizePending_ || platform == QLatin1String("offscreen") ||
           platform == QLatin1String("minimal");
}

QPoint FullScreenSwitch::startPlace(const QRect& available) const {
    const QPoint centred =
        available.center() - QPoint(startOuterSize_.width() / 2, startOuterSize_.height() / 2);
    // A start size as wide as the screen stands at its edge, not a pixel beyond it.
    return {
        std::clamp(centred.x(), available.left(),
                   std::max(available.left(), available.right() + 1 - startOuterSize_.width())),
        std::clamp(centred.y(), available.top(),
                   std::max(available.top(), available.bottom() + 1 - startOuterSize_.height()))};
}
