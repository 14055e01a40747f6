// The program's entry point: the main window and its message loop, inside one
// guard that shows whatever escapes in the standard error box.
#include <windows.h>
#include <ole2.h>

#include <exception>

#include "MainWindow.hpp"
#include "MessageBoxes.hpp"
#include "Win32MessageBox.hpp"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // OLE on the window's thread (a single-threaded apartment): the objects
    // screen readers get for the controls are marshalled through it, and
    // dragging the picture out needs OLE's drag and drop.
    const HRESULT ole = OleInitialize(nullptr);
    try {
        vellumark::win32::MainWindow window(instance);
        window.show(showCommand);
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    } catch (const std::exception& error) {
        vellumark::win32::showWin32MessageBox(nullptr, vellumark::exceptionBox(error.what()));
    } catch (...) {
        vellumark::win32::showWin32MessageBox(nullptr, vellumark::exceptionBox(""));
    }
    if (SUCCEEDED(ole)) OleUninitialize();
    return 0;
}
