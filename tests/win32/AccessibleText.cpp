/*
 * Turn accessibility strings into UTF-16 for the Windows tests.
 */
#include "AccessibleText.hpp"

namespace vellumark::wintest {

std::u16string takeBstr(BSTR text) {
    std::u16string result =
        text ? std::u16string(reinterpret_cast<const char16_t*>(text), SysStringLen(text)) : u"";
    // The string is freed even when it is null.
    SysFreeString(text);
    return result;
}

std::u16string eventSourceName(HWND window, LONG object, LONG child) {
    std::u16string name;
    IAccessible* source = nullptr;
    VARIANT which;
    VariantInit(&which);
    if (SUCCEEDED(AccessibleObjectFromEvent(window, object, child, &source, &which)) && source) {
        BSTR text = nullptr;
        // Only S_OK yields a name; anything else leaves it empty.
        if (source->get_accName(which, &text) == S_OK) name = takeBstr(text);
        source->Release();
    }
    return name;
}

}  // namespace vellumark::wintest
