// A bounded question to the X clipboard's owner. Qt's X11 clipboard waits 5 s
// for each request to an owner that never answers, and offers no shorter
// wait; asking first, on a connection of our own, tells within a deadline
// whether Qt's read would hang.
#pragma once

#include <chrono>

namespace vellumark {

enum class ClipboardOwnerAnswer {
    NoDisplay,  // no X display could be reached
    NoOwner,    // nobody owns CLIPBOARD: the clipboard is empty
    Answered,   // the owner answered the requests Qt's read of the text makes
    Silent,     // the owner did not answer within the deadline
};

// Asks the owner of the CLIPBOARD selection on the display named by DISPLAY
// what Qt's read of its text asks, all within deadline: its TARGETS, then the
// text in the target Qt would take from them (UTF8_STRING, STRING, TEXT,
// text/plain;charset=utf-8, text/plain). A relay such as XWayland answers
// TARGETS itself and passes only the text request on to the owner behind it,
// so only the text's answer shows whether that one answers. Any answer
// counts, a refusal or the start of an incremental transfer too; the text
// itself is not read.
ClipboardOwnerAnswer askX11ClipboardOwner(std::chrono::milliseconds deadline);

}  // namespace vellumark
