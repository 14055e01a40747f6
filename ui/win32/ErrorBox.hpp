// The standard error box where no window is left to own it: the entry point's.
#pragma once

#include <windows.h>

namespace vellumark::win32 {

// Shows message (UTF-8) as the standard exception box does: the full-stop
// rule, caption "Vellumark", error icon, one OK button.
void showStandardErrorBox(HWND owner, const char* message);

}  // namespace vellumark::win32
