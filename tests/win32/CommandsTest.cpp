// Keys and the context menu: Esc closes, F1 shows help, both while the memo
// has the focus; Copy puts the picture on the clipboard.
#include "Check.hpp"
#include "Harness.hpp"
#include "MessageBoxes.hpp"
#include "Win32MessageBox.hpp"
#include "vellumark/PngEncoder.hpp"
#include "vellumark/Texts.hpp"

namespace vellumark::wintest {
namespace {

std::int32_t runLanguage() { return options().russian ? kLangRussian : 0x09; }

WIN_TEST(EscClosesTheWindowWhileTheMemoHasTheFocus) {
    const struct {
        const char* name;
        int modifier;
    } rows[] = {{"Esc", 0}, {"Shift+Esc", VK_SHIFT}};
    setClipboardText(u"bye");
    for (const auto& row : rows) {
        setContext(row.name);
        TestWindow test;
        CHECK(test.window().form().symbol() != nullptr);
        {
            const HeldModifier modifier(row.modifier);
            test.pressKey(VK_ESCAPE);
        }
        CHECK(!test.window().isOpen());
        CHECK(test.window().form().symbol() == nullptr);  // freed as the window went
        CHECK(test.boxes().empty());
    }
}

WIN_TEST(F1ShowsTheHelpWhileTheMemoHasTheFocus) {
    const struct {
        const char* name;
        int modifier;
    } rows[] = {{"F1", 0}, {"Ctrl+F1", VK_CONTROL}};
    emptyClipboard();
    for (const auto& row : rows) {
        setContext(row.name);
        TestWindow test;
        test.paste(u"typed");
        {
            const HeldModifier modifier(row.modifier);
            test.pressKey(VK_F1);
        }
        CHECK(test.window().isOpen());
        CHECK_EQ(test.memoText(), u"typed");
        if (CHECK_EQ(test.boxes().size(), 1u)) {
            const RecordedBox& box = test.boxes()[0];
            CHECK_EQ(box.text, helpText(runLanguage()));
            CHECK_EQ(box.text.substr(0, expectedTexts().helpFirstLine.size()),
                     expectedTexts().helpFirstLine);
            CHECK_EQ(box.caption, u"Vellumark");
            CHECK_EQ(box.flags, UINT(MB_ICONINFORMATION));
            CHECK(box.owner == test.window().handle());
        }
    }
}

WIN_TEST(OtherKeysGoOnToTheMemo) {
    emptyClipboard();
    TestWindow test;
    test.paste(u"abc");
    test.pressKey(VK_HOME);
    DWORD start = 99, end = 99;
    SendMessageW(test.window().memo(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    CHECK_EQ(start, 0u);
    CHECK_EQ(end, 0u);
    test.pressKey(VK_F2);
    CHECK(test.window().isOpen());
    CHECK(test.boxes().empty());
}

// Closes the real message box as soon as it is activated, and notes what it
// showed. Only for this thread, and only while installed.
struct MessageBoxWatcher {
    static inline std::u16string text;
    static inline std::u16string caption;
    static inline HWND owner = nullptr;
    static inline int seen = 0;
    static LRESULT CALLBACK hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_ACTIVATE) {
            const HWND box = reinterpret_cast<HWND>(wParam);
            wchar_t className[32] = {};
            GetClassNameW(box, className, 32);
            if (std::wstring(className) == L"#32770") {
                wchar_t buffer[2048] = {};
                GetDlgItemTextW(box, 0xFFFF, buffer, 2048);
                text = std::u16string(reinterpret_cast<const char16_t*>(buffer));
                GetWindowTextW(box, buffer, 2048);
                caption = std::u16string(reinterpret_cast<const char16_t*>(buffer));
                owner = GetWindow(box, GW_OWNER);
                ++seen;
                PostMessageW(box, WM_COMMAND, IDOK, 0);
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
};

WIN_TEST(TheRealHelpBoxIsOwnedByTheWindowAndShowsTheHelp) {
    emptyClipboard();
    const HHOOK hook =
        SetWindowsHookExW(WH_CBT, &MessageBoxWatcher::hook, nullptr, GetCurrentThreadId());
    CHECK(hook != nullptr);
    {
        win32::MainWindow window(GetModuleHandleW(nullptr));  // the real MessageBoxW
        window.show(SW_SHOWNORMAL);
        pumpMessages();
        SetFocus(window.memo());
        SendMessageW(window.memo(), WM_KEYDOWN, VK_F1, 1);  // returns once the box is closed
        CHECK_EQ(MessageBoxWatcher::seen, 1);
        // The box shows the text with its line feeds as it was handed over.
        CHECK_EQ(MessageBoxWatcher::text, helpText(runLanguage()));
        CHECK_EQ(MessageBoxWatcher::caption, u"Vellumark");
        CHECK(MessageBoxWatcher::owner == window.handle());
    }
    pumpMessages();
    UnhookWindowsHookEx(hook);
}

WIN_TEST(TheStandardErrorBoxOfTheEntryPoint) {
    const struct {
        const char* message;
        std::u16string shown;
    } rows[] = {
        {"Something failed", u"Something failed."},  // a full stop is added
        {"Already stopped.", u"Already stopped."},
        {"Ends in a digit 7", u"Ends in a digit 7."},  // '7' sorts above '.'
        {"Ends in a bang!", u"Ends in a bang!"},       // '!' does not
        {"", u""},
        {"Ошибка", u"Ошибка."},
    };
    const HHOOK hook =
        SetWindowsHookExW(WH_CBT, &MessageBoxWatcher::hook, nullptr, GetCurrentThreadId());
    for (const auto& row : rows) {
        setContext(row.message);
        MessageBoxWatcher::seen = 0;
        win32::showWin32MessageBox(nullptr, exceptionBox(row.message));
        CHECK_EQ(MessageBoxWatcher::seen, 1);
        CHECK_EQ(MessageBoxWatcher::text, row.shown);
        CHECK_EQ(MessageBoxWatcher::caption, u"Vellumark");
    }
    UnhookWindowsHookEx(hook);
}

// A named function, not a lambda: a timer procedure is stdcall on 32-bit Windows.
void CALLBACK endMenu(HWND, UINT, UINT_PTR, DWORD) { EndMenu(); }

// Opens the picture's context menu with a right click and picks its one item
// from the keyboard; a timer ends the menu should it not pick.
void copyThroughTheContextMenu(TestWindow& test) {
    const HWND main = test.window().handle();
    PostMessageW(main, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageW(main, WM_KEYDOWN, VK_RETURN, 1);
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 5000, &endMenu);
    const HWND picture = test.window().picture().handle();
    SendMessageW(picture, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(4, 4));
    SendMessageW(picture, WM_RBUTTONUP, 0, MAKELPARAM(4, 4));
    pumpMessages();
    KillTimer(nullptr, watchdog);
}

WIN_TEST(CopyFromTheContextMenuPutsThePictureOnTheClipboard) {
    const struct {
        const char* name;
        std::u16string text;
    } rows[] = {
        {"symbol", u"copy me"},
        {"no text: white", u""},
        {"encoding failed: white", std::u16string(2400, u'x')},
    };
    emptyClipboard();
    for (const auto& row : rows) {
        setContext(row.name);
        TestWindow test;
        if (!row.text.empty()) test.paste(row.text);
        setClipboardText(u"replaced");
        copyThroughTheContextMenu(test);
        const int side = test.pictureSide();
        const ClipboardPicture copied = clipboardPicture();
        CHECK_EQ(copied.width, side);
        CHECK_EQ(copied.height, side);
        CHECK_EQ(copied.bitCount, 32);
        CHECK(copied.pixels == test.picturePixels());
        CHECK_EQ(allWhite(copied.pixels), row.name[0] != 's');
        // What another program pastes must decode to the text.
        if (!allWhite(copied.pixels)) dumpForDecoder("copied", copied.pixels, copied.width, row.text);
        CHECK(!IsClipboardFormatAvailable(CF_UNICODETEXT));  // emptied first

        // Beside the bitmap, the same pixels as "PNG" and the symbol as a
        // metafile of the picture's size; outside, zbarimg reads all three.
        const std::string png = clipboardBytes(L"PNG");
        const std::vector<std::uint32_t> shown = test.picturePixels();
        CHECK(png == encodePng({const_cast<std::uint32_t*>(shown.data()), side, side, side}));
        int frameSide = -1;
        const std::vector<std::uint32_t> played = clipboardMetafilePixels(side, frameSide);
        CHECK(frameSide >= side - 1 && frameSide <= side + 1);
        CHECK_EQ(allWhite(played), row.name[0] != 's');
        if (row.name[0] == 's') {
            dumpForDecoder("copy-dib", copied.pixels, side, row.text);
            dumpPngForDecoder("copy-png", png, row.text);
            dumpForDecoder("copy-metafile", played, side, row.text);
        }
    }
}

}  // namespace
}  // namespace vellumark::wintest
