#include "ClientSideDecoration.hpp"

#include <QWindow>

#include "Detection.hpp"

namespace vellumark {

bool ClientSideDecoration::applies() { return onQtPlatform("wayland") && onDesktop("KDE"); }

bool ShowAnewToGrow::applies() {
    // weston names no desktop; its shell's own interface tells it.
    return onQtPlatform("wayland") &&
           (onDesktop("KDE") || waylandGlobalOffered("weston_desktop_shell"));
}

void ClientSideDecoration::beforeShow(QWidget& window) {
    if (!applies()) return;
    flags_ = window.windowFlags() & ~Qt::FramelessWindowHint;
    window.setWindowFlag(Qt::FramelessWindowHint, true);
    // The shell surface is made by the show that follows, without a request
    // for KWin's title bar.
}

void ClientSideDecoration::afterShow(QWidget& window) {
    if (!flags_) return;
    const Qt::WindowFlags flags = *flags_;
    flags_.reset();
    // The widget's own flags change without making the window anew, which
    // would make a new shell surface with KWin's frame.
    window.overrideWindowFlags(flags);
    if (QWindow* handle = window.windowHandle()) handle->setFlags(flags);
}

}  // namespace vellumark
