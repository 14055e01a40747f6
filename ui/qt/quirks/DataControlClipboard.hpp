// The clipboard's text before the window is shown, on Wayland. A compositor
// offers the selection to a window only with the keyboard focus, which it
// gives only once the window is shown: Qt's read finds nothing at start, and
// the text came late, after the window had mapped at its design size. The
// data-control protocol gives the seat's selection to a client without a
// window; sway (1.7, 1.10) and KWin (5.27, 6.3) offer it to any client,
// mutter (43, 48) and weston do not. This reads it on a connection of its
// own, apart from Qt's, so that the window is sized before it first maps.
#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace vellumark {

class DataControlClipboard {
public:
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
