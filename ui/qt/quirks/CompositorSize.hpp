// CompositorSize: whether the compositor, not the program, sets the window's
// size. A Wayland compositor tells it with each configure: a maximized or
// full-screen window must take the configured size, and a tiling compositor
// gives a tiled window its tile.
// What: Qt tells a window's tiled edges only through its wayland platform's
//   private QWaylandWindow::toplevelWindowTilingStates() (since Qt 6.2),
//   whose header Debian 12 does not ship; the function is looked up in the
//   loaded platform library and called directly. Without the tiled state a
//   tiled window took the size the form asked for and sway ignored a smaller
//   surface: sway 1.7 drew it centred in the tile on grey, sway 1.10 at the
//   tile's top-left on black, where a click in the tile's middle hit nothing.
// Measured: sway 1.7 with Qt 6.4.2 (Debian 12), sway 1.10 with Qt 6.8.2
//   (Debian 13).
// Detection: Qt's wayland platform, and the private function found in the
//   platform's client library (dlsym); where it is missing a tiled window
//   counts as floating, as before.
// Test: qt_wayland_end_to_end.sway (a left click keeps the window filling
//   its tile).
#pragma once

class QWidget;

namespace vellumark {

struct CompositorSize {
    // Qt's wayland platform.
    static bool applies();
};

// Whether the shown window is maximized, full screen or tiled on any edge,
// as the last configure Qt applied said. False off Wayland, and where Qt's
// wayland platform does not tell the tiled edges.
bool sizedByCompositor(const QWidget& window);

}  // namespace vellumark
