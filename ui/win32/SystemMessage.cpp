/*
 * Turns a Windows error code into the system's own text, trimmed and in UTF-8.
 */
#include "SystemMessage.hpp"

#include "vellumark/Utf.hpp"
#include "WideText.hpp"

namespace vellumark::win32 {

std::string systemMessage(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // A zero length or no buffer means the system has no text for code.
    if (length == 0 || buffer == nullptr) return "System error code " + std::to_string(code);
    std::u16string text = fromWide(buffer, length);
    LocalFree(buffer);
    while (!text.empty() && (text.back() <= u' ' || text.back() == u'.')) text.pop_back();
    return toUtf8(text);
}

}  // namespace vellumark::win32
