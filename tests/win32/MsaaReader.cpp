// Reads the running Vellumark.exe through MSAA from another process, as a
// screen reader does: AccessibleObjectFromWindow for the window and for each
// of its controls, then get_accRole, get_accName and get_accDescription. It
// types into the memo (WM_CHAR, as the keyboard would) and checks that the
// picture's description changes and that the state in words is announced
// once the typing pauses, with the WinEvents a screen reader listens to; it
// performs the picture's default action, and opens and closes the context
// menu. Prints what it read. It leaves the window auto-scaled, the memo
// focused, for the keyboard's checks that follow.
// Arguments: --language=en|ru (the language the program was started with).
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "AccessibleText.hpp"
#include "ChildWindow.hpp"
#include "Check.hpp"
#include "vellumark/Utf.hpp"

// Windows 8's event, hidden by the headers below _WIN32_WINNT 0x0602.
#ifndef EVENT_OBJECT_LIVEREGIONCHANGED
#define EVENT_OBJECT_LIVEREGIONCHANGED 0x8019
#endif

namespace vellumark::wintest {
int runRegisteredCases(const std::string& filter);
namespace {

bool russian = false;

struct Expected {
    const char16_t* memo;
    const char16_t* picture;
    const char16_t* blank;
    const char16_t* prompt;
    const char* described;  // a regular expression over UTF-8
    const char* summary;    // the state in words, the status bar's name
    const char16_t* action;
};

const Expected& expected() {
    static const Expected english{u"Text", u"QR code", u"No symbol: the picture is blank",
                                  u"Type text", "^Version 1, 21 × 21 modules, (\\d+) pixels$",
                                  "^Symbols: 5\\. Version 1, 21 × 21 modules, (\\d+) pixels$",
                                  u"Auto-scale"};
    static const Expected russianTexts{
        u"Текст", u"QR-код", u"Кода нет: изображение пустое", u"Введите текст",
        "^Версия 1, 21 × 21 модуль, (\\d+) пиксел(ь|я|ей)$",
        "^Количество символов: 5\\. Версия 1, 21 × 21 модуль, (\\d+) пиксел(ь|я|ей)$",
        u"Автомасштаб"};
    return russian ? russianTexts : english;
}

void say(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// What MSAA reads for one object.
struct Read {
    bool found = false;
    long role = -1;
    std::u16string roleText;
    std::u16string name;
    std::u16string description;
};

Read readObject(HWND window, LONG objectId) {
    Read read;
    IAccessible* object = nullptr;
    const HRESULT result = AccessibleObjectFromWindow(window, static_cast<DWORD>(objectId),
                                                      __uuidof(IAccessible), reinterpret_cast<void**>(&object));
    if (FAILED(result) || !object) {
        char note[120];
        std::snprintf(note, sizeof note, "  AccessibleObjectFromWindow(%ld) failed: 0x%08lx",
                      static_cast<long>(objectId), static_cast<unsigned long>(result));
        say(note);
        return read;
    }
    read.found = true;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role;
    VariantInit(&role);
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) {
        read.role = role.lVal;
        wchar_t text[128] = {};
        GetRoleTextW(static_cast<DWORD>(read.role), text, 128);
        read.roleText = reinterpret_cast<const char16_t*>(text);
    }
    BSTR text = nullptr;
    if (object->get_accName(self, &text) == S_OK) read.name = takeBstr(text);
    text = nullptr;
    if (object->get_accDescription(self, &text) == S_OK) read.description = takeBstr(text);
    object->Release();
    return read;
}

std::string line(const Read& read) {
    return toUtf8(read.roleText) + " | " + toUtf8(read.name) + " | " + toUtf8(read.description);
}

HWND mainWindow() {
    for (int waited = 0; waited < 600; ++waited) {
        if (const HWND found = FindWindowW(L"VellumarkMainWindow", nullptr)) return found;
        Sleep(100);
    }
    return nullptr;
}

struct Controls {
    HWND window, memo, picture, status;
};

// The main window is found as soon as it exists, which is before it has
// created and named its controls: wait for those and for its first showing,
// which comes after the start has named them (up to 60 s on a loaded machine).
Controls controls() {
    const HWND window = mainWindow();
    Controls found{window, nullptr, nullptr, nullptr};
    for (int waited = 0; window && waited < 600; ++waited) {
        found.memo = childOfClass(window, L"Edit");
        found.picture = childOfClass(window, L"VellumarkPicture");
        found.status = childOfClass(window, L"msctls_statusbar32");
        if (found.memo && found.picture && found.status && IsWindowVisible(window)) break;
        Sleep(100);
    }
    return found;
}

bool matches(const std::u16string& text, const char* pattern, std::string* width = nullptr) {
    std::smatch found;
    const std::string utf8 = toUtf8(text);
    if (!std::regex_match(utf8, found, std::regex(pattern))) return false;
    if (width) *width = found[1];
    return true;
}

// Handles this thread's messages (the WinEvents come as messages) until done
// holds or seconds have passed; whether it held.
template <class Done>
bool pumpUntil(Done done, int seconds) {
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    while (!done()) {
        if (GetTickCount() >= end) return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(20);
    }
    return true;
}

WIN_TEST(NamesRolesAndDescriptionsAtStart) {
    const Controls c = controls();
    CHECK(c.window != nullptr);
    CHECK(c.memo != nullptr);
    CHECK(c.picture != nullptr);
    CHECK(c.status != nullptr);
    if (!c.window || !c.memo || !c.picture || !c.status) return;
    // The window's client object: its name is the caption. (Its window
    // object, OBJID_WINDOW, reads nothing under Wine: see WindowObject.)
    const Read window = readObject(c.window, OBJID_CLIENT);
    const Read memo = readObject(c.memo, OBJID_CLIENT);
    const Read picture = readObject(c.picture, OBJID_CLIENT);
    const Read status = readObject(c.status, OBJID_CLIENT);
    say("at start:");
    for (const Read* read : {&window, &memo, &picture, &status}) say("  " + line(*read));
    CHECK(window.found && memo.found && picture.found && status.found);
    CHECK_EQ(window.role, ROLE_SYSTEM_CLIENT);
    CHECK_EQ(window.name, u"Vellumark");
    CHECK_EQ(memo.role, ROLE_SYSTEM_TEXT);
    CHECK_EQ(memo.name, expected().memo);
    CHECK_EQ(picture.role, ROLE_SYSTEM_GRAPHIC);
    CHECK_EQ(picture.name, expected().picture);
    CHECK_EQ(picture.description, expected().blank);
    CHECK_EQ(status.role, ROLE_SYSTEM_STATUSBAR);
    CHECK_EQ(status.name, expected().prompt);
}

// The window object (title bar, frame) comes from oleacc itself, not from the
// program: Windows reads the caption and ROLE_SYSTEM_WINDOW there, Wine 8's
// oleacc answers neither role nor name. Reported, checked where it answers.
WIN_TEST(WindowObject) {
    const HWND window = mainWindow();
    const Read read = readObject(window, OBJID_WINDOW);
    say("window object: " + (read.role == -1 && read.name.empty()
                                 ? std::string("no role and no name (as Wine's oleacc gives it)")
                                 : line(read)));
    if (read.role != -1) CHECK_EQ(read.role, ROLE_SYSTEM_WINDOW);
    if (!read.name.empty()) CHECK_EQ(read.name, u"Vellumark");
}

// The WinEvents heard from the program's client objects, by window and kind,
// with, for a live region's change, the name its object had right then: what
// a screen reader speaks.
struct Heard {
    HWND window;
    DWORD event;
    std::u16string name;
};
std::vector<Heard> heard;

void CALLBACK listen(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                     DWORD) {
    if (object != OBJID_CLIENT || child != CHILDID_SELF) return;
    Heard entry{window, event, {}};
    if (event == EVENT_OBJECT_LIVEREGIONCHANGED) {
        entry.name = eventSourceName(window, object, child);
    }
    heard.push_back(entry);
}

int countHeard(HWND window, DWORD event) {
    int n = 0;
    for (const Heard& h : heard) n += h.window == window && h.event == event;
    return n;
}

std::vector<std::u16string> announced(HWND region) {
    std::vector<std::u16string> names;
    for (const Heard& h : heard)
        if (h.window == region && h.event == EVENT_OBJECT_LIVEREGIONCHANGED) names.push_back(h.name);
    return names;
}

// Listens to the program's WinEvents from first to last while it lives.
class Listening {
public:
    Listening(HWND window, DWORD first, DWORD last) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        hook_ = SetWinEventHook(first, last, nullptr, &listen, process, 0, WINEVENT_OUTOFCONTEXT);
        heard.clear();
    }
    ~Listening() {
        if (hook_) UnhookWinEvent(hook_);
    }
    bool on() const { return hook_ != nullptr; }

private:
    HWINEVENTHOOK hook_ = nullptr;
};

std::string summaryWidth(const std::u16string& summary) {
    std::string width;
    return matches(summary, expected().summary, &width) ? width : std::string();
}

// Typing and pausing gives one announcement of the state, not one per key;
// a resize that changes the picture's size gives one more. The second is
// also the mark that no other came after the first.
WIN_TEST(TypingChangesTheDescriptionAndTheStateIsAnnouncedOnce) {
    const Controls c = controls();
    if (!c.memo) {
        CHECK(c.memo != nullptr);
        return;
    }
    Listening listening(c.window, EVENT_OBJECT_FOCUS, EVENT_OBJECT_LIVEREGIONCHANGED);
    CHECK(listening.on());
    // The start's prompt, announced once the program had shown itself, may
    // come after the hook if the program was slow; it is not the typing's.
    const auto afterTyping = [&] {
        std::vector<std::u16string> names = announced(c.status);
        if (!names.empty() && names.front() == expected().prompt) names.erase(names.begin());
        return names;
    };
    for (const wchar_t character : std::wstring(L"hello")) PostMessageW(c.memo, WM_CHAR, character, 1);

    pumpUntil(
        [&] {
            return matches(readObject(c.picture, OBJID_CLIENT).description, expected().described) &&
                   !afterTyping().empty();
        },
        20);
    const Read memo = readObject(c.memo, OBJID_CLIENT);
    const Read picture = readObject(c.picture, OBJID_CLIENT);
    const Read status = readObject(c.status, OBJID_CLIENT);
    say("after typing 'hello':");
    for (const Read* read : {&memo, &picture, &status}) say("  " + line(*read));
    std::string width;
    CHECK(matches(picture.description, expected().described, &width));
    CHECK_EQ(summaryWidth(status.name), width);

    RECT bounds{};
    GetWindowRect(c.window, &bounds);
    SetWindowPos(c.window, nullptr, bounds.left, bounds.top, 700, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    pumpUntil([&] { return afterTyping().size() >= 2; }, 20);
    const std::vector<std::u16string> names = afterTyping();
    say("  announced: " + std::to_string(names.size()) + " (typing, then a resize)");
    for (const auto& name : names) say("    " + toUtf8(name));
    CHECK_EQ(names.size(), 2u);
    if (names.size() == 2) {
        CHECK_EQ(summaryWidth(names[0]), width);
        std::string resized;
        CHECK(matches(readObject(c.picture, OBJID_CLIENT).description, expected().described, &resized));
        CHECK(resized != width);
        CHECK_EQ(summaryWidth(names[1]), resized);
    }
    CHECK(countHeard(c.picture, EVENT_OBJECT_DESCRIPTIONCHANGE) >= 1);
    // No name change at each key: that would be read out key by key.
    CHECK_EQ(countHeard(c.status, EVENT_OBJECT_NAMECHANGE), 0);
}

RECT boundsOf(HWND window) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    return bounds;
}

bool sameBounds(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The window made 700 x 600, then the action; the bounds it leaves.
template <class Action>
RECT boundsAfter(HWND window, Action action) {
    RECT bounds = boundsOf(window);
    SetWindowPos(window, nullptr, bounds.left, bounds.top, 700, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    pumpUntil([&] { return boundsOf(window).right - boundsOf(window).left == 700; }, 10);
    bounds = boundsOf(window);
    action();
    pumpUntil([&] { return !sameBounds(boundsOf(window), bounds); }, 20);
    return boundsOf(window);
}

WIN_TEST(ThePicturesDefaultActionAutoScalesAsAClick) {
    const Controls c = controls();
    IAccessible* picture = nullptr;
    if (!CHECK(c.picture && SUCCEEDED(AccessibleObjectFromWindow(
                                c.picture, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                reinterpret_cast<void**>(&picture))) &&
               picture))
        return;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR action = nullptr;
    CHECK(picture->get_accDefaultAction(self, &action) == S_OK);
    const std::u16string actionName = takeBstr(action);
    say("the picture's default action: " + toUtf8(actionName));
    CHECK_EQ(actionName, expected().action);
    HRESULT performed = E_FAIL;
    const RECT byAction = boundsAfter(c.window, [&] { performed = picture->accDoDefaultAction(self); });
    CHECK(performed == S_OK);
    const RECT byClick = boundsAfter(c.window, [&] {
        PostMessageW(c.picture, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        PostMessageW(c.picture, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    });
    char line[160];
    std::snprintf(line, sizeof line, "  bounds after the action %ld,%ld-%ld,%ld; after a click %ld,%ld-%ld,%ld",
                  byAction.left, byAction.top, byAction.right, byAction.bottom, byClick.left,
                  byClick.top, byClick.right, byClick.bottom);
    say(line);
    CHECK(byAction.right - byAction.left != 700);
    CHECK(sameBounds(byAction, byClick));
    picture->Release();
}

bool menuShown(HWND window) {
    DWORD program = 0;
    GetWindowThreadProcessId(window, &program);
    HWND menu = nullptr;
    while ((menu = FindWindowExW(nullptr, menu, L"#32768", nullptr))) {
        DWORD owner = 0;
        GetWindowThreadProcessId(menu, &owner);
        if (owner == program && IsWindowVisible(menu)) return true;
    }
    return false;
}

bool focusHeardOn(HWND control) {
    for (const Heard& h : heard)
        if (h.window == control && h.event == EVENT_OBJECT_FOCUS) return true;
    return false;
}

// With the picture focused, the menu key opens the context menu (Copy
// ready); it closes with Esc, or with Enter choosing Copy. Either way the
// picture is told to have the focus once more.
WIN_TEST(TheFocusIsToldAgainWhenTheMenuCloses) {
    const Controls c = controls();
    if (!CHECK(c.picture != nullptr)) return;
    Listening listening(c.window, EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS);
    PostMessageW(c.memo, WM_KEYDOWN, VK_TAB, 1);
    CHECK(pumpUntil([&] { return focusHeardOn(c.picture); }, 20));
    const struct {
        const char* name;
        WPARAM key;
    } rows[] = {{"Esc", VK_ESCAPE}, {"Copy", VK_RETURN}};
    for (const auto& row : rows) {
        setContext(row.name);
        heard.clear();
        PostMessageW(c.picture, WM_KEYDOWN, VK_APPS, 1);
        if (!CHECK(pumpUntil([&] { return menuShown(c.window); }, 20))) continue;
        CHECK(heard.empty());  // the focus stays where it was while the menu is open
        PostMessageW(c.window, WM_KEYDOWN, row.key, 1);
        CHECK(pumpUntil([&] { return !menuShown(c.window) && focusHeardOn(c.picture); }, 20));
        say(std::string("  the menu closed with ") + row.name + ": " +
            (focusHeardOn(c.picture) ? "focus event for the picture" : "no focus event"));
    }
    heard.clear();
    PostMessageW(c.picture, WM_KEYDOWN, VK_TAB, 1);
    CHECK(pumpUntil([&] { return focusHeardOn(c.memo); }, 20));
}

}  // namespace
}  // namespace vellumark::wintest

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--language=ru") vellumark::wintest::russian = true;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int result = vellumark::wintest::runRegisteredCases("");
    CoUninitialize();
    return result;
}
