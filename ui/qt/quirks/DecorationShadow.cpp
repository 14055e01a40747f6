#include "DecorationShadow.hpp"

#include <QByteArray>

#include "Detection.hpp"

namespace vellumark {
namespace {

// The border that decoration draws inside its shadow.
constexpr int kGnomeStyleBorder = 1;

}  // namespace

bool DecorationShadow::applies() {
    if (!onQtPlatform("wayland")) return false;
    const QByteArray named = qgetenv("QT_WAYLAND_DECORATION");
    if (!named.isEmpty()) return named == "adwaita";
    return onDesktop("GNOME") && qtAtLeast(6, 8);
}

QMargins DecorationShadow::of(const QMargins& frame) {
    if (!applies()) return {};
    // Its shadow runs round all four sides, as wide as the side margins less
    // the border. A maximized or tiled window has no shadow, and margins
    // that differ by side.
    const int side = frame.left();
    if (side <= kGnomeStyleBorder || frame.right() != side || frame.bottom() != side) return {};
    const int shadow = side - kGnomeStyleBorder;
    return {shadow, shadow, shadow, shadow};
}

}  // namespace vellumark
