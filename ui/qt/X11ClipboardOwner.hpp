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
    Answered,   // the owner answered a TARGETS request (even with a refusal)
    Silent,     // the owner did not answer within the deadline
};

// Asks the owner of the CLIPBOARD selection on the display named by DISPLAY
// for its TARGETS and waits at most deadline for the answer.
ClipboardOwnerAnswer askX11ClipboardOwner(std::chrono::milliseconds deadline);

}  // namespace vellumark
