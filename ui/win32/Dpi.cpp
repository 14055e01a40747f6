/*
 * Works out the window's DPI and the outer window size for a given client size. Each uses the
 * per-DPI user32 function when the running system exports it, and the older system-DPI call
 * otherwise. Each lookup is made once, into a function-local static.
 */
#include "Dpi.hpp"

namespace vellumark::win32 {
namespace {

// Looked up at run time: the program also runs on systems that lack them.
template <class Function>
Function user32Function(const char* name) {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
                  : nullptr;
}

}  // namespace

int windowDpi(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    // Looked up on the first call only; stays null for the whole run where user32 lacks the
    // export.
    static const auto getDpiForWindow = user32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow && window) {
        const UINT dpi = getDpiForWindow(window);
        // A zero answer falls through to the screen's logical DPI.
        if (dpi != 0) return static_cast<int>(dpi);
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : kDesignDpi;
    if (screen) ReleaseDC(nullptr, screen);
    // A failed GetDC or a non-positive capability gives the design 96.
    return dpi > 0 ? dpi : kDesignDpi;
}

SIZE outerSizeForClient(SIZE client, DWORD style, DWORD exStyle, int dpi) {
    using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = user32Function<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    RECT rect{0, 0, client.cx, client.cy};
    // A missing function or a failed call both fall back to AdjustWindowRectEx, which measures the
    // frame at the system DPI.
    if (!adjustForDpi || !adjustForDpi(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace vellumark::win32
