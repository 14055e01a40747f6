// WaylandTeardownHang: the program ends without tearing Qt down on Wayland.
// What: Qt 6.4's Wayland connection can hang for good while it is torn down:
//   the display's destructor waits for its event thread, which waits in
//   libwayland for a read that the main thread prepared and never ends. The
//   program therefore ends once its window is gone, without destroying the
//   application; the compositor cleans up after a client that leaves, and
//   nothing of the program's is left to save.
// Measured: Qt 6.4.2 (Debian 12), at Esc on a busy machine, a few ends in a
//   hundred, in the Wayland end-to-end tests of the day (sway 1.7 and weston
//   10; which compositor was not recorded). Kept on Qt 6.8: not measured.
// Detection: Qt's wayland platform.
// Test: none shows the hang itself (it came only under load); the Wayland
//   end-to-end tests (qt_wayland_end_to_end.*, qt_wayland_desktop_start.*)
//   check that Esc ends the program with code 0.
#pragma once

#include <functional>

namespace vellumark {

struct WaylandTeardownHang {
    static bool applies();

    // Where applies(): runs closeWindow, then ends the program with code 0
    // before Qt is torn down. Elsewhere it does nothing and returns.
    static void endBeforeQtTeardown(const std::function<void()>& closeWindow);
};

}  // namespace vellumark
