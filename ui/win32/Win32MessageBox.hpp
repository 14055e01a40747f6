// The modal message box of the Win32 front end.
#pragma once

#include <windows.h>

#include <functional>

#include "MessageBoxes.hpp"

namespace vellumark::win32 {

// MessageBoxW's shape; tests put a recorder in its place.
using MessageBoxFunction = std::function<int(HWND owner, const wchar_t* text,
                                             const wchar_t* caption, UINT flags)>;

// Shows box through messageBox, owned by owner (nullptr: no owner): its text,
// its caption and its icon's flag alone, so one OK button; returns once it
// is closed.
void showWin32MessageBox(HWND owner, const MessageBoxContent& box,
                         const MessageBoxFunction& messageBox = MessageBoxW);

}  // namespace vellumark::win32
