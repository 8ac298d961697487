#include "presenter_keys.h"

#include "duocula_application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

PresenterKeys::PresenterKeys(QWidget& tourWindow, QWidget* owner, std::function<void()> forward,
                             std::function<void()> back)
    : QObject(&tourWindow), tourWindow_(tourWindow), owner_(owner), forward_(std::move(forward)),
      back_(std::move(back)) {
    setObjectName(QStringLiteral("presenterKeys"));
}

void PresenterKeys::setActive(bool on) {
    if (on == active_) {
        return;
    }
    active_ = on;
    if (on) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
    }
}

bool PresenterKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool forward = key->key() == Qt::Key_PageDown || key->key() == Qt::Key_Right ||
                         key->key() == Qt::Key_Space;
    const bool back = key->key() == Qt::Key_PageUp || key->key() == Qt::Key_Left;
    if ((!forward && !back) ||
        (key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) != Qt::NoModifier) {
        return false;
    }
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (widget == nullptr || widget->testAttribute(Qt::WA_InputMethodEnabled)) {
        return false;
    }
    // Not in a menu or a message box over the windows, which are windows of their own.
    const QWidget* main = owner_ != nullptr ? owner_->window() : nullptr;
    if (widget->window() != &tourWindow_ && widget->window() != main) {
        return false;
    }
    // One page a press: a key held down would restage page after page.
    if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) {
        runHandler(forward ? forward_ : back_);
    }
    return true; // its release as well, so a button never sees half a press
}
