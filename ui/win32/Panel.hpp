// A plain white panel that holds other controls, optionally with a raised
// one-pixel bevel. It passes its children's notifications (commands, status
// bar notes, control colours) on to its own parent, so that the main window
// receives them as if the children were its own.
#pragma once

#include <windows.h>

namespace vellumark::win32 {

enum class Bevel { None, Raised };

// Creates the panel as a visible child of parent. Throws PlatformError when
// the window cannot be created.
HWND createPanel(HWND parent, HINSTANCE instance, Bevel bevel);

}  // namespace vellumark::win32
