/*
 * Builds the main window and its controls, lays them out at the window's DPI, and passes window,
 * control and menu events to the form through route. route does nothing until form_ exists and
 * runs each handler under runGuarded. The constructor keeps a fixed order: class and window first,
 * then the controls, the DPI and the size, and the form last, whose FormCreate then runs. The memo
 * and the status bar are subclassed with this as their reference data, to preview keys and answer
 * WM_GETOBJECT from shared AccessibleFacts. dpi_, font_ and bottomPanelHeight_ are kept in step by
 * applyDpi and read by layout.
 */
#include "MainWindow.hpp"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>

#include "Dpi.hpp"
#include "ExceptionGuard.hpp"
#include "FormDesign.hpp"
#include "HeldModifiers.hpp"
#include "LiveRegion.hpp"
#include "Panel.hpp"
#include "PictureActions.hpp"
#include "PictureKeys.hpp"
#include "SystemMessage.hpp"
#include "vellumark/Texts.hpp"
#include "vellumark/WindowPlacement.hpp"
#include "WideText.hpp"
#include "WindowClass.hpp"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace vellumark::win32 {
namespace {

constexpr const wchar_t* kClassName = L"VellumarkMainWindow";
// Also handed to outerSizeForClient, so the computed frame matches the style the window is created
// with.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// Each id is paired with its procedure both in SetWindowSubclass and in RemoveWindowSubclass at
// WM_NCDESTROY.
constexpr UINT_PTR kMemoSubclassId = 1;
constexpr UINT_PTR kStatusBarSubclassId = 2;

// Only role and childlessness are set here; name and description stay empty until they are set
// later.
std::shared_ptr<AccessibleFacts> factsOfRole(long role, bool childless = false) {
    auto facts = std::make_shared<AccessibleFacts>();
    facts->role = role;
    facts->childless = childless;
    return facts;
}

// The caller owns the returned font. Worked example: a design height of 12 at 144 DPI gives
// MulDiv(-12, 144, 96) = -18.
HFONT createMemoFont(int dpi) {
    // A negative height is the character height, as the design gives it.
    return CreateFontW(scaleToDpi(-design::kFontCharacterHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE,
                       FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_ROMAN,
                       reinterpret_cast<const wchar_t*>(design::kFontFamily));
}

// Made at zero size at the origin; layout gives it its place. Throws rather than return a null
// handle.
HWND createChild(DWORD exStyle, const wchar_t* className, DWORD style, HWND parent,
                 HINSTANCE instance) {
    const HWND child = CreateWindowExW(exStyle, className, L"", WS_CHILD | WS_VISIBLE | style, 0, 0,
                                       0, 0, parent, nullptr, instance, nullptr);
    if (!child) throw PlatformError("Cannot create a control: " + systemMessage(GetLastError()));
    return child;
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, MessageBoxFunction messageBox)
    : memoFacts_(factsOfRole(ROLE_SYSTEM_TEXT)),
      // Childless: the standard status bar's part would read its text again.
      statusFacts_(factsOfRole(ROLE_SYSTEM_STATUSBAR, true)),
      platform_(*this, std::move(messageBox)) {
    // Registers the status bar class, which createChild needs for STATUSCLASSNAMEW.
    INITCOMMONCONTROLSEX commonControls{sizeof(commonControls), ICC_BAR_CLASSES};
    InitCommonControlsEx(&commonControls);

    WNDCLASSEXW windowClass{};
    windowClass.lpfnWndProc = &ownerWindowProc<MainWindow>;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.hIconSm = static_cast<HICON>(
        LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                   GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour index plus one, as WNDCLASSEX expects for a system-colour brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    registerClassOnce(windowClass);

    const std::wstring caption = toWide(kProductName);
    // this goes in as the creation parameter. window_ is filled through attach during this call,
    // which is why the code below reads window_ without assigning it.
    if (!CreateWindowExW(0, kClassName, caption.c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this))
        throw PlatformError("Cannot create the main window: " + systemMessage(GetLastError()));
    // On failure the window is destroyed before rethrowing. form_ is still empty then, so the
    // WM_DESTROY that follows routes no FormDestroy.
    try {
        createControls(instance);
        // Must come before the sizing: it sets dpi_, and the bottom panel starts at its design
        // height because bottomPanelHeight_ is still 0.
        applyDpi(windowDpi(window_));
        const SIZE client{scaleToDpi(design::kClientWidth, dpi_),
                          scaleToDpi(design::kClientHeight, dpi_)};
        // Worked example: a 400 by 300 design client at 144 DPI becomes 600 by 450, and the frame
        // is then added around that.
        const SIZE outer = outerSizeForClient(client, kStyle, 0, dpi_);
        SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Runs even when SetWindowPos leaves the size unchanged and so no WM_SIZE arrives.
        layout();
    } catch (...) {
        DestroyWindow(window_);
        throw;
    }

    // Made only now, so WM_SIZE and the other messages sent during creation reach no handler.
    form_.emplace(platform_);
    route([](TFormVellumark& form) { form.FormCreate(); });
}

MainWindow::~MainWindow() {
    // Runs while form_ still exists, since members are destroyed after this body, so WM_DESTROY
    // still routes FormDestroy. It is skipped when WM_NCDESTROY has already cleared window_.
    if (window_) DestroyWindow(window_);
    if (contextMenu_) DestroyMenu(contextMenu_);
    if (font_) DeleteObject(font_);
}

void MainWindow::createControls(HINSTANCE instance) {
    topPanel_ = createPanel(window_, instance, Bevel::Raised);
    picture_ = std::make_unique<PictureWindow>(topPanel_, instance);
    // The callbacks capture this; picture_ is a member, so it cannot outlive the window object
    // that they call.
    picture_->onClick = [this] { route([](TFormVellumark& form) { form.ImageQRClick(); }); };
    picture_->onCopy = [this] { route([](TFormVellumark& form) { form.pu_copyClick(); }); };
    picture_->onDragStart = [this] {
        route([](TFormVellumark& form) { form.ImageQRStartDrag(); });
    };
    picture_->onContextMenu = [this](POINT at) { openContextMenu(at); };
    picture_->onKeyPreview = [this](WPARAM key) { keyDown(key); };
    // Tab on the picture hands the keyboard to the memo; the memo's own Tab goes back through
    // memoKeyAction.
    picture_->onTab = [this] { SetFocus(memo_); };

    bottomPanel_ = createPanel(window_, instance, Bevel::None);
    memo_ = createChild(WS_EX_CLIENTEDGE, L"EDIT",
                        WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                            ES_AUTOHSCROLL | ES_WANTRETURN,
                        bottomPanel_, instance);
    // The default limit of 32,767 characters would cut a long paste short;
    // a text too long to encode is the form's to report.
    SendMessageW(memo_, EM_SETLIMITTEXT, 0, 0);
    // this travels as reference data, and memoProc casts it back.
    SetWindowSubclass(memo_, &MainWindow::memoProc, kMemoSubclassId,
                      reinterpret_cast<DWORD_PTR>(this));

    statusBar_ = createChild(0, STATUSCLASSNAMEW, CCS_BOTTOM, bottomPanel_, instance);
    // Simple mode: the bar shows a single text, with no parts.
    SendMessageW(statusBar_, SB_SIMPLE, TRUE, 0);
    SetWindowSubclass(statusBar_, &MainWindow::statusBarProc, kStatusBarSubclassId,
                      reinterpret_cast<DWORD_PTR>(this));
    // A failure does not stop creation; the result is kept only for liveRegionMark.
    liveRegionMark_ = markPoliteLiveRegion(statusBar_);
    // Shares statusFacts_ with statusBarProc, so what the announcer changes is what WM_GETOBJECT
    // answers.
    announcer_ = std::make_unique<StateAnnouncer>(window_, statusBar_, statusFacts_);

    contextMenu_ = CreatePopupMenu();
    const std::wstring copy = toWide(kCopyCaption);
    if (!contextMenu_ || !AppendMenuW(contextMenu_, MF_STRING, kCopyCommand, copy.c_str()))
        throw PlatformError("Cannot create the context menu: " + systemMessage(GetLastError()));
}

// Scales the current height from the old DPI to the new one. Worked example: 120 pixels at 96
// going to 144 gives MulDiv(120, 144, 96) = 180. The new font is handed to the memo before the old
// one is deleted, so the memo never holds a deleted font.
void MainWindow::applyDpi(int dpi) {
    bottomPanelHeight_ = bottomPanelHeight_ == 0 ? scaleToDpi(design::kBottomPanelHeight, dpi)
                                                 : MulDiv(bottomPanelHeight_, dpi, dpi_);
    dpi_ = dpi;
    const HFONT font = createMemoFont(dpi);
    SendMessageW(memo_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (font_) DeleteObject(font_);
    font_ = font;
}

void MainWindow::layout() {
    if (!bottomPanel_) return;  // WM_SIZE during creation, before the controls exist
    RECT client{};
    GetClientRect(window_, &client);
    const int width = client.right;
    const int height = client.bottom;
    // The bottom panel keeps its height; the upper one takes what is left.
    MoveWindow(bottomPanel_, 0, height - bottomPanelHeight_, width, bottomPanelHeight_, TRUE);
    MoveWindow(topPanel_, 0, 0, width, std::max(0, height - bottomPanelHeight_), TRUE);
    SendMessageW(statusBar_, WM_SIZE, 0, 0);  // docks itself at the panel's bottom
    RECT bar{};
    // Read after the bar has docked. Worked example: a 120-pixel panel and a 22-pixel bar leave
    // the memo 98.
    GetWindowRect(statusBar_, &bar);
    const int barHeight = bar.bottom - bar.top;
    MoveWindow(memo_, 0, 0, width, std::max(0, bottomPanelHeight_ - barHeight), TRUE);
}

void MainWindow::setBottomPanelHeight(int height) {
    // Taken in pixels at the current DPI; a later applyDpi rescales it.
    bottomPanelHeight_ = height;
    layout();
}

void MainWindow::show(int showCommand) {
    if (!window_) return;
    if (!shownBefore_) {
        shownBefore_ = true;
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        // The nearest monitor is used, so a window lying off every screen still gets a work area.
        GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& work = monitor.rcWork;
        RECT outer{};
        GetWindowRect(window_, &outer);
        const Point at = centredInWorkArea(
            {work.left, work.top, work.right - work.left, work.bottom - work.top},
            {outer.right - outer.left, outer.bottom - outer.top});
        // Only the position changes; the size set in the constructor stays.
        SetWindowPos(window_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The first showing lays out the picture, whether or not a text did.
        route([](TFormVellumark& form) { form.FormResize(); });
    }
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
}

template <class Handler>
void MainWindow::route(Handler handler) {
    // The handler is called before runGuarded returns, so capturing it by reference is sound.
    if (form_) runGuarded(platform_, [&] { handler(*form_); });
}

void MainWindow::keyDown(WPARAM key) {
    // Virtual-key codes fit in 16 bits; the upper bits of wParam are dropped.
    std::uint16_t code = static_cast<std::uint16_t>(key);
    const ShiftState shift = heldModifiers();
    route([&](TFormVellumark& form) { form.FormKeyDown(code, shift); });
}

void MainWindow::nameControls(const std::u16string& memoName, const std::u16string& pictureName) {
    memoFacts_->name = memoName;
    // Tells readers the memo's name changed, since the facts they read were updated in place.
    notifyNameChange(memo_);
    picture_->setAccessibleName(pictureName);
    // MSAA has one action per object: the picture's first, its default,
    // which is what its left click does, named in the form's language.
    picture_->setDefaultActionName(pictureActions(form_->languageId()).front().name);
}

void MainWindow::announceState(const std::u16string& summary) {
    // The announcer is null only before createControls has made it.
    if (announcer_) announcer_->update(summary);
}

void MainWindow::announce(const std::u16string& message) {
    if (announcer_) announcer_->say(message);
}

void MainWindow::whileBoxOpen(const std::function<void()>& showBox) {
    // Without the announcer the box is shown directly, so the call never does nothing.
    if (announcer_)
        announcer_->whileBoxOpen(showBox);
    else
        showBox();
}

void MainWindow::openContextMenu(POINT at) {
    // Copy made ready for Enter: the menu's loop takes this Down as its
    // first key.
    if (menuHasCopyReady(GetFocus() == picture_->handle()))
        PostMessageW(window_, WM_KEYDOWN, VK_DOWN, 0);
    // The chosen command arrives as WM_COMMAND.
    TrackPopupMenu(contextMenu_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0,
                   window_, nullptr);
    // The menu has closed; a chosen command follows as WM_COMMAND.
    route([](TFormVellumark& form) { form.PopupMenu1Close(); });
}

// Order matters: the form previews the key first, and only then is it decided whether the memo
// keeps it.
LRESULT CALLBACK MainWindow::memoProc(HWND memo, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self) {
    auto* window = reinterpret_cast<MainWindow*>(self);
    // Key preview: the form sees the key first, then the memo gets it as usual.
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) window->keyDown(wParam);
    // A key that leaves the memo moves the focus to the picture; its
    // character, which follows it as WM_CHAR, is not typed.
    const auto leaves = [](std::uint16_t key) {
        return memoKeyAction(key, heldModifiers()) == MemoKeyAction::FocusPicture;
    };
    if (message == WM_KEYDOWN && leaves(static_cast<std::uint16_t>(wParam))) {
        SetFocus(window->picture_->handle());
        return 0;
    }
    // WM_CHAR carries a character, not a key, so Tab's key code is checked here with the modifiers
    // held now.
    if (message == WM_CHAR && wParam == L'\t' && leaves(kVkTab)) return 0;
    if (message == WM_GETOBJECT) {
        // A zero answer falls through to DefSubclassProc, and the standard object answers.
        if (const LRESULT answer = answerGetObject(memo, wParam, lParam, window->memoFacts_))
            return answer;
    }
    // The subclass is removed at the last message the control gets.
    if (message == WM_NCDESTROY) RemoveWindowSubclass(memo, &MainWindow::memoProc, id);
    return DefSubclassProc(memo, message, wParam, lParam);
}

LRESULT CALLBACK MainWindow::statusBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR id, DWORD_PTR self) {
    if (message == WM_GETOBJECT) {
        const auto& facts = reinterpret_cast<MainWindow*>(self)->statusFacts_;
        if (const LRESULT answer = answerGetObject(bar, wParam, lParam, facts)) return answer;
    }
    if (message == WM_NCDESTROY) {
        // Unmarked while the control still exists, as unmarkLiveRegion requires.
        unmarkLiveRegion(bar);
        RemoveWindowSubclass(bar, &MainWindow::statusBarProc, id);
    }
    return DefSubclassProc(bar, message, wParam, lParam);
}

void MainWindow::attach(HWND window) { window_ = window; }

LRESULT MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Copied because WM_NCDESTROY clears window_, while DefWindowProcW still needs the handle.
    const HWND window = window_;
    switch (message) {
    case WM_SIZE:
        // A minimized window shows no client area: nothing to lay out.
        if (wParam != SIZE_MINIMIZED) {
            layout();
            route([](TFormVellumark& form) { form.FormResize(); });
        }
        return 0;
    case WM_COMMAND:
        // Changes made while platform_ reports that it is setting the memo text do not reach
        // Memo1Change.
        if (reinterpret_cast<HWND>(lParam) == memo_ && HIWORD(wParam) == EN_CHANGE) {
            if (!platform_.isSettingMemoText())
                route([](TFormVellumark& form) { form.Memo1Change(); });
            return 0;
        }
        // lParam 0 means the command came from a menu, not a control; this is how the context
        // menu's choice arrives.
        if (lParam == 0 && LOWORD(wParam) == kCopyCommand) {
            route([](TFormVellumark& form) { form.pu_copyClick(); });
            return 0;
        }
        break;
    case WM_TIMER:
        // The state's announcement: not the form's, which only gives the state.
        if (wParam == StateAnnouncer::kTimerId && announcer_) {
            announcer_->pauseEnded();
            return 0;
        }
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        keyDown(wParam);
        break;  // system keys (Alt+F4) still do their usual work
    case WM_ACTIVATE:
        // The control that had the keyboard gets it back on reactivation.
        if (LOWORD(wParam) == WA_INACTIVE) focusBeforeDeactivation_ = GetFocus();
        break;
    case WM_SETFOCUS:
        // Only the picture is restored. Any other earlier focus, or none, sends the focus to the
        // memo, which is null before createControls.
        if (focusBeforeDeactivation_ && focusBeforeDeactivation_ == picture_->handle())
            SetFocus(focusBeforeDeactivation_);
        else if (memo_)
            SetFocus(memo_);
        return 0;
    case WM_GETMINMAXINFO: {
        // Also enforced for SetWindowPos, by the default WM_WINDOWPOSCHANGING.
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMinTrackSize = {scaleToDpi(design::kMinimumWidth, dpi_),
                                  scaleToDpi(design::kMinimumHeight, dpi_)};
        return 0;
    }
    case WM_DPICHANGED: {
        // The new DPI is applied before SetWindowPos, so the WM_SIZE it may send lays out with the
        // rescaled panel height.
        applyDpi(HIWORD(wParam));
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // The suggested bounds may be the window's own, so that no WM_SIZE
        // follows; the panels changed with the dpi all the same.
        layout();
        route([](TFormVellumark& form) { form.FormResize(); });
        return 0;
    }
    case WM_CLOSE:
        // Destroys without asking; WM_DESTROY then runs the form's handler.
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        // FormDestroy runs while the controls still exist; PostQuitMessage then ends the message
        // loop.
        route([](TFormVellumark& form) { form.FormDestroy(); });
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        // From here isOpen is false and the destructor does not destroy the window again.
        window_ = nullptr;
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace vellumark::win32
