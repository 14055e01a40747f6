// The main window as the form's Platform (Win32Platform) sees it: its
// controls, and what the window does for the platform. MainWindow is one;
// with this, the platform needs nothing of the window's own header.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace vellumark::win32 {

class PictureWindow;

class PlatformWindow {
public:
    // The main window, and its controls as the form names them.
    virtual HWND handle() const = 0;
    virtual HWND topPanel() const = 0;
    virtual HWND memo() const = 0;
    virtual HWND statusBar() const = 0;
    virtual PictureWindow& picture() = 0;

    // Sets the bottom panel's height; the upper panel takes the rest. Not a
    // resize of the window, so the form's resize handler does not run.
    virtual void setBottomPanelHeight(int height) = 0;
    // The names screen readers read for the memo and the picture.
    virtual void nameControls(const std::u16string& memoName,
                              const std::u16string& pictureName) = 0;
    // The state in words, announced once the user pauses.
    virtual void announceState(const std::u16string& summary) = 0;
    // A command's outcome, announced at once.
    virtual void announce(const std::u16string& message) = 0;
    // Runs showBox, which shows a modal message box: the state is not
    // announced over it.
    virtual void whileBoxOpen(const std::function<void()>& showBox) = 0;

protected:
    ~PlatformWindow() = default;
};

}  // namespace vellumark::win32
