#include "LateClipboardText.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdlib>
#include <memory>

#include "Detection.hpp"

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace vellumark {
namespace {

// Whether the X server is XWayland, as it tells itself. Xwayland 24.1
// (Debian 13) has an extension named XWAYLAND and names its RandR outputs
// after the compositor's (HEADLESS-1 under a headless sway); 22.1 (Debian
// 12) has no such extension and names them XWAYLAND0, XWAYLAND1..., which Qt's
// X11 platform gives as its screens' names. Either sign is enough.
//
// The server is asked rather than the environment. WAYLAND_DISPLAY and
// XDG_SESSION_TYPE tell where the program was started, not which X server it
// draws on: started from a Wayland session it may draw on Xvfb, a nested X
// server or a remote one over ssh, all bare X servers that give the
// clipboard at start; and a user who forces X11 by unsetting WAYLAND_DISPLAY
// still draws on XWayland, which withholds it.
bool onXWayland() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens)
        if (screen->name().startsWith(QLatin1String("XWAYLAND"))) return true;
#if QT_CONFIG(xcb)
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* connection = x11->connection();
        static constexpr char kName[] = "XWAYLAND";
        const std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
            xcb_query_extension_reply(
                connection, xcb_query_extension(connection, sizeof kName - 1, kName), nullptr),
            &std::free);
        return reply && reply->present;
    }
#endif
    return false;
}

}  // namespace

bool LateClipboardText::applies() {
    // Only Qt's X11 platform may draw on a bare X server. Elsewhere the late
    // take stays: Wayland withholds the clipboard, and the offscreen platform
    // of the tests keeps it within the program.
    if (!onQtPlatform("xcb")) return true;
    return onXWayland();
}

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
