// Texts read through MSAA, as a screen reader reads them: shared by the
// window tests, which listen in the program's own process, and the MSAA
// reader, which listens from another.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>

namespace vellumark::wintest {

// text as UTF-16 (empty for a null BSTR); frees text.
std::u16string takeBstr(BSTR text);

// The name that the object a WinEvent came from (window, object, child as
// the hook received them) has right now: what a reader speaks for a live
// region's change. Empty when the object or its name cannot be had.
std::u16string eventSourceName(HWND window, LONG object, LONG child);

}  // namespace vellumark::wintest
