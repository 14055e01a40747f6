#include "StartupPlacement.hpp"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include "DecorationShadow.hpp"
#include "Detection.hpp"

namespace vellumark {

bool StartupPlacement::applies() { return onQtPlatform("xcb") || onQtPlatform("wayland"); }

StartupPlacement::StartupPlacement(QWidget* window, std::function<void()> place,
                                   std::function<QMargins()> frame)
    : QObject(window), window_(window), place_(std::move(place)), frameNow_(std::move(frame)) {
    if (!frameNow_) frameNow_ = [window] { return frameOf(*window); };
    poll_.setInterval(kPollInterval);
    connect(&poll_, &QTimer::timeout, this, [this] {
        if (++polls_ >= kPolls) poll_.stop();
        check();
    });
}

QMargins StartupPlacement::frameOf(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect client = window.geometry();
    const QMargins frame{client.left() - outer.left(), client.top() - outer.top(),
                         outer.right() - client.right(), outer.bottom() - client.bottom()};
    // While a window manager takes the window over, Qt can report an outer
    // rectangle smaller than the client area for a moment: no frame yet.
    const bool plausible =
        frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
    // A decoration's shadow is no part of the window a user sees.
    return plausible ? frame - DecorationShadow::of(frame) : QMargins();
}

void StartupPlacement::start() {
    placeNow();
    watching_ = true;
    window_->installEventFilter(this);
    poll_.start();
}

void StartupPlacement::placeNow() {
    placing_ = true;
    place_();
    placing_ = false;
    frame_ = frameNow_();
    placed_ = window_->geometry();
}

void StartupPlacement::placeIfFrameChanged() {
    if (watching_ && !placing_ && frameNow_() != frame_) placeNow();
}

bool StartupPlacement::eventFilter(QObject* watched, QEvent* event) {
    // Qt raises no event of its own when the window manager reports the
    // frame (on X11 it only notes that the frame must be read again). So the
    // frame is looked at with each event that follows the framing (moves,
    // resizes, activation, paints) and, for the events that may all come
    // before the report, by the poll of the first seconds.
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::Paint:
        if (watched == window_) check();
        break;
    default:
        break;
    }
    return false;
}

void StartupPlacement::check() {
    if (placing_ || !watching_) return;
    if (frameNow_() != frame_) {
        // Placed from the event loop: not inside a paint or a resize.
        if (!queued_) {
            queued_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    queued_ = false;
                    if (watching_) placeNow();
                },
                Qt::QueuedConnection);
        }
    } else if (!queued_ && !frame_.isNull() && window_->geometry() != placed_) {
        // Moved or resized by the user (or by the program): that stands.
        // While no frame is known, a window manager may still be framing the
        // window, which moves it for a moment, and the user has no frame
        // to move it by.
        watching_ = false;
        poll_.stop();
        window_->removeEventFilter(this);
    }
}

}  // namespace vellumark
