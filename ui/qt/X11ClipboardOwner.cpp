/*
 * Opens a private XCB connection and checks whether CLIPBOARD has an owner. If it does, it sends a
 * TARGETS conversion request from a throwaway input-only window, then drains and polls the
 * connection until a SelectionNotify for that window arrives or the deadline passes. The result is
 * one of four ClipboardOwnerAnswer values, and the unique_ptr deleter disconnects on every return.
 */
#include "X11ClipboardOwner.hpp"

#include <poll.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace vellumark {
namespace {

struct ConnectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

// With only_if_exists set to 0, the atom is created if needed. A failed reply yields
// XCB_ATOM_NONE, and the reply XCB allocated is released with std::free.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t selectionOwner(xcb_connection_t* connection, xcb_atom_t selection) {
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection),
                                      nullptr),
        &std::free);
    // XCB_WINDOW_NONE both when nobody owns the selection and when the request fails, so both read
    // as NoOwner.
    return reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
}

// Waits until the SelectionNotify for requestor arrives or deadline passes.
bool awaitSelectionNotify(xcb_connection_t* connection, xcb_window_t requestor,
                          std::chrono::steady_clock::time_point deadline) {
    pollfd socket{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        // Every queued event is drained before waiting, and events of other types or for other
        // windows are discarded.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            // The top bit of response_type marks events delivered through SendEvent, which is how
            // a selection owner sends SelectionNotify, so it is masked off.
            const bool answer =
                (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY &&
                reinterpret_cast<xcb_selection_notify_event_t*>(event)->requestor == requestor;
            std::free(event);
            if (answer) return true;
        }
        if (xcb_connection_has_error(connection)) return false;
        // The remaining time is recomputed on each pass, so wakeups from unrelated events never
        // extend the total wait. A remainder under a millisecond truncates to 0 and ends it.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        // EINTR simply loops again; a poll timeout returns 0, and the next pass finds the deadline
        // spent.
        if (poll(&socket, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return false;
    }
}

}  // namespace

ClipboardOwnerAnswer askX11ClipboardOwner(std::chrono::milliseconds deadline) {
    // The deadline is fixed before connecting, so connection setup and atom lookups count against
    // it.
    const auto until = std::chrono::steady_clock::now() + deadline;
    Connection connection(xcb_connect(nullptr, nullptr));
    // xcb_connect reports failure as an error state on the returned connection rather than as
    // null, so the state is checked here.
    if (xcb_connection_has_error(connection.get())) return ClipboardOwnerAnswer::NoDisplay;
    xcb_connection_t* const x = connection.get();

    const xcb_atom_t clipboard = internAtom(x, "CLIPBOARD");
    if (selectionOwner(x, clipboard) == XCB_WINDOW_NONE) return ClipboardOwnerAnswer::NoOwner;
    const xcb_atom_t targets = internAtom(x, "TARGETS");
    const xcb_atom_t property = internAtom(x, "VELLUMARK_CLIPBOARD_PROBE");

    // An unmapped input-only window receives the answer.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const xcb_window_t requestor = xcb_generate_id(x);
    xcb_create_window(x, XCB_COPY_FROM_PARENT, requestor, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    // The owner answers with a SelectionNotify to requestor whether it converts or refuses, so any
    // such event counts as Answered.
    xcb_convert_selection(x, requestor, clipboard, targets, property, XCB_CURRENT_TIME);
    xcb_flush(x);
    return awaitSelectionNotify(x, requestor, until) ? ClipboardOwnerAnswer::Answered
                                                     : ClipboardOwnerAnswer::Silent;
}

}  // namespace vellumark
