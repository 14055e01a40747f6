#include "PictureWindow.hpp"

#include <windowsx.h>

#include "Platform.hpp"
#include "SystemMessage.hpp"
#include "WindowClass.hpp"

namespace vellumark::win32 {
namespace {

constexpr const wchar_t* kClassName = L"VellumarkPicture";

}  // namespace

PictureWindow::PictureWindow(HWND parent, HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.lpfnWndProc = &ownerWindowProc<PictureWindow>;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    registerClassOnce(windowClass);
    window_ = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                              nullptr, instance, this);
    if (!window_)
        throw PlatformError("Cannot create the picture: " + systemMessage(GetLastError()));
}

PictureWindow::~PictureWindow() {
    if (window_) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    releaseBitmap();
}

void PictureWindow::releaseBitmap() {
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = nullptr;
    view_ = {};
}

PixelView PictureWindow::resize(Size size) {
    if (size.width == view_.width && size.height == view_.height) {
        GdiFlush();  // no drawing of GDI's may be pending on the bits we hand out
        return view_;
    }
    releaseBitmap();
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
    const HWND window = window_;
    switch (message) {
    case WM_PAINT:
        paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT covers every pixel
    case WM_LBUTTONDOWN:
        leftButtonDown_ = true;
        SetCapture(window_);
        return 0;
    case WM_LBUTTONUP: {
        const bool wasDown = leftButtonDown_;
        leftButtonDown_ = false;
        if (GetCapture() == window_) ReleaseCapture();
        RECT client;
        GetClientRect(window_, &client);
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // A click is a press and a release over the picture, as buttons have it.
        if (wasDown && PtInRect(&client, at) && onClick) onClick();
        return 0;
    }
    case WM_CAPTURECHANGED:
        leftButtonDown_ = false;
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
    case WM_NCDESTROY:
        window_ = nullptr;
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace vellumark::win32
