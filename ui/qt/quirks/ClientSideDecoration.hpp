// The title bar drawn by Qt on KWin's Wayland, so that the window's frame is
// known. KWin draws its own when asked and tells a client nothing of its
// size, and Qt reports a frame of 0 for it, so outer bounds would miss the
// title bar (a 1,024-pixel window would reach 37 pixels past the output).
// Qt asks for the compositor's decoration only for a window that is not
// frameless when its shell surface is made: the window is shown frameless
// and gets its frame back at once, before its first contents, and Qt then
// draws its own title bar from the first frame on.
// Needed on KWin 5.27 (Qt 6.4, Debian 12) and 6.3 (Qt 6.8, Debian 13):
// KWin's title bar makes the window 512 x 549 and 514 x 549 where the form
// set 512 x 512 (qt_wayland_desktop_start.kwin).
// Elsewhere nothing changes: mutter and weston draw no decorations (Qt draws
// its own there anyway), and a tiling compositor's tile (sway) has its own
// title bar and sets the size itself.
#pragma once

#include <QMargins>

class QWidget;

namespace vellumark {

// Whether the program runs on Wayland in a KDE session (KWin).
bool onKdeWayland();

// Shows the window; when onKdeWayland(), with the title bar drawn by Qt.
void showWithClientSideDecoration(QWidget& window);

// The part of frame, the frame Qt reports around a window, that is the
// shadow of the decoration Qt draws and not window. Qt 6.8 on GNOME's
// Wayland draws a GNOME-style decoration and counts its shadow as frame
// (10 pixels a side around a 1-pixel border: 492 x 492 visible for bounds of
// 512 x 512 on mutter 48, Debian 13; qt_wayland_desktop_start.mutter shows
// it). Empty elsewhere: Qt 6.4's decoration (Debian 12) has no shadow.
QMargins decorationShadow(const QMargins& frame);

}  // namespace vellumark
