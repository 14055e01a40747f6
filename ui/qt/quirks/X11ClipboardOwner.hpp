// X11ClipboardOwner: a bounded question to the X clipboard's owner.
// What: Qt's X11 clipboard waits 5 s for each request to an owner that never
//   answers, and offers no shorter wait (10.5-11.1 s to the first window).
//   Asked first, on a connection of our own, the owner tells within a
//   deadline whether Qt's read would hang. The question copies Qt's read:
//   TARGETS, then the text in the first target of Qt's order of text types
//   (UTF8_STRING, STRING, TEXT, text/plain;charset=utf-8, text/plain), since
//   a relay (XWayland) answers TARGETS itself and passes only the text
//   request on; a Qt that changed that order would need the copy changed.
// Measured: Xvfb with Qt 6.4 (Debian 12): the box at 1.5-1.7 s; sway 1.7's
//   XWayland with a stopped wl-copy as owner: asking TARGETS alone, the
//   window took no keys until 5.2 s and then showed an empty memo; with the
//   text asked too, the box at 1.1-1.3 s. Kept on Qt 6.8: not measured.
// Detection: Qt's xcb platform (a bare X server or XWayland), and another
//   program owns the clipboard, or for a middle click's paste the primary
//   selection (Qt reads its own data without asking, and the thread that
//   asks could not answer).
// Test: qt_silent_owner_tests, qt_silent_owner_end_to_end (and their .relay
//   runs), qt_wayland_end_to_end.sway (its XWayland part),
//   qt_answering_owner_tests; for a paste, qt_paste_end_to_end.
#pragma once

#include <QClipboard>
#include <chrono>

namespace vellumark {

enum class ClipboardOwnerAnswer {
    NoDisplay,  // no X display could be reached
    NoOwner,    // nobody owns CLIPBOARD: the clipboard is empty
    Answered,   // the owner answered the requests Qt's read of the text makes
    Silent,     // the owner did not answer within the deadline
};

// Asks the owner of the X selection behind mode (CLIPBOARD, or PRIMARY for
// QClipboard::Selection) on the display named by DISPLAY what Qt's read of
// its text asks, all within deadline: its TARGETS, then the
// text in the target Qt would take from them (UTF8_STRING, STRING, TEXT,
// text/plain;charset=utf-8, text/plain). A relay such as XWayland answers
// TARGETS itself and passes only the text request on to the owner behind it,
// so only the text's answer shows whether that one answers. Any answer
// counts, a refusal or the start of an incremental transfer too; the text
// itself is not read.
ClipboardOwnerAnswer askX11ClipboardOwner(std::chrono::milliseconds deadline,
                                          QClipboard::Mode mode = QClipboard::Clipboard);

struct X11ClipboardOwner {
    // Whether the owner of mode's selection is asked before Qt reads it.
    static bool applies(QClipboard::Mode mode = QClipboard::Clipboard);
};

}  // namespace vellumark
