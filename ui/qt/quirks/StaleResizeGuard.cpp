#include "StaleResizeGuard.hpp"

#include <QMetaObject>
#include <QEvent>
#include <QWidget>

#include "Detection.hpp"

namespace vellumark {

bool StaleResizeGuard::applies() { return onQtPlatform("wayland") && onDesktop("GNOME"); }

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
    if (size != sizeBefore_) return false;
    if (event->type() == QEvent::Resize) {
        // Set again at once, before Qt paints at the configure's size: the
        // compositor then never shows that size. Set from the event loop,
        // the window showed it for a frame and flipped back (514 x 513, then
        // 1024 x 1024 again within 70 ms on mutter 48 with Qt 6.8, Debian
        // 13; qt_wayland_desktop_start.mutter keeps the program's request log).
        setAgain_();
    } else {
        // Qt applied the configure's size with no resize event: set again
        // from the event loop, once Qt has answered that configure.
        QMetaObject::invokeMethod(this, [this] { setAgain_(); }, Qt::QueuedConnection);
    }
    return false;
}

}  // namespace vellumark
