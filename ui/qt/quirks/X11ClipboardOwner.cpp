#include "X11ClipboardOwner.hpp"

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <QClipboard>
#include <QGuiApplication>

#include "Detection.hpp"

namespace vellumark {
namespace {

struct ConnectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr),
                                                &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t selectionOwner(xcb_connection_t* connection, xcb_atom_t selection) {
    ReplyPointer<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection),
                                      nullptr),
        &std::free);
    return reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
}

// One selection request from an unmapped input-only window of our own, whose
// answers arrive on property.
class SelectionRequestor {
public:
    SelectionRequestor(xcb_connection_t* connection, xcb_atom_t selection,
                       std::chrono::steady_clock::time_point deadline)
        : x_(connection),
          selection_(selection),
          property_(internAtom(connection, "VELLUMARK_CLIPBOARD_PROBE")),
          deadline_(deadline),
          incr_(internAtom(connection, "INCR")) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x_)).data;
        window_ = xcb_generate_id(x_);
        // Told of its property's changes, for an incremental answer.
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(x_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
    }

    // Asks for the selection as target; the owner's SelectionNotify, or
    // nothing when none came before the deadline.
    std::optional<xcb_selection_notify_event_t> ask(xcb_atom_t target) {
        xcb_convert_selection(x_, window_, selection_, target, property_, XCB_CURRENT_TIME);
        xcb_flush(x_);
        return awaitSelectionNotify();
    }

    // The atoms of an answer to TARGETS; the property is deleted.
    std::vector<xcb_atom_t> takeAtoms() {
        // Far more targets than any owner offers.
        ReplyPointer<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(
                x_, xcb_get_property(x_, 1, window_, property_, XCB_ATOM_ATOM, 0, 4096), nullptr),
            &std::free);
        if (!reply || reply->format != 32) return {};
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        return {atoms, atoms + xcb_get_property_value_length(reply.get()) / 4};
    }

    // Lets an answer go unread. The property is deleted, which to an owner
    // that answered with INCR asks for the next piece; each piece is deleted
    // in turn, unread, until the empty one that ends the transfer, or until
    // the deadline. Left halfway, an owner that serves one requestor at a
    // time (xclip) would wait for this window, gone by then, and answer Qt's
    // own read no more.
    void dropAnswer() {
        bool piecesFollow = sizeOfAnswer().incremental;
        deleteAnswer();
        while (piecesFollow && awaitNextPiece()) {
            piecesFollow = sizeOfAnswer().bytes != 0;
            deleteAnswer();
        }
    }

private:
    struct AnswerSize {
        bool incremental = false;
        std::uint32_t bytes = 0;
    };

    // Deletes the answer's property, which an incremental owner takes as
    // the request for its next piece.
    void deleteAnswer() {
        xcb_delete_property(x_, window_, property_);
        xcb_flush(x_);
    }

    // Whether the owner put its next piece into the property before the
    // deadline.
    bool awaitNextPiece() {
        return awaitEvent([this](xcb_generic_event_t* event) {
                   if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
                   const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
                   return notify->window == window_ && notify->atom == property_ &&
                          notify->state == XCB_PROPERTY_NEW_VALUE;
               }) != nullptr;
    }

    // The answer's type and size, asked without its data.
    AnswerSize sizeOfAnswer() {
        ReplyPointer<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(
                x_, xcb_get_property(x_, 0, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
                nullptr),
            &std::free);
        if (!reply) return {};
        return {reply->type == incr_, reply->bytes_after};
    }

    // The first event for which wanted is true, or none when the deadline
    // passes first; other events are dropped.
    template <typename Wanted>
    ReplyPointer<xcb_generic_event_t> awaitEvent(Wanted wanted) {
        pollfd socket{xcb_get_file_descriptor(x_), POLLIN, 0};
        for (;;) {
            while (xcb_generic_event_t* polled = xcb_poll_for_event(x_)) {
                ReplyPointer<xcb_generic_event_t> event(polled, &std::free);
                if (wanted(event.get())) return event;
            }
            if (xcb_connection_has_error(x_)) return {nullptr, &std::free};
            // Rounded up: the wait ends at the deadline, never a part of a
            // millisecond before it.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                deadline_ - std::chrono::steady_clock::now());
            if (left.count() <= 0 ||
                (poll(&socket, 1, static_cast<int>(left.count())) < 0 && errno != EINTR))
                return {nullptr, &std::free};
        }
    }

    std::optional<xcb_selection_notify_event_t> awaitSelectionNotify() {
        const auto event = awaitEvent([this](xcb_generic_event_t* event) {
            return (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY &&
                   reinterpret_cast<xcb_selection_notify_event_t*>(event)->requestor == window_;
        });
        if (!event) return std::nullopt;
        return *reinterpret_cast<xcb_selection_notify_event_t*>(event.get());
    }

    xcb_connection_t* x_;
    xcb_atom_t selection_;
    xcb_atom_t property_;
    std::chrono::steady_clock::time_point deadline_;
    xcb_atom_t incr_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
};

// The target Qt 6's read of text/plain takes from the offered ones, in its
// order; XCB_ATOM_NONE when none is offered.
xcb_atom_t textTargetQtWouldTake(xcb_connection_t* connection,
                                 const std::vector<xcb_atom_t>& offered) {
    const xcb_atom_t candidates[] = {
        internAtom(connection, "UTF8_STRING"), XCB_ATOM_STRING,
        internAtom(connection, "TEXT"),        internAtom(connection, "text/plain;charset=utf-8"),
        internAtom(connection, "text/plain"),
    };
    for (const xcb_atom_t candidate : candidates)
        if (candidate != XCB_ATOM_NONE &&
            std::find(offered.begin(), offered.end(), candidate) != offered.end())
            return candidate;
    return XCB_ATOM_NONE;
}

}  // namespace

ClipboardOwnerAnswer askX11ClipboardOwner(std::chrono::milliseconds deadline,
                                          QClipboard::Mode mode) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    Connection connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get())) return ClipboardOwnerAnswer::NoDisplay;
    xcb_connection_t* const x = connection.get();

    const xcb_atom_t selection =
        mode == QClipboard::Selection ? xcb_atom_t{XCB_ATOM_PRIMARY} : internAtom(x, "CLIPBOARD");
    if (selectionOwner(x, selection) == XCB_WINDOW_NONE) return ClipboardOwnerAnswer::NoOwner;
    SelectionRequestor requestor(x, selection, until);

    const auto targets = requestor.ask(internAtom(x, "TARGETS"));
    if (!targets) return ClipboardOwnerAnswer::Silent;
    // A refusal leaves Qt with no formats to read, and no further request.
    if (targets->property == XCB_ATOM_NONE) return ClipboardOwnerAnswer::Answered;
    const xcb_atom_t text = textTargetQtWouldTake(x, requestor.takeAtoms());
    if (text == XCB_ATOM_NONE) return ClipboardOwnerAnswer::Answered;

    const auto answer = requestor.ask(text);
    if (!answer) return ClipboardOwnerAnswer::Silent;
    if (answer->property != XCB_ATOM_NONE) requestor.dropAnswer();
    return ClipboardOwnerAnswer::Answered;
}

bool X11ClipboardOwner::applies(QClipboard::Mode mode) {
    const QClipboard* board = QGuiApplication::clipboard();
    if (!onQtPlatform("xcb") || !board) return false;
    return mode == QClipboard::Selection ? !board->ownsSelection() : !board->ownsClipboard();
}

}  // namespace vellumark
