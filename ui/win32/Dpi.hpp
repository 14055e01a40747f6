// Scaling the window's design sizes (given at 96 pixels per inch) to the DPI
// of the monitor it is on. The picture's own pixel numbers are never scaled.
#pragma once

#include <windows.h>

namespace vellumark::win32 {

// The pixels per inch the design sizes were given in.
constexpr int kDesignDpi = 96;

// The window's DPI: GetDpiForWindow where the system has it (Windows 10
// 1607 on), otherwise the screen's logical DPI.
int windowDpi(HWND window);

// A design size in pixels at 96 DPI scaled to dpi, rounded to nearest.
inline int scaleToDpi(int designPixels, int dpi) { return MulDiv(designPixels, dpi, kDesignDpi); }

// The outer size of a window with the given style whose client area has the
// given size at dpi (AdjustWindowRectExForDpi where available).
SIZE outerSizeForClient(SIZE client, DWORD style, DWORD exStyle, int dpi);

}  // namespace vellumark::win32
