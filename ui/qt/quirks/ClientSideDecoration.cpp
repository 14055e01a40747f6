#include "ClientSideDecoration.hpp"

#include <QByteArray>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>

namespace vellumark {
namespace {

// Whether XDG_CURRENT_DESKTOP, a list separated by colons, names the desktop
// (KDE for Plasma), in any case as Qt reads it.
bool onDesktop(const QByteArray& name) {
    const QList<QByteArray> desktops = qgetenv("XDG_CURRENT_DESKTOP").toUpper().split(':');
    return desktops.contains(name);
}

// Whether Qt draws its GNOME-style decoration: the one named by
// QT_WAYLAND_DECORATION, or else on GNOME where Qt has it (6.8 on Debian 13).
bool gnomeStyleDecoration() {
    if (QGuiApplication::platformName() != QLatin1String("wayland")) return false;
    const QByteArray named = qgetenv("QT_WAYLAND_DECORATION");
    if (!named.isEmpty()) return named == "adwaita";
    return onDesktop("GNOME") && QLibraryInfo::version() >= QVersionNumber(6, 8);
}

// The border that decoration draws inside its shadow.
constexpr int kGnomeStyleBorder = 1;

}  // namespace

bool onKdeWayland() {
    return QGuiApplication::platformName() == QLatin1String("wayland") && onDesktop("KDE");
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

QMargins decorationShadow(const QMargins& frame) {
    if (!gnomeStyleDecoration()) return {};
    // Its shadow runs round all four sides, as wide as the side margins less
    // the border. A maximized or tiled window has no shadow, and margins
    // that differ by side.
    const int side = frame.left();
    if (side <= kGnomeStyleBorder || frame.right() != side || frame.bottom() != side) return {};
    const int shadow = side - kGnomeStyleBorder;
    return {shadow, shadow, shadow, shadow};
}

}  // namespace vellumark
