/*
 * Registers a window class unless one of that name already exists for the instance, and reports a
 * refusal as PlatformError with the class name and the system's message.
 */
#include "WindowClass.hpp"

#include "Platform.hpp"
#include "SystemMessage.hpp"
#include "vellumark/Utf.hpp"
#include "WideText.hpp"

namespace vellumark::win32 {

void registerClassOnce(WNDCLASSEXW windowClass) {
    windowClass.cbSize = sizeof(windowClass);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    // If the class already exists, this returns quietly, so several windows can ask for the same
    // class.
    if (GetClassInfoExW(windowClass.hInstance, windowClass.lpszClassName, &existing)) return;
    if (!RegisterClassExW(&windowClass)) {
        const std::wstring name(windowClass.lpszClassName);
        throw PlatformError("Cannot register the window class " +
                            toUtf8(fromWide(name.data(), name.size())) + ": " +
                            systemMessage(GetLastError()));
    }
}

}  // namespace vellumark::win32
