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
    if (QWindow* handle = window.windowHandle()) handle->setFlags(flags);
}

}  // namespace vellumark
