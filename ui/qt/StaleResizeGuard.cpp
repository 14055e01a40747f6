#include "StaleResizeGuard.hpp"

#include <QMetaObject>
#include <QEvent>
#include <QWidget>

namespace vellumark {

StaleResizeGuard::StaleResizeGuard(QWidget* window, std::function<void()> setAgain)
    : QObject(window), window_(window), setAgain_(std::move(setAgain)) {
    window_->installEventFilter(this);
}

void StaleResizeGuard::resizedFrom(QSize sizeBefore) {
    sizeBefore_ = sizeBefore;
    sizeSet_ = window_->size();
    watching_ = true;
}

bool StaleResizeGuard::eventFilter(QObject* watched, QEvent* event) {
    // Resizes, and paints too: Qt may apply the configure's size to the
    // widget with no resize event of its own.
    const bool looked = event->type() == QEvent::Resize || event->type() == QEvent::Paint;
    if (watched != window_ || !looked || !watching_) return false;
    // The window system's echo of the size set is no answer yet. The
    // widget's size, not the event's: Qt can deliver that echo after the
    // configure already took the widget back to the old size.
    const QSize size = window_->size();
    if (size == sizeSet_) return false;
    watching_ = false;
    if (size == sizeBefore_) {
        // Set again from the event loop, once Qt has applied and answered
        // the configure that brought this resize.
        QMetaObject::invokeMethod(this, [this] { setAgain_(); }, Qt::QueuedConnection);
    }
    return false;
}

}  // namespace vellumark
