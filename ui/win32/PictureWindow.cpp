/*
 * Shows a 32-bit top-down DIB section, which resize creates and exposes as a PixelView of its own
 * bits. paint copies those bits to the screen. Mouse messages feed ClickOrDrag while the mouse is
 * captured, and its answers fire onClick or onDragStart. Keys go through the preview callback and
 * then pictureKeyAction. Focus changes repaint the parent panel's frame band, and WM_GETOBJECT is
 * answered from the AccessibleFacts that facts_ shares. The object is passed as the creation
 * parameter, and messages arrive through handleMessage.
 */
#include "PictureWindow.hpp"

#include <oleacc.h>
#include <windowsx.h>

#include <cstdlib>

#include "AccessibleChange.hpp"
#include "HeldModifiers.hpp"
#include "Panel.hpp"
#include "PictureKeys.hpp"
#include "Platform.hpp"
#include "SystemMessage.hpp"
#include "WindowClass.hpp"

namespace vellumark::win32 {
namespace {

constexpr const wchar_t* kClassName = L"VellumarkPicture";

// The system's drag distance reaches that far on either side of the press.
bool movedBeyondDragDistance(Point pressed, Point at) {
    // The comparison is strict: with a drag distance of 4, a move of 4 pixels is still a click,
    // and 5 starts a drag.
    return std::abs(at.x - pressed.x) > GetSystemMetrics(SM_CXDRAG) ||
           std::abs(at.y - pressed.y) > GetSystemMetrics(SM_CYDRAG);
}

// The signed macros keep coordinates left of or above the window negative, which can happen while
// the mouse is captured.
Point pointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

PictureWindow::PictureWindow(HWND parent, HINSTANCE instance)
    : clickOrDrag_(movedBeyondDragDistance), facts_(std::make_shared<AccessibleFacts>()) {
    facts_->role = ROLE_SYSTEM_GRAPHIC;
    WNDCLASSEXW windowClass{};
    windowClass.lpfnWndProc = &ownerWindowProc<PictureWindow>;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    registerClassOnce(windowClass);
    // WS_TABSTOP lets Tab navigation reach the control; it starts at zero size.
    window_ = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 0, 0, parent,
                              nullptr, instance, this);
    if (!window_)
        throw PlatformError("Cannot create the picture: " + systemMessage(GetLastError()));
}

PictureWindow::~PictureWindow() {
    if (window_) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    // The bitmap is freed only after the window is gone, so no paint can use it afterwards.
    releaseBitmap();
}

void PictureWindow::releaseBitmap() {
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = nullptr;
    // view_ becomes 0×0, which paint and pixels() then treat as no bitmap.
    view_ = {};
}

PixelView PictureWindow::resize(Size size) {
    // An unchanged size keeps the DIB section, with its pixels and their address.
    if (size.width == view_.width && size.height == view_.height) {
        GdiFlush();  // no drawing of GDI's may be pending on the bits we hand out
        return view_;
    }
    releaseBitmap();
    // A zero or negative size leaves no bitmap and an empty view, which is returned.
    if (size.width <= 0 || size.height <= 0) return view_;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.width;
    info.bmiHeader.biHeight = -size.height;  // top-down: row 0 first, as PixelView has it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap_ || !bits) {
        const DWORD error = GetLastError();
        bitmap_ = nullptr;
        throw PlatformError("Cannot create the picture's bitmap: " + systemMessage(error));
    }
    // Stride equals width because 32-bit rows need no padding.
    view_ = {static_cast<std::uint32_t*>(bits), size.width, size.height, size.width};
    return view_;
}

void PictureWindow::invalidate() { InvalidateRect(window_, nullptr, FALSE); }

void PictureWindow::paint() {
    PAINTSTRUCT ps;
    const HDC target = BeginPaint(window_, &ps);
    RECT client;
    GetClientRect(window_, &client);
    if (bitmap_) {
        const HDC source = CreateCompatibleDC(target);
        const HGDIOBJ previous = SelectObject(source, bitmap_);
        // Copies only the bitmap's own size, from the client origin.
        BitBlt(target, 0, 0, view_.width, view_.height, source, 0, 0, SRCCOPY);
        SelectObject(source, previous);
        DeleteDC(source);
    }
    // Whatever the bitmap does not cover (only while a resize is under way).
    ExcludeClipRect(target, 0, 0, view_.width, view_.height);
    FillRect(target, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EndPaint(window_, &ps);
}

void PictureWindow::attach(HWND window) { window_ = window; }

LRESULT PictureWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Copied because WM_NCDESTROY clears window_, while DefWindowProcW still needs the handle.
    const HWND window = window_;
    switch (message) {
    case WM_PAINT:
        paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT covers every pixel
    case WM_LBUTTONDOWN:
        clickOrDrag_.press(pointOf(lParam));
        // The capture makes sure the button-up is seen even outside the window.
        SetCapture(window_);
        return 0;
    case WM_MOUSEMOVE:
        // Passes whether the button is still down, so ClickOrDrag can judge a move made after a
        // release it missed.
        if (clickOrDrag_.move(pointOf(lParam), (wParam & MK_LBUTTON) != 0)) {
            // The drag's own loop takes the mouse from here.
            if (GetCapture() == window_) ReleaseCapture();
            if (onDragStart) onDragStart();
        }
        return 0;
    case WM_LBUTTONUP: {
        RECT client;
        GetClientRect(window_, &client);
        // Decided before the capture goes, whose loss would cancel the press.
        const bool click = clickOrDrag_.release(pointOf(lParam), {client.right, client.bottom});
        if (GetCapture() == window_) ReleaseCapture();
        if (click && onClick) onClick();
        return 0;
    }
    case WM_CAPTURECHANGED:
        clickOrDrag_.cancel();
        return 0;
    case WM_CONTEXTMENU: {
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (at.x == -1 && at.y == -1) {  // from the keyboard: below the picture's corner
            at = {0, 0};
            ClientToScreen(window_, &at);
        }
        if (onContextMenu) onContextMenu(at);
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // window_ is checked after the preview because WM_NCDESTROY clears it: if the preview
        // destroyed the window, the key is not handled here.
        if (onKeyPreview) onKeyPreview(wParam);
        if (window_ && keyDown(wParam)) return 0;
        break;  // Alt+F4 and other system keys do their usual work
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // The key-down opened the menu already; the system would open it
        // again on the Menu key's release.
        if (wParam == VK_APPS) return 0;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Both gaining and losing focus repaint the frame band, which drawFocusFrame then draws or
        // leaves blank.
        redrawFocusFrame();
        return 0;
    case kDoDefaultActionMessage:
        // The accessible default action comes in as this message, so onClick runs on the window's
        // thread, as a mouse click does.
        if (onClick) onClick();
        return 0;
    case WM_GETOBJECT:
        // A zero answer falls through to DefWindowProcW.
        if (const LRESULT answer = answerGetObject(window_, wParam, lParam, facts_)) return answer;
        break;
    case WM_NCDESTROY:
        // Later calls on the object then see no window.
        window_ = nullptr;
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The keyboard's road to the picture.

bool PictureWindow::keyDown(WPARAM key) {
    // The key is narrowed to 16 bits and matched together with the modifiers held right now.
    switch (pictureKeyAction(static_cast<std::uint16_t>(key), heldModifiers())) {
    case PictureKeyAction::Click:
        if (onClick) onClick();
        return true;
    case PictureKeyAction::Copy:
        if (onCopy) onCopy();
        return true;
    case PictureKeyAction::ContextMenu: {
        // As Windows places a menu asked for from the keyboard.
        POINT at{0, 0};
        // The client origin is converted to screen coordinates, which onContextMenu expects.
        ClientToScreen(window_, &at);
        if (onContextMenu) onContextMenu(at);
        return true;
    }
    case PictureKeyAction::NextControl:
        // Returning true keeps Tab from reaching DefWindowProcW; onTab moves the focus itself.
        if (onTab) onTab();
        return true;
    case PictureKeyAction::None:
        break;
    }
    return false;
}

void PictureWindow::redrawFocusFrame() {
    // The parent is the panel that draws the frame around this window.
    invalidateFocusFrame(GetParent(window_), window_);
}

void PictureWindow::setAccessibleName(const std::u16string& name) {
    // The reader is notified only when changeAccessibleText returns true.
    if (changeAccessibleText(facts_->name, name)) notifyNameChange(window_);
}

void PictureWindow::setDefaultActionName(const std::u16string& name) {
    // Raises no event: the new name is simply there the next time a reader asks.
    facts_->defaultAction = name;
}

void PictureWindow::setAccessibleDescription(const std::u16string& description) {
    if (changeAccessibleText(facts_->description, description)) notifyDescriptionChange(window_);
}

}  // namespace vellumark::win32
