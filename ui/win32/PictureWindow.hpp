// The picture control: a child window that shows a 32-bit top-down DIB section
// pixel for pixel, and reports left clicks and context-menu requests.
#pragma once

#include <windows.h>

#include <functional>

#include "vellumark/Geometry.hpp"
#include "vellumark/PixelView.hpp"

namespace vellumark::win32 {

class PictureWindow {
public:
    // Creates the control as a child of parent, at no size yet.
    PictureWindow(HWND parent, HINSTANCE instance);
    ~PictureWindow();
    PictureWindow(const PictureWindow&) = delete;
    PictureWindow& operator=(const PictureWindow&) = delete;

    HWND handle() const { return window_; }

    // Called for a left click (button pressed and released over the picture).
    std::function<void()> onClick;
    // Called for a context-menu request, with the point in screen coordinates.
    std::function<void(POINT)> onContextMenu;

    // Makes the bitmap exactly size, keeping the DIB section when the size is
    // unchanged. The pixels are the DIB section's own (stride = width); a size
    // with no pixels gives an empty view. Throws PlatformError when the system
    // cannot create the bitmap.
    PixelView resize(Size size);

    // The bitmap's pixels as last sized; empty before the first resize.
    PixelView pixels() const { return view_; }

    // Repaints the control from the bitmap.
    void invalidate();

    // The DIB section, for inspection; null while the bitmap has no pixels.
    HBITMAP bitmap() const { return bitmap_; }

    // For the window procedure (ownerWindowProc) only.
    void attach(HWND window);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void paint();
    void releaseBitmap();

    HWND window_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    PixelView view_;
    bool leftButtonDown_ = false;
};

}  // namespace vellumark::win32
