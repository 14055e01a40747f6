// The title bar drawn by Qt on KWin's Wayland, so that the window's frame is
// known. KWin draws its own when asked and tells a client nothing of its
// size, and Qt reports a frame of 0 for it, so outer bounds would miss the
// title bar. Qt asks for the compositor's decoration only for a window that
// is not frameless when its shell surface is made: the window is shown
// frameless and gets its frame back at once, which Qt then draws itself.
// Elsewhere nothing changes: mutter and weston draw no decorations (Qt draws
// its own there anyway), and a tiling compositor's tile (sway) has its own
// title bar and sets the size itself.
#pragma once

#include <functional>

class QWidget;

namespace vellumark {

// Whether the program runs on Wayland in a KDE session (KWin).
bool onKdeWayland();

// Call before a show of the window: it shows frameless, and gets its frame
// back at once (then frameBack runs). Does nothing unless onKdeWayland().
void preferClientSideDecoration(QWidget& window, std::function<void()> frameBack = {});

}  // namespace vellumark
