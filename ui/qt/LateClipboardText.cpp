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
    if (armed_) return;
    armed_ = true;
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this,
            &LateClipboardText::onClipboardChanged);
    window_->installEventFilter(this);
    // Armed after the window already got the focus: the wait runs from now.
    if (window_->isActiveWindow()) deadline_.start();
}

void LateClipboardText::cancel() {
    if (!armed_) return;
    armed_ = false;
    deadline_.stop();
    disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
    window_->removeEventFilter(this);
}

bool LateClipboardText::eventFilter(QObject* watched, QEvent* event) {
    // Only the first activation starts the wait.
    if (watched == window_ && event->type() == QEvent::WindowActivate && !deadline_.isActive())
        deadline_.start();
    return false;
}

void LateClipboardText::onClipboardChanged(QClipboard::Mode mode) {
    if (mode != QClipboard::Clipboard || !armed_) return;
    if (take_()) cancel();
}

}  // namespace vellumark
