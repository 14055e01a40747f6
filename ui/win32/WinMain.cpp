// The program's entry point: the main window and its message loop, inside one
// guard that shows whatever escapes in the standard error box.
#include <objbase.h>
#include <windows.h>

#include <exception>

#include "ErrorBox.hpp"
#include "MainWindow.hpp"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // COM on the window's thread: the objects screen readers get for the
    // controls are marshalled to them through it.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    try {
        vellumark::win32::MainWindow window(instance);
        window.show(showCommand);
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    } catch (const std::exception& error) {
        vellumark::win32::showStandardErrorBox(nullptr, error.what());
    } catch (...) {
        vellumark::win32::showStandardErrorBox(nullptr, "");
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return 0;
}
