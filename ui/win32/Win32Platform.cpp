/*
 * Serves the form's Platform requests from the main window: most calls forward to PlatformWindow
 * or its picture, and the rest call Win32 on the window's controls. settingMemoText_ is true only
 * during setMemoText, so a memo change reported then can be told apart from the user's.
 * statusText_ keeps the status bar's text so it can be read back.
 */
#include "Win32Platform.hpp"

#include <commctrl.h>

#include <vector>

#include "Clipboard.hpp"
#include "PictureDataObject.hpp"
#include "PictureWindow.hpp"
#include "WideText.hpp"

namespace vellumark::win32 {
namespace {

std::u16string windowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) return {};
    // The buffer has one unit more for the terminator. Only the units actually copied are kept,
    // which may be fewer than the reported length, and a failed copy gives empty text.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
    const int copied = GetWindowTextW(window, buffer.data(), length + 1);
    return fromWide(buffer.data(), copied > 0 ? static_cast<std::size_t>(copied) : 0);
}

Size clientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right - client.left, client.bottom - client.top};
}

}  // namespace

Win32Platform::Win32Platform(PlatformWindow& window, MessageBoxFunction messageBox)
    : window_(window), messageBox_(std::move(messageBox)) {}

std::int32_t Win32Platform::userDefaultLanguageId() { return GetUserDefaultLangID(); }

std::u16string Win32Platform::memoText() { return windowText(window_.memo()); }

void Win32Platform::setMemoText(const std::u16string& text) {
    const std::wstring wide = toWide(text);
    // Any change report the memo sends while SetWindowTextW runs arrives with the flag true, and
    // the flag is cleared right after.
    settingMemoText_ = true;
    SetWindowTextW(window_.memo(), wide.c_str());
    settingMemoText_ = false;
}

void Win32Platform::moveMemoCaretToEnd() {
    const HWND memo = window_.memo();
    // Selecting an empty range at the text's length puts the caret at the end, and EM_SCROLLCARET
    // then brings it into view.
    const LPARAM end = GetWindowTextLengthW(memo);
    SendMessageW(memo, EM_SETSEL, static_cast<WPARAM>(end), end);
    SendMessageW(memo, EM_SCROLLCARET, 0, 0);
}

std::u16string Win32Platform::statusText() { return statusText_; }

void Win32Platform::setStatusText(const std::u16string& text) {
    statusText_ = text;
    // The temporary wide string lasts until SendMessageW returns.
    SendMessageW(window_.statusBar(), SB_SETTEXTW, SB_SIMPLEID,
                 reinterpret_cast<LPARAM>(toWide(text).c_str()));
}

void Win32Platform::nameControls(const std::u16string& memoName,
                                 const std::u16string& pictureName) {
    window_.nameControls(memoName, pictureName);
}

void Win32Platform::describePicture(const std::u16string& description) {
    window_.picture().setAccessibleDescription(description);
}

void Win32Platform::announceState(const std::u16string& summary) {
    window_.announceState(summary);
}

void Win32Platform::announce(const std::u16string& message) { window_.announce(message); }

void Win32Platform::presentFocus() {
    // TrackPopupMenu has returned, so the focus is back in the window. Under
    // Wine not even a menu's end is told (measured with Wine 8 and 10).
    if (const HWND focus = GetFocus())
        NotifyWinEvent(EVENT_OBJECT_FOCUS, focus, OBJID_CLIENT, CHILDID_SELF);
}

int Win32Platform::statusBarHeight() {
    RECT bar{};
    // The window rectangle, not the client one, so the bar's border is counted.
    GetWindowRect(window_.statusBar(), &bar);
    return bar.bottom - bar.top;
}

Size Win32Platform::topPanelSize() { return clientSize(window_.topPanel()); }

void Win32Platform::setPictureBounds(Bounds bounds) {
    MoveWindow(window_.picture().handle(), bounds.left, bounds.top, bounds.width, bounds.height,
               TRUE);
}

PixelView Win32Platform::resizePicture(Size size) { return window_.picture().resize(size); }

void Win32Platform::pictureChanged() { window_.picture().invalidate(); }

void Win32Platform::setBottomPanelHeight(int height) { window_.setBottomPanelHeight(height); }

Bounds Win32Platform::workArea() {
    RECT area{};
    // SPI_GETWORKAREA gives the primary monitor's desktop minus the taskbar as edges, and these
    // become an origin plus a width and a height.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

void Win32Platform::setWindowBounds(Bounds bounds) {
    // A change of size arrives as WM_SIZE, which runs the form's resize handler.
    SetWindowPos(window_.handle(), nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Platform::close() {
    // Posted, not sent: the key handler that asks for it still runs inside a
    // control of this window, which must outlive that call.
    PostMessageW(window_.handle(), WM_CLOSE, 0, 0);
}

void Win32Platform::showMessageBox(const MessageBoxContent& box) {
    // The box is owned by the main window, and messageBox_ is the function given at construction,
    // so tests can record the box.
    window_.whileBoxOpen([&] { showWin32MessageBox(window_.handle(), box, messageBox_); });
}

std::u16string Win32Platform::clipboardText() { return readClipboardText(window_.handle()); }

void Win32Platform::dragPicture(const ModuleGrid& modules) {
    dragPictureOut(window_.picture().pixels(), modules);
}

void Win32Platform::copyPictureToClipboard(const ModuleGrid& modules) {
    // The clipboard is opened for the main window, and the picture's current pixels go with the
    // module grid.
    putClipboardPicture(window_.handle(), window_.picture().pixels(), modules);
}

}  // namespace vellumark::win32
