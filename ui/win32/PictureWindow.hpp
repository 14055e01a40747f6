// The picture control: a child window that shows a 32-bit top-down DIB section
// pixel for pixel, and reports left clicks, drags and context-menu requests
// (ClickOrDrag.hpp). It takes the keyboard focus with Tab; its keys are those
// of PictureKeys.hpp. Screen readers see it as a
// graphic with the name and description the form gives it, and a default
// action that is its left click.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "AccessibleObject.hpp"
#include "ClickOrDrag.hpp"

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

    // Called for a left click (button pressed and released over the picture,
    // not moved beyond the system's drag distance in between).
    std::function<void()> onClick;
    // Called when the left button, pressed on the picture, moves beyond the
    // system's drag distance: a drag starts, and its release is no click.
    std::function<void()> onDragStart;
    // Called for Copy's own key (PictureKeys.hpp).
    std::function<void()> onCopy;
    // Called for a context-menu request, with the point in screen coordinates.
    std::function<void(POINT)> onContextMenu;
    // Called for every key pressed while the picture has the focus, before
    // the picture handles it (the form's key preview).
    std::function<void(WPARAM)> onKeyPreview;
    // Called when Tab or Shift+Tab leaves the picture.
    std::function<void()> onTab;

    // The name and description screen readers read; a new description is
    // announced to them.
    void setAccessibleName(const std::u16string& name);
    // The name of the default action screen readers offer; performing it is
    // a left click (onClick), run on the picture's thread.
    void setDefaultActionName(const std::u16string& name);
    void setAccessibleDescription(const std::u16string& description);
    const AccessibleFacts& accessibleFacts() const { return *facts_; }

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
    // A key while the picture has the focus; whether it was the picture's.
    bool keyDown(WPARAM key);
    // The panel draws the focus frame around the picture.
    void redrawFocusFrame();
    void releaseBitmap();

    HWND window_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    PixelView view_;
    ClickOrDrag clickOrDrag_;
    std::shared_ptr<AccessibleFacts> facts_;
};

}  // namespace vellumark::win32
