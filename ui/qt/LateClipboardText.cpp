#include "LateClipboardText.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace vellumark {

LateClipboardText::LateClipboardText(QWidget* window, std::function<bool()> take,
                                     std::chrono::milliseconds waitAfterFocus)
    : QObject(window), window_(window), take_(std::move(take)) {
    deadline_.setSingleShot(true);
    deadline_.setInterval(waitAfterFocus);
    connect(&deadline_, &QTimer::timeout, this, &LateClipboardText::cancel);
}

void LateClipboardText::arm() {
    if (watching_) return;
    armed_ = watching_ = true;
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this,
            &LateClipboardText::onClipboardChanged);
    window_->installEventFilter(this);
    // Armed after the window was shown or got the focus: the wait runs from now.
    activated_ = window_->isActiveWindow();
    if (window_->isVisible()) deadline_.start();
}

void LateClipboardText::cancel() {
    armed_ = false;
    if (!watching_) return;
    watching_ = false;
    deadline_.stop();
    disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
    window_->removeEventFilter(this);
}

bool LateClipboardText::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    // The first painting starts the wait: a window is seen, and a compositor
    // maps it and gives it the focus, only once it has painted, which on a
    // busy machine can be seconds after it was shown. The first activation
    // starts the wait again, since the offer comes with the focus, however
    // late that is.
    if (event->type() == QEvent::Paint && !deadline_.isActive() && !activated_) {
        deadline_.start();
    } else if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        deadline_.start();
    }
    return false;
}

void LateClipboardText::onClipboardChanged(QClipboard::Mode mode) {
    if (mode != QClipboard::Clipboard || !armed_) return;
    // Disarmed before the take: a text the form cannot encode opens a modal
    // box, and the box's focus makes some compositors send the selection
    // again, inside the box's event loop. Armed again only when the take
    // found no text and nothing ended the watch meanwhile.
    armed_ = false;
    if (take_())
        cancel();
    else
        armed_ = watching_;
}

}  // namespace vellumark
