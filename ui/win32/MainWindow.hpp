// The main window of Vellumark on Win32: its controls, their layout, and the
// routing of every window event to the form's handlers. It decides nothing
// itself; what happens on an event is the form's.
//
// Layout: the upper panel (white, raised bevel) fills the client area above
// the bottom panel, and holds the picture. The bottom panel (white) holds the
// memo, a multi-line EDIT, above a simple-mode status bar.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

#include "AccessibleObject.hpp"
#include "PictureWindow.hpp"
#include "PlatformWindow.hpp"
#include "StateAnnouncer.hpp"
#include "Unit1.hpp"
#include "Win32Platform.hpp"

namespace vellumark::win32 {

// The menu command of the picture's context menu item "Copy".
constexpr UINT kCopyCommand = 101;

class MainWindow : public PlatformWindow {
public:
    // Creates the window, hidden, with its controls at the design sizes for
    // its DPI, then the form, and runs FormCreate. An exception from
    // FormCreate (a clipboard that cannot be opened) shows the standard error
    // box, and the window is there all the same. Throws PlatformError when
    // the window itself cannot be created.
    explicit MainWindow(HINSTANCE instance, MessageBoxFunction messageBox = MessageBoxW);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Shows the window. At its first showing it is centred in the work area
    // of its monitor, keeping its size, and the picture is laid out.
    void show(int showCommand);

    // False once the window has been destroyed (closed).
    bool isOpen() const { return window_ != nullptr; }

    HWND handle() const override { return window_; }
    HWND topPanel() const override { return topPanel_; }
    HWND bottomPanel() const { return bottomPanel_; }
    HWND memo() const override { return memo_; }
    HWND statusBar() const override { return statusBar_; }
    HMENU contextMenu() const { return contextMenu_; }
    PictureWindow& picture() override { return *picture_; }
    const TFormVellumark& form() const { return *form_; }

    // Sets the bottom panel's height; the upper panel takes the rest. Not a
    // resize of the window, so the form's resize handler does not run.
    void setBottomPanelHeight(int height) override;

    // The names screen readers read for the memo and the picture.
    void nameControls(const std::u16string& memoName, const std::u16string& pictureName) override;
    // The state in words: the status bar, a polite live region, takes it as
    // its name, and screen readers announce it once the user pauses.
    void announceState(const std::u16string& summary) override;
    // A command's outcome: the live region says it at once (StateAnnouncer).
    void announce(const std::u16string& message) override;
    // Runs showBox, which shows a modal message box: the state is not
    // announced over it (StateAnnouncer).
    void whileBoxOpen(const std::function<void()>& showBox) override;
    const AccessibleFacts& memoFacts() const { return *memoFacts_; }
    // The status bar's accessible name is the state in words, not its text:
    // a reader reads the bar as one object, once.
    const AccessibleFacts& statusFacts() const { return *statusFacts_; }
    // What oleacc answered when the status bar was made a live region.
    HRESULT liveRegionMark() const { return liveRegionMark_; }

    // For the window procedure (ownerWindowProc) only.
    void attach(HWND window);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK memoProc(HWND memo, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self);
    static LRESULT CALLBACK statusBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR id, DWORD_PTR self);

    void createControls(HINSTANCE instance);
    void applyDpi(int dpi);
    void layout();
    void keyDown(WPARAM key);
    void openContextMenu(POINT at);
    void keepMinimumSize(WINDOWPOS& position) const;

    // Runs a handler of the form, if it exists yet, through the standard guard.
    template <class Handler>
    void route(Handler handler);

    HWND window_ = nullptr;
    HWND topPanel_ = nullptr;
    HWND bottomPanel_ = nullptr;
    HWND memo_ = nullptr;
    HWND statusBar_ = nullptr;
    HMENU contextMenu_ = nullptr;
    HFONT font_ = nullptr;
    std::unique_ptr<PictureWindow> picture_;
    int dpi_ = 96;
    int bottomPanelHeight_ = 0;
    bool shownBefore_ = false;
    HWND focusBeforeDeactivation_ = nullptr;
    std::shared_ptr<AccessibleFacts> memoFacts_;
    std::shared_ptr<AccessibleFacts> statusFacts_;
    HRESULT liveRegionMark_ = E_FAIL;
    std::unique_ptr<StateAnnouncer> announcer_;
    Win32Platform platform_;
    std::optional<TFormVellumark> form_;
};

}  // namespace vellumark::win32
