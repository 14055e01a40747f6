/*
 * Paints a white child window, with a raised edge when createPanel stores kRaised in its
 * GWLP_USERDATA, and then paints the focus frame around whichever direct child holds the keyboard
 * focus. The frame comes from the strips FocusFrame.hpp gives for the child's place. That place is
 * read each time from the child's screen rectangle, so nothing about the children is stored.
 * invalidateFocusFrame marks only the frame's bounds as dirty, so the next WM_PAINT redraws that
 * band alone.
 */
#include "Panel.hpp"

#include "FocusFrame.hpp"
#include "Platform.hpp"
#include "SystemMessage.hpp"
#include "WindowClass.hpp"

namespace vellumark::win32 {
namespace {

// Width and height become an exclusive right and bottom: left 10, width 5 gives right 15.
RECT rectOf(Bounds bounds) {
    return {bounds.left, bounds.top, bounds.left + bounds.width, bounds.top + bounds.height};
}

// The child's place in the panel's client area.
Bounds placeOf(HWND panel, HWND child) {
    RECT place{};
    GetWindowRect(child, &place);
    // The RECT is read as its two corner POINTs, and both are mapped at once from screen
    // coordinates to the panel's client coordinates.
    MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&place), 2);
    return {place.left, place.top, place.right - place.left, place.bottom - place.top};
}

// Around the child that has the keyboard focus: the system's highlight
// colour, so that it follows a high-contrast theme.
void drawFocusFrame(HWND panel, HDC dc) {
    const HWND focused = GetFocus();
    // Focus on a window that is not a direct child of this panel draws no frame here.
    if (!focused || GetParent(focused) != panel) return;
    const HBRUSH highlight = GetSysColorBrush(COLOR_HIGHLIGHT);
    for (const Bounds strip : focusFrameStrips(placeOf(panel, focused))) {
        const RECT area = rectOf(strip);
        FillRect(dc, &area, highlight);
    }
}

constexpr const wchar_t* kClassName = L"VellumarkPanel";
constexpr LONG_PTR kRaised = 1;  // GWLP_USERDATA of a panel with a bevel

LRESULT CALLBACK panelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        // SendMessageW returns the parent's reply as the panel's own, so a brush the parent
        // returns for a WM_CTLCOLOR message still reaches the child.
        return SendMessageW(GetParent(window), message, wParam, lParam);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(window, &ps);
        RECT client;
        GetClientRect(window, &client);
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // Any value other than kRaised, including the default 0 that Bevel::None leaves, means no
        // edge.
        if (GetWindowLongPtrW(window, GWLP_USERDATA) == kRaised)
            DrawEdge(dc, &client, BDR_RAISEDOUTER, BF_RECT);
        // Painted after the fill and the edge, so neither covers the frame.
        drawFocusFrame(window, dc);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills the panel
    case WM_SIZE:
        // The bevel runs along the edges, which move with the size.
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HWND createPanel(HWND parent, HINSTANCE instance, Bevel bevel) {
    WNDCLASSEXW windowClass{};
    windowClass.lpfnWndProc = panelProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    registerClassOnce(windowClass);
    const HWND panel = CreateWindowExW(0, kClassName, L"",
                                       WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0,
                                       0, 0, 0, parent, nullptr, instance, nullptr);
    if (!panel) throw PlatformError("Cannot create a panel: " + systemMessage(GetLastError()));
    // Set after the window exists, so a WM_PAINT that comes before this line paints no edge.
    if (bevel == Bevel::Raised) SetWindowLongPtrW(panel, GWLP_USERDATA, kRaised);
    return panel;
}

void invalidateFocusFrame(HWND panel, HWND child) {
    // Only the frame's bounds are invalidated, without erase, so the panel outside that band is
    // left alone.
    const RECT frame = rectOf(focusFrameBounds(placeOf(panel, child)));
    InvalidateRect(panel, &frame, FALSE);
}

}  // namespace vellumark::win32
