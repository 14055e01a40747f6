// ClientSideDecoration: the title bar drawn by Qt on KWin's Wayland.
// What: KWin draws its own title bar when asked and tells a client nothing
//   of its size, and Qt reports a frame of 0 for it, so the form's outer
//   bounds missed the title bar (a 1,024-pixel window reached 37 pixels past
//   the output). Qt asks for the compositor's decoration only for a window
//   that is not frameless when its shell surface is made: the window is
//   shown frameless and gets its frame back at once, before its first
//   contents, and Qt draws its own title bar, whose size it knows, from the
//   first frame on.
// Measured: KWin 5.27 with Qt 6.4 (Debian 12) and KWin 6.3 with Qt 6.8
//   (Debian 13): with KWin's title bar the window was 512 x 549 and
//   514 x 549 where the form set 512 x 512.
// Detection: Qt's wayland platform in a KDE session (XDG_CURRENT_DESKTOP
//   names KDE).
// Test: qt_wayland_desktop_start.kwin.
// Not elsewhere: mutter and weston draw no decorations (Qt draws its own
// there anyway), and a tiling compositor's tile (sway) has its own title bar
// and sets the size itself.
//
// ShowAnewToGrow: a window the program grows on KWin or weston is shown anew.
// What: KWin and weston keep the top-left corner of a window that grows
//   where they placed the smaller one, and a Wayland program cannot move its
//   window, so a grown window reached past the output. Hidden and shown
//   again, it is placed by the compositor at its new size inside the work
//   area, as any new window.
// Measured: KWin 5.27 with Qt 6.4 (Debian 12) and 6.3 with Qt 6.8 (Debian
//   13), when the start-up text still came with the focus: without it the
//   window of a 2,000-byte text stayed at 381 259 1024 1024, reaching past
//   the 1,024-pixel output. The start-up text is now read before the first
//   show there (DataControlClipboard), so this serves later growth only (a
//   click after a longer text is typed). weston 14 with Qt 6.8, whose focus
//   still brings the start-up text: on a 1920 x 1080 output a 1,000-byte
//   text grew the window in place to 968 x 968 at (654, 329), of which
//   968 x 752 showed; shown anew it stood at (102, 82), whole. A window
//   taller than weston's work area (2,000 bytes: 1080 x 1080, as tall as
//   the output, since weston tells no work area) is placed at the top of
//   it, below weston's 32-pixel panel, and its last 32 rows stay off the
//   output.
// Detection: Qt's wayland platform in a KDE session (XDG_CURRENT_DESKTOP
//   names KDE), or a compositor that offers weston's desktop shell
//   interface (weston_desktop_shell; weston names no desktop).
// Test: qt_wayland_scale_start.weston_1_1000 (the grown window whole on the
//   output); on KWin none grows the shown window since the start-up text is
//   read before the show: qt_wayland_desktop_start.kwin checks that the
//   start-up window is made once, that is, not shown anew.
#pragma once

#include <QWidget>
#include <optional>

namespace vellumark {

class ClientSideDecoration {
public:
    // Qt's wayland platform in a KDE session.
    static bool applies();

    // Before window.show(): where applies(), the window is made frameless,
    // so that its shell surface asks KWin for no title bar.
    void beforeShow(QWidget& window);

    // Right after window.show(): the window's frame back, before the first
    // configure, without making its window anew.
    void afterShow(QWidget& window);

private:
    std::optional<Qt::WindowFlags> flags_;  // the flags to give back
};

struct ShowAnewToGrow {
    // Qt's wayland platform in a KDE session, or on weston's desktop shell.
    static bool applies();
};

}  // namespace vellumark
