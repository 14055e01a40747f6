// Finding the controls of a window, which may be another process's, by
// their window class.
#pragma once

#include <windows.h>

namespace vellumark::wintest {

// The first descendant of parent whose class is className (compared
// without regard to case); null when there is none.
HWND childOfClass(HWND parent, const wchar_t* className);

}  // namespace vellumark::wintest
