// The title bar drawn by Qt on Wayland, so that the window's frame is known.
// A compositor that draws its own (KWin) tells a client nothing of its size,
// and Qt reports a frame of 0 for it, so outer bounds would miss the title
// bar. Qt asks for the compositor's decoration only for a window that is not
// frameless when its shell surface is made: the window is shown frameless
// and gets its frame back at once, which Qt then draws itself. Compositors
// without decorations of their own (mutter, weston) are not affected.
#pragma once

class QWidget;

namespace vellumark {

// Call before the window's first show; does nothing off Wayland.
void preferClientSideDecoration(QWidget& window);

}  // namespace vellumark
