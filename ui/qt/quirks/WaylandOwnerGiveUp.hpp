// WaylandOwnerGiveUp: a silent owner told by the wait of Qt's Wayland read.
// What: Qt's Wayland read gives up on an owner that sends nothing after 1 s
//   and returns no data, with no error, once for each text type it tries
//   (UTF-8, then plain): a silent owner read as an empty clipboard after
//   2 s. One read of one text type tells a silent owner by that wait,
//   without waiting a second time: the UTF-8 type where Qt lists it
//   (Qt 6.4), else plain text, which Qt reads as UTF-8 where the owner offers
//   that (Qt 6.8.2 lists the offered types without the UTF-8 one). Both are
//   decoded as UTF-8, as QMimeData::text() does. kClipboardOwnerDeadline is
//   Qt's 1 s, so every display reports a silent owner after the same wait.
// Measured: Qt 6.4 (Debian 12) with a stopped wl-copy as owner, on sway 1.7
//   before the start-up read went through data control, and on mutter 43 and
//   weston 10: about 1.1 s to the window, the box after Qt's 1 s. Kept on
//   Qt 6.8: not measured.
// Detection: Qt's wayland platform.
// Test: none now: sway and KWin read the start-up text through data control
//   (DataControlClipboard, whose own deadline qt_wayland_end_to_end.sway
//   checks), and the tests give mutter and weston no silent owner.
#pragma once

#include <chrono>
#include <string>

class QMimeData;

namespace vellumark {

struct WaylandOwnerGiveUp {
    // How long Qt's Wayland read waits for the owner's data.
    static constexpr std::chrono::milliseconds kQtWait{1000};

    static bool applies();

    // The text of data, which holds one, read once. Throws PlatformError
    // (kClipboardOwnerDoesNotAnswer) when Qt's read gave up on the owner.
    static std::u16string text(const QMimeData& data);
};

}  // namespace vellumark
