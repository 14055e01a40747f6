#include "HiddenUntilStartText.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QMoveEvent>
#include <QWidget>
#include <QWindow>

#include "Detection.hpp"

namespace vellumark {

bool HiddenUntilStartText::applies() { return onQtPlatform("wayland"); }

HiddenUntilStartText::HiddenUntilStartText(QWidget* window) : QObject(window), window_(window) {
    longest_.setSingleShot(true);
    longest_.setInterval(kLongestHidden);
    connect(&longest_, &QTimer::timeout, this, &HiddenUntilStartText::revealAnew);
}

void HiddenUntilStartText::arm() {
    if (hiding_ || window_->isVisible()) return;
    hiding_ = true;
    // A translucent window whose controls are hidden clears its buffer to
    // transparent; without Qt's title bar nothing of it shows.
    window_->setAttribute(Qt::WA_TranslucentBackground);
    focus_ = window_->focusWidget();
    for (QWidget* child : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || child->isHidden()) continue;
        hidden_.emplace_back(child);
        child->hide();
    }
    flags_ = window_->windowFlags();
    window_->setWindowFlag(Qt::FramelessWindowHint, true);
    window_->installEventFilter(this);
    longest_.start();
}

void HiddenUntilStartText::reveal() {
    if (!hiding_) return;
    hiding_ = false;
    longest_.stop();
    window_->removeEventFilter(this);
    sizeWhileHidden_ = window_->size();
    // The frame comes back without making the window anew, which would map
    // a second window (as ClientSideDecoration does on KWin).
    window_->overrideWindowFlags(*flags_);
    if (QWindow* handle = window_->windowHandle()) {
        handle->setFlags(*flags_);
        // The widget reads its frame again from its window as a move event
        // passes; the take that follows sets the window's outer bounds.
        QMoveEvent unmoved(handle->position(), handle->position());
        QCoreApplication::sendEvent(handle, &unmoved);
    }
    for (const QPointer<QWidget>& child : hidden_)
        if (child) child->show();
    hidden_.clear();
    if (focus_) focus_->setFocus();
    window_->update();
}

std::optional<QSize> HiddenUntilStartText::takeSizeWhileHidden() {
    std::optional<QSize> size;
    size.swap(sizeWhileHidden_);
    return size;
}

void HiddenUntilStartText::revealAnew() {
    if (!hiding_) return;
    reveal();
    showAnew();
}

void HiddenUntilStartText::showAnew() {
    // The compositor's configures still carry the frameless size, which Qt
    // would take as the size with the frame (a window 40 pixels shorter a
    // frame later, on mutter 48); a window made anew is placed and sized
    // with its frame, and the hidden one was never seen.
    window_->hide();
    window_->show();
}

bool HiddenUntilStartText::eventFilter(QObject* watched, QEvent* event) {
    // The compositor sends the clipboard's offer just before the focus: a
    // window activated with no text taken has an empty clipboard. Shown
    // anew from the event loop, once the activation is handled.
    if (watched == window_ && event->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &HiddenUntilStartText::revealAnew);
    return false;
}

}  // namespace vellumark
