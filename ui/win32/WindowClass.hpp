// Registering the program's own window classes.
#pragma once

#include <windows.h>

namespace vellumark::win32 {

// Registers windowClass (its cbSize is filled in here) unless a class of that
// name is already registered for its instance. Throws PlatformError when the
// system refuses.
void registerClassOnce(WNDCLASSEXW windowClass);

// The object a window of one of the program's classes was created for: its
// creation parameter, kept in GWLP_USERDATA from WM_NCCREATE on. Null before
// that and after WM_NCDESTROY.
template <class Owner>
Owner* windowOwner(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return owner;
}

// The window procedure of a class whose windows each belong to an object of
// type Owner, given as the creation parameter: Owner::attach(window) runs at
// WM_NCCREATE, and every message from then on goes to Owner::handleMessage.
template <class Owner>
LRESULT CALLBACK ownerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Owner* owner = windowOwner<Owner>(window, message, lParam);
    if (!owner) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCCREATE) owner->attach(window);
    return owner->handleMessage(message, wParam, lParam);
}

}  // namespace vellumark::win32
