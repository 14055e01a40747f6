/*
 * Converts the UTF-8 message through exceptionBoxText to UTF-16 and shows it in a modal error box
 * captioned with the product name.
 */
#include "ErrorBox.hpp"

#include "vellumark/ExceptionText.hpp"
#include "vellumark/Texts.hpp"
#include "vellumark/Utf.hpp"
#include "WideText.hpp"

namespace vellumark::win32 {

void showStandardErrorBox(HWND owner, const char* message) {
    const std::wstring text = toWide(exceptionBoxText(fromUtf8(message)));
    const std::wstring caption = toWide(kProductName);
    MessageBoxW(owner, text.c_str(), caption.c_str(), MB_ICONERROR);
}

}  // namespace vellumark::win32
