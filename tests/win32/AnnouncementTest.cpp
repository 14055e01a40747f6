// What a screen reader hears from the window beyond names: the state in
// words, announced once the user pauses (the status bar as a polite live
// region), Copy's outcome announced at once through the same region, the
// picture's default action, the status bar read as one object, and the focus
// given back when the context menu closes. Read through oleacc
// and WinEvents in this process; the MSAA reader checks the same from another.
#include "AccessibleText.hpp"
#include "Check.hpp"
#include "Harness.hpp"
#include "LiveRegion.hpp"
#include "vellumark/Texts.hpp"
#include "vellumark/Utf.hpp"

#include <oleacc.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace vellumark::wintest {
namespace {

std::int32_t runLanguage() { return options().russian ? kLangRussian : 0x09; }

VARIANT self() {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = CHILDID_SELF;
    return child;
}

IAccessible* clientObject(HWND control) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible), reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

// One WinEvent as heard, with the name its object had right then (read only
// for live-region changes, as a reader reads it).
struct Heard {
    DWORD event;
    HWND window;
    LONG object;
    std::u16string name;
};
std::vector<Heard> heard;

void CALLBACK listen(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                     DWORD) {
    Heard entry{event, window, object, {}};
    if (event == EVENT_OBJECT_LIVEREGIONCHANGED) {
        entry.name = eventSourceName(window, object, child);
    }
    heard.push_back(entry);
}

// Listens to this process's WinEvents from first to last while it lives.
class Listening {
public:
    Listening(DWORD first, DWORD last)
        : hook_(SetWinEventHook(first, last, nullptr, &listen, GetCurrentProcessId(), 0,
                                WINEVENT_OUTOFCONTEXT)) {
        heard.clear();
    }
    ~Listening() {
        if (hook_) UnhookWinEvent(hook_);
    }
    bool on() const { return hook_ != nullptr; }

private:
    HWINEVENTHOOK hook_;
};

// Handles messages until done holds or seconds have passed; whether it held.
template <class Done>
bool pumpUntil(Done done, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        pumpMessages();
    }
    return true;
}

std::vector<std::u16string> liveRegionNames(HWND region) {
    std::vector<std::u16string> names;
    for (const Heard& h : heard)
        if (h.event == EVENT_OBJECT_LIVEREGIONCHANGED && h.window == region &&
            h.object == OBJID_CLIENT)
            names.push_back(h.name);
    return names;
}

// The state in words for count characters and the picture as described now:
// what the status bar's name says, and what a reader hears on its change.
std::u16string summaryFor(TestWindow& test, int count) {
    return countLabel(runLanguage()) + digits(count) + u". " +
           test.window().picture().accessibleFacts().description;
}

WIN_TEST(TypingThenPausingAnnouncesTheStateOnce) {
    emptyClipboard();
    TestWindow test;
    const HWND status = test.window().statusBar();
    // Before any pause, a reader asking reads the state already.
    CHECK_EQ(test.window().statusFacts().name, promptText(runLanguage()));
    Listening listening(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED);
    CHECK(listening.on());
    std::printf("live region mark: 0x%08lx\n", static_cast<unsigned long>(test.window().liveRegionMark()));
    for (const wchar_t c : std::wstring(L"hello")) test.typeCharacter(c);
    const std::u16string typed = summaryFor(test, 5);
    CHECK_EQ(test.window().statusFacts().name, typed);
    CHECK(pumpUntil([&] { return !liveRegionNames(status).empty(); }, 10));

    // A resize that changes the picture's size is announced too; one that
    // keeps it (wider only, the picture bound by the height) is not. The
    // announcements heard up to the last one show that no other came between.
    const HWND window = test.window().handle();
    SetWindowPos(window, nullptr, 10, 10, 700, 600, SWP_NOZORDER);
    const std::u16string resized = summaryFor(test, 5);
    CHECK(resized != typed);
    CHECK(pumpUntil([&] { return liveRegionNames(status).size() >= 2; }, 10));
    const int side = test.pictureSide();
    SetWindowPos(window, nullptr, 10, 10, 900, 600, SWP_NOZORDER);
    CHECK_EQ(test.pictureSide(), side);
    SetWindowPos(window, nullptr, 10, 10, 900, 700, SWP_NOZORDER);
    const std::u16string taller = summaryFor(test, 5);
    CHECK(taller != resized);
    CHECK(pumpUntil([&] { return liveRegionNames(status).size() >= 3; }, 10));
    const std::vector<std::u16string> names = liveRegionNames(status);
    CHECK_EQ(names.size(), 3u);
    if (names.size() == 3) {
        CHECK_EQ(names[0], typed);
        CHECK_EQ(names[1], resized);
        CHECK_EQ(names[2], taller);
    }
    for (const auto& name : names) std::printf("announced: %s\n", toUtf8(name).c_str());
    // What a sighted user reads is untouched.
    CHECK_EQ(test.statusText().rfind(statusPrefix(5), 0), 0u);
}

// The clipboard kept open by another thread for one scope, as another
// program may keep it: Copy then cannot open it.
class ClipboardHeldElsewhere {
public:
    explicit ClipboardHeldElsewhere(bool hold) {
        if (!hold) return;
        opened_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        release_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        holder_ = std::thread([this] {
            const bool held = OpenClipboard(nullptr);
            SetEvent(opened_);
            WaitForSingleObject(release_, 30000);
            if (held) CloseClipboard();
        });
        WaitForSingleObject(opened_, 10000);
    }
    ~ClipboardHeldElsewhere() {
        if (!holder_.joinable()) return;
        SetEvent(release_);
        holder_.join();
        CloseHandle(opened_);
        CloseHandle(release_);
    }

private:
    HANDLE opened_ = nullptr;
    HANDLE release_ = nullptr;
    std::thread holder_;
};

// Copy's outcome is heard from the live region at once, in the user's
// language, after the error box where the clipboard could not be opened; once
// the pause has passed, the region's name is the state again, and no second
// announcement follows for a state that did not change.
WIN_TEST(CopyIsAnnouncedAtOnceThenTheRegionReadsTheStateAgain) {
    const struct {
        const char* name;
        bool held;
        std::u16string said;
    } rows[] = {
        {"copied", false, pictureCopiedText(runLanguage())},
        {"clipboard held elsewhere", true, pictureNotCopiedText(runLanguage())},
    };
    for (const auto& row : rows) {
        setContext(row.name);
        emptyClipboard();
        TestWindow test;
        test.paste(u"hello");
        const HWND status = test.window().statusBar();
        const std::u16string state = summaryFor(test, 5);
        {
            Listening typed(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED);
            CHECK(pumpUntil([&] { return !liveRegionNames(status).empty(); }, 10));
        }
        Listening listening(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED);
        {
            ClipboardHeldElsewhere holder(row.held);
            SendMessageW(test.window().handle(), WM_COMMAND, win32::kCopyCommand, 0);
        }
        CHECK_EQ(test.boxes().size(), row.held ? 1u : 0u);
        CHECK(pumpUntil([&] { return !liveRegionNames(status).empty(); }, 10));
        if (!liveRegionNames(status).empty()) CHECK_EQ(liveRegionNames(status)[0], row.said);
        // The pause's end gives the name back, and would announce there and then.
        CHECK(pumpUntil([&] { return test.window().statusFacts().name == state; }, 10));
        pumpMessages();
        CHECK_EQ(liveRegionNames(status).size(), 1u);
        std::printf("%s: announced %s\n", row.name,
                    toUtf8(liveRegionNames(status).empty() ? u"nothing" : liveRegionNames(status)[0]).c_str());
    }
}

WIN_TEST(ThePicturesDefaultActionAutoScalesAsAClick) {
    const std::u16string action = options().russian ? u"Автомасштаб" : u"Auto-scale";
    emptyClipboard();
    TestWindow test;
    test.paste(u"hello");  // the first change auto-scales
    const RECT scaled = test.windowRect();
    IAccessible* picture = clientObject(test.window().picture().handle());
    if (!CHECK(picture != nullptr)) return;
    BSTR name = nullptr;
    CHECK(picture->get_accDefaultAction(self(), &name) == S_OK);
    CHECK_EQ(takeBstr(name), action);

    SetWindowPos(test.window().handle(), nullptr, 10, 20, 700, 600, SWP_NOZORDER);
    pumpMessages();
    CHECK_EQ(test.windowRect().right - test.windowRect().left, 700);
    CHECK(picture->accDoDefaultAction(self()) == S_OK);
    // Posted: it runs from the window's own message loop, after the call.
    CHECK_EQ(test.windowRect().right - test.windowRect().left, 700);
    pumpMessages();
    const RECT after = test.windowRect();
    CHECK_EQ(after.left, scaled.left);
    CHECK_EQ(after.top, scaled.top);
    CHECK_EQ(after.right, scaled.right);
    CHECK_EQ(after.bottom, scaled.bottom);
    picture->Release();

    // The status bar and the memo keep the standard objects' actions.
    IAccessible* memo = clientObject(test.window().memo());
    if (CHECK(memo != nullptr)) {
        name = nullptr;
        memo->get_accDefaultAction(self(), &name);
        CHECK(takeBstr(name) != action);
        memo->Release();
    }
}

// The standard status bar object has a child for its part, which reads the
// text again; the window's object stands alone, its name the state in words.
WIN_TEST(TheStatusBarIsReadOnce) {
    emptyClipboard();
    TestWindow test;
    test.paste(u"hello");
    const HWND status = test.window().statusBar();
    IAccessible* standard = nullptr;
    long standardChildren = -1;
    if (SUCCEEDED(CreateStdAccessibleObject(status, OBJID_CLIENT, __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&standard))) && standard) {
        standard->get_accChildCount(&standardChildren);
        standard->Release();
    }
    std::printf("the standard status bar object has %ld children\n", standardChildren);
    IAccessible* bar = clientObject(status);
    if (!CHECK(bar != nullptr)) return;
    long children = -1;
    CHECK(bar->get_accChildCount(&children) == S_OK);
    CHECK_EQ(children, 0);
    IEnumVARIANT* enumerator = nullptr;
    CHECK(bar->QueryInterface(__uuidof(IEnumVARIANT), reinterpret_cast<void**>(&enumerator)) ==
          E_NOINTERFACE);
    VARIANT first;
    CHECK(bar->accNavigate(NAVDIR_FIRSTCHILD, self(), &first) == S_FALSE);
    BSTR name = nullptr;
    CHECK(bar->get_accName(self(), &name) == S_OK);
    CHECK_EQ(takeBstr(name), summaryFor(test, 5));
    BSTR value = nullptr;
    bar->get_accValue(self(), &value);
    CHECK(takeBstr(value) != summaryFor(test, 5));
    bar->Release();
}

// A named function, not a lambda: a timer procedure is stdcall on 32-bit Windows.
void CALLBACK endMenu(HWND, UINT, UINT_PTR, DWORD) { EndMenu(); }

// The control that had the focus before the context menu is told to have it
// again once the menu closes, closed with Esc or by choosing Copy.
WIN_TEST(TheFocusIsToldAgainWhenTheMenuCloses) {
    const struct {
        const char* name;
        std::vector<WPARAM> keys;
        bool onPicture;
    } rows[] = {
        {"Esc, picture", {VK_ESCAPE}, true},
        {"Copy, picture", {VK_DOWN, VK_RETURN}, true},
        {"Esc, memo", {VK_ESCAPE}, false},
    };
    emptyClipboard();
    for (const auto& row : rows) {
        setContext(row.name);
        TestWindow test;
        test.paste(u"hello");
        const HWND focused = row.onPicture ? test.window().picture().handle() : test.window().memo();
        SetFocus(focused);
        pumpMessages();
        Listening listening(EVENT_SYSTEM_MENUSTART, EVENT_OBJECT_FOCUS);
        for (const WPARAM key : row.keys) PostMessageW(test.window().handle(), WM_KEYDOWN, key, 1);
        const UINT_PTR watchdog = SetTimer(nullptr, 0, 5000, &endMenu);
        const HWND picture = test.window().picture().handle();
        SendMessageW(picture, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(4, 4));
        SendMessageW(picture, WM_RBUTTONUP, 0, MAKELPARAM(4, 4));
        KillTimer(nullptr, watchdog);
        // The focus was set before listening: a focus event for the control
        // that comes after every event of the menu (Windows tells of the
        // menu's end, Wine does not) is the one given back.
        const auto focusAfterMenu = [&] {
            bool focusLast = false;
            for (const Heard& h : heard) {
                if (h.event == EVENT_OBJECT_FOCUS)
                    focusLast = h.window == focused && h.object == OBJID_CLIENT;
                else if (h.event >= EVENT_SYSTEM_MENUSTART && h.event <= EVENT_SYSTEM_MENUPOPUPEND)
                    focusLast = false;
            }
            return focusLast;
        };
        CHECK(pumpUntil(focusAfterMenu, 5));
        CHECK(GetFocus() == focused);
        std::printf("%s: heard", row.name);
        for (const Heard& h : heard) std::printf(" 0x%04lx", static_cast<unsigned long>(h.event));
        std::printf("\n");
    }
}

}  // namespace
}  // namespace vellumark::wintest
