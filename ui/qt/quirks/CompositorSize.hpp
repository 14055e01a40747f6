// Whether the compositor, not the program, sets the window's size. A Wayland
// compositor tells it with each configure: a maximized or full-screen window
// must take the configured size, and a tiling compositor (sway) gives a
// tiled window its tile and ignores a smaller surface (sway 1.7 drew it
// centred in the tile, sway 1.10 at the tile's top-left on black).
#pragma once

class QWidget;

namespace vellumark {

// Whether the shown window is maximized, full screen or tiled on any edge,
// as the last configure Qt applied said. False off Wayland, and where Qt's
// wayland platform does not tell the tiled edges.
bool sizedByCompositor(const QWidget& window);

}  // namespace vellumark
