/*
 * Hands the box's text and caption, as wide strings, and its icon flag to messageBox.
 */
#include "Win32MessageBox.hpp"

#include "WideText.hpp"

namespace vellumark::win32 {

void showWin32MessageBox(HWND owner, const MessageBoxContent& box,
                         const MessageBoxFunction& messageBox) {
    messageBox(owner, toWide(box.text).c_str(), toWide(box.caption).c_str(),
               static_cast<UINT>(box.icon));
}

}  // namespace vellumark::win32
