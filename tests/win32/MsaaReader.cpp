// Reads the running Vellumark.exe through MSAA from another process, as a
// screen reader does: AccessibleObjectFromWindow for the window and for each
// of its controls, then get_accRole, get_accName and get_accDescription. It
// types into the memo (WM_CHAR, as the keyboard would) and checks that the
// picture's description and the status bar's name change, with the
// WinEvents a screen reader listens to. Prints what it read.
// Arguments: --language=en|ru (the language the program was started with).
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "Check.hpp"
#include "vellumark/Utf.hpp"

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
    const char* status;
};

const Expected& expected() {
    static const Expected english{u"Text", u"QR code", u"No symbol: the picture is blank",
                                  u"Type text", "^Version 1, 21 × 21 modules, (\\d+) pixels$",
                                  "^Symbols: 5, image width: (\\d+)$"};
    static const Expected russianTexts{
        u"Текст", u"QR-код", u"Кода нет: изображение пустое", u"Введите текст",
        "^Версия 1, 21 × 21 модуль, (\\d+) пиксел(ь|я|ей)$",
        "^Количество символов: 5, ширина изображения: (\\d+)$"};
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

std::u16string fromBstr(BSTR text) {
    std::u16string result = text ? std::u16string(reinterpret_cast<const char16_t*>(text),
                                                  SysStringLen(text))
                                 : std::u16string();
    SysFreeString(text);
    return result;
}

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
    if (object->get_accName(self, &text) == S_OK) read.name = fromBstr(text);
    text = nullptr;
    if (object->get_accDescription(self, &text) == S_OK) read.description = fromBstr(text);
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

HWND childOfClass(HWND parent, const wchar_t* className) {
    struct Search {
        const wchar_t* className;
        HWND found;
    } search{className, nullptr};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            wchar_t name[64] = {};
            GetClassNameW(child, name, 64);
            if (lstrcmpiW(name, s->className) == 0) {
                s->found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct Controls {
    HWND window, memo, picture, status;
};

Controls controls() {
    const HWND window = mainWindow();
    return {window, childOfClass(window, L"Edit"), childOfClass(window, L"VellumarkPicture"),
            childOfClass(window, L"msctls_statusbar32")};
}

bool matches(const std::u16string& text, const char* pattern, std::string* width = nullptr) {
    std::smatch found;
    const std::string utf8 = toUtf8(text);
    if (!std::regex_match(utf8, found, std::regex(pattern))) return false;
    if (width) *width = found[1];
    return true;
}

// Handles this thread's messages (the WinEvents come as messages) for a while
// or until done holds.
template <class Done>
void pumpUntil(Done done, int seconds) {
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    while (!done() && GetTickCount() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(20);
    }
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

// The WinEvents heard from the program, by window and kind.
std::vector<std::pair<HWND, DWORD>> heard;

void CALLBACK listen(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                     DWORD) {
    if (object == OBJID_CLIENT && child == CHILDID_SELF) heard.push_back({window, event});
}

int countHeard(HWND window, DWORD event) {
    int n = 0;
    for (const auto& [from, kind] : heard) n += from == window && kind == event;
    return n;
}

WIN_TEST(TypingChangesTheDescriptionAndTheStatus) {
    const Controls c = controls();
    if (!c.memo) {
        CHECK(c.memo != nullptr);
        return;
    }
    DWORD process = 0;
    GetWindowThreadProcessId(c.window, &process);
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr, &listen,
                        process, 0, WINEVENT_OUTOFCONTEXT);
    CHECK(hook != nullptr);
    for (const wchar_t character : std::wstring(L"hello")) PostMessageW(c.memo, WM_CHAR, character, 1);

    std::string width, statusWidth;
    pumpUntil(
        [&] {
            return matches(readObject(c.picture, OBJID_CLIENT).description, expected().described) &&
                   matches(readObject(c.status, OBJID_CLIENT).name, expected().status);
        },
        20);
    pumpUntil([&] { return countHeard(c.picture, EVENT_OBJECT_DESCRIPTIONCHANGE) > 0; }, 3);
    if (hook) UnhookWinEvent(hook);

    const Read memo = readObject(c.memo, OBJID_CLIENT);
    const Read picture = readObject(c.picture, OBJID_CLIENT);
    const Read status = readObject(c.status, OBJID_CLIENT);
    say("after typing 'hello':");
    for (const Read* read : {&memo, &picture, &status}) say("  " + line(*read));
    CHECK(matches(picture.description, expected().described, &width));
    CHECK(matches(status.name, expected().status, &statusWidth));
    CHECK_EQ(width, statusWidth);
    say("  events heard: " + std::to_string(countHeard(c.status, EVENT_OBJECT_NAMECHANGE)) +
        " status names, " + std::to_string(countHeard(c.picture, EVENT_OBJECT_DESCRIPTIONCHANGE)) +
        " picture descriptions");
    CHECK(countHeard(c.status, EVENT_OBJECT_NAMECHANGE) >= 5);
    CHECK(countHeard(c.picture, EVENT_OBJECT_DESCRIPTIONCHANGE) >= 1);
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
