// DataControlClipboard: the clipboard's text read before the window is shown.
// What: a Wayland compositor offers the selection to a window only with the
//   keyboard focus (wl_data_device), which it gives only once the window is
//   shown, and Qt's clipboard knows no other way: Qt's read finds nothing at
//   start, and the text came late, after the window had mapped at its
//   design size (on KWin the grown window then reached past the output, see
//   ShowAnewToGrow). The data-control protocol gives the seat's selection to
//   a client without a window; this reads it on a Wayland connection of its
//   own, apart from Qt's, so that the window is sized before it first maps.
// Measured: sway 1.7 and KWin 5.27 with Qt 6.4 (Debian 12), sway 1.10 and
//   KWin 6.3 with Qt 6.8 (Debian 13) offer it to any client: on KWin the
//   2,000-byte start-up window came up at (128, 0), inside the output, made
//   once. mutter 43 and 48 and weston 10 and 14 do not offer it; there the
//   text still comes with the focus (LateClipboardText).
// Detection: Qt's wayland platform, before the window's first show, and the
//   compositor offering zwlr_data_control_manager_v1 and a seat (connect()
//   gives null otherwise, and Qt's read is used).
// Test: qt_wayland_desktop_start.kwin (the window's toplevel made once),
//   qt_wayland_end_to_end.sway (the silent owner's box before the window),
//   qt_wayland_desktop_start.sway.
#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace vellumark {

class DataControlClipboard {
public:
    // Qt's wayland platform; whether the compositor offers the protocol,
    // connect() tells.
    static bool applies();

    // A connection to the compositor that offers data control on a seat, or
    // null where there is none (no Wayland display, no seat, no protocol):
    // the clipboard is then taken the usual way.
    static std::unique_ptr<DataControlClipboard> connect();

    ~DataControlClipboard();
    DataControlClipboard(const DataControlClipboard&) = delete;
    DataControlClipboard& operator=(const DataControlClipboard&) = delete;

    // The selection's text, empty when it holds none (nothing, or only a
    // picture). Throws PlatformError when the connection breaks or the
    // selection's owner sends nothing for ownerDeadline.
    std::u16string text(std::chrono::milliseconds ownerDeadline);

    struct Connection;  // the compositor's objects, in the source file

private:
    explicit DataControlClipboard(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};

}  // namespace vellumark
