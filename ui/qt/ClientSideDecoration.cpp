#include "ClientSideDecoration.hpp"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace vellumark {
namespace {

// A Plasma session names its desktop KDE (XDG_CURRENT_DESKTOP, a list
// separated by colons).
bool onKdeDesktop() {
    const QList<QByteArray> desktops = qgetenv("XDG_CURRENT_DESKTOP").split(':');
    return desktops.contains(QByteArrayLiteral("KDE"));
}

}  // namespace

bool onKdeWayland() {
    return QGuiApplication::platformName() == QLatin1String("wayland") && onKdeDesktop();
}

void showWithClientSideDecoration(QWidget& window) {
    if (!onKdeWayland()) {
        window.show();
        return;
    }
    const Qt::WindowFlags flags = window.windowFlags() & ~Qt::FramelessWindowHint;
    window.setWindowFlag(Qt::FramelessWindowHint, true);
    // The shell surface is made here, without a request for KWin's title bar.
    window.show();
    // The frame back before the first configure: the widget's own flags
    // change without making the window anew, which would make a new shell
    // surface with KWin's frame.
    window.overrideWindowFlags(flags);
    QWindow* handle = window.windowHandle();
    if (!handle) return;
    // QWindow tells its platform window of new flags before it keeps them,
    // and Qt 6.4's Wayland plugin decides on the decoration from the flags
    // it keeps: a passing hint that means nothing on Linux makes the second
    // call find the frameless hint gone (Qt 6.8 decides from the flags it is
    // told; measured on Debian 12 and 13).
    handle->setFlags(flags | Qt::MaximizeUsingFullscreenGeometryHint);
    handle->setFlags(flags);
}

}  // namespace vellumark
