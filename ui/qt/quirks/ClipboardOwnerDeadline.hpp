// How long another program that owns the clipboard may take to answer, and
// what the program says of one that does not: one deadline for every way the
// clipboard is read (Qt's, X11ClipboardOwner, WaylandOwnerGiveUp,
// DataControlClipboard), so that a silent owner is reported alike.
#pragma once

#include <chrono>

namespace vellumark {

// How long the clipboard's owner may take to answer before the clipboard
// counts as one that cannot be opened.
constexpr std::chrono::milliseconds kClipboardOwnerDeadline{1000};
// What PlatformError says of an owner that does not answer in that time.
constexpr const char* kClipboardOwnerDoesNotAnswer =
    "Cannot open clipboard: its owner does not answer";

}  // namespace vellumark
