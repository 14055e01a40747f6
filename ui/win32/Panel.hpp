// A plain white panel that holds other controls, optionally with a raised
// one-pixel bevel, and draws the focus frame (FocusFrame.hpp) around the
// child that has the keyboard focus. It passes its children's notifications (commands, status
// bar notes, control colours) on to its own parent, so that the main window
// receives them as if the children were its own.
#pragma once

#include <windows.h>

namespace vellumark::win32 {

enum class Bevel { None, Raised };

// Creates the panel as a visible child of parent. Throws PlatformError when
// the window cannot be created.
HWND createPanel(HWND parent, HINSTANCE instance, Bevel bevel);

// Repaints the focus frame's place around child, a child of panel, as its
// focus comes or goes.
void invalidateFocusFrame(HWND panel, HWND child);

}  // namespace vellumark::win32
