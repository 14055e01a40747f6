#include "StartupPlacement.hpp"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>

namespace vellumark {

StartupPlacement::StartupPlacement(QWidget* window, std::function<void()> place,
                                   std::function<QMargins()> frame)
    : QObject(window), window_(window), place_(std::move(place)), frameNow_(std::move(frame)) {
    if (!frameNow_) frameNow_ = [window] { return frameOf(*window); };
}

QMargins StartupPlacement::frameOf(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - outer.left(), client.top() - outer.top(),
            outer.right() - client.right(), outer.bottom() - client.bottom()};
}

void StartupPlacement::start() {
    placeNow();
    watching_ = true;
    window_->installEventFilter(this);
}

void StartupPlacement::placeNow() {
    placing_ = true;
    place_();
    placing_ = false;
    frame_ = frameNow_();
    placed_ = window_->geometry();
}

bool StartupPlacement::eventFilter(QObject* watched, QEvent* event) {
    // Qt raises no event of its own when the window manager reports the
    // frame (on X11 it only notes that the frame must be read again), so the
    // frame is looked at with each event that follows the framing: the
    // window's moves and resizes, its activation and its paints.
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::Paint:
        break;
    default:
        return false;
    }
    if (watched != window_ || placing_ || !watching_) return false;
    if (frameNow_() != frame_) {
        // Placed from the event loop: not inside a paint or a resize.
        if (!queued_) {
            queued_ = true;
            QMetaObject::invokeMethod(this, [this] {
                queued_ = false;
                if (watching_) placeNow();
            }, Qt::QueuedConnection);
        }
    } else if (!queued_ && window_->geometry() != placed_) {
        // Moved or resized by the user (or by the program): that stands.
        watching_ = false;
        window_->removeEventFilter(this);
    }
    return false;
}

}  // namespace vellumark
