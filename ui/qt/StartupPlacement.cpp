#include "StartupPlacement.hpp"

#include <QEvent>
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
    const bool geometry = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (watched != window_ || !geometry || placing_ || !watching_) return false;
    if (frameNow_() != frame_) {
        placeNow();
    } else if (window_->geometry() != placed_) {
        // Moved or resized by the user (or by the program): that stands.
        watching_ = false;
        window_->removeEventFilter(this);
    }
    return false;
}

}  // namespace vellumark
