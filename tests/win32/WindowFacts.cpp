// Reads the running Vellumark.exe's window from another process, as the
// end-to-end checks at each dpi need it: its outer and client bounds, the
// picture's bounds on the screen and the status bar's text, one
// "name value..." line each:
//   window L T W H | client W H | picture L T W H | status TEXT | status-read HOW
// The text is read out of the control itself (SB_GETTEXTW into a buffer in
// the program's process); where that cannot be done (under qemu, Wine's
// wineserver does not reach an emulated process's memory), it is the status
// bar's name through MSAA, as a screen reader reads it, which states the
// picture's side too (with --msaa only: under qemu the program served
// faults on its way out afterwards). HOW says which: "control" or "MSAA".
// (The program's dpi is not read: Wine 8's GetDpiForWindow gives 96 for
// another process's window whatever its dpi.)
// It waits until the main window is shown and, with --wait-number, until the
// status text ends in a number (the picture's side, set once a symbol is
// drawn). With --minimum it then asks for a 1 x 1 window and prints the size
// the window keeps ("minimum W H"), and gives the window its bounds back.
// Exit code 0 when the window was read, 1 otherwise.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <cwctype>
#include <string>

#include "AccessibleText.hpp"
#include "ChildWindow.hpp"

namespace {

using vellumark::wintest::childOfClass;

void say(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], size,
                        nullptr, nullptr);
    return out;
}

// The status bar's text, copied out of the program's process: a status
// bar's SB_GETTEXTW writes into the caller's buffer, which another
// process's pointer does not reach.
std::wstring statusText(HWND status) {
    DWORD processId = 0;
    GetWindowThreadProcessId(status, &processId);
    const HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) return {};
    std::wstring text;
    const DWORD_PTR length = LOWORD(SendMessageW(status, SB_GETTEXTLENGTHW, 0, 0));
    const SIZE_T bytes = (length + 1) * sizeof(wchar_t);
    if (void* remote = VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT, PAGE_READWRITE)) {
        SendMessageW(status, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(remote));
        text.resize(length + 1);
        SIZE_T read = 0;
        if (ReadProcessMemory(process, remote, &text[0], bytes, &read) && read == bytes)
            text.resize(wcsnlen(text.c_str(), length));
        else
            text.clear();
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return text;
}

// The status as a screen reader reads it: the state in words, the picture's
// side in pixels last.
std::wstring accessibleStatus(HWND status) {
    const std::u16string name =
        vellumark::wintest::eventSourceName(status, OBJID_CLIENT, CHILDID_SELF);
    return std::wstring(name.begin(), name.end());
}

bool hasNumber(const std::wstring& text) {
    for (const wchar_t c : text)
        if (iswdigit(c)) return true;
    return false;
}

std::string rectangle(const RECT& r) {
    char line[80];
    std::snprintf(line, sizeof line, "%ld %ld %ld %ld", r.left, r.top, r.right - r.left,
                  r.bottom - r.top);
    return line;
}

// Per-monitor aware, as the program is: else Wine would give this process
// the window's bounds scaled to 96 dpi.
void beDpiAware() {
    using SetContextFunction = BOOL(WINAPI*)(HANDLE);
    const auto setContext = reinterpret_cast<SetContextFunction>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
    if (!setContext || !setContext(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4))))
        SetProcessDPIAware();
}

}  // namespace

int main(int argc, char** argv) {
    beDpiAware();
    bool minimum = false, waitNumber = false, msaa = false;
    int seconds = 30;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--minimum") == 0) minimum = true;
        else if (std::strcmp(argv[i], "--wait-number") == 0) waitNumber = true;
        else if (std::strcmp(argv[i], "--msaa") == 0) msaa = true;
        else if (std::strncmp(argv[i], "--seconds=", 10) == 0) seconds = std::atoi(argv[i] + 10);
    }
    CoInitialize(nullptr);
    HWND window = nullptr, picture = nullptr, status = nullptr;
    std::wstring text;
    const char* how = "control";
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    for (; GetTickCount() < end; Sleep(100)) {
        window = FindWindowW(L"VellumarkMainWindow", nullptr);
        if (!window || !IsWindowVisible(window)) continue;
        picture = childOfClass(window, L"VellumarkPicture");
        status = childOfClass(window, L"msctls_statusbar32");
        if (!picture || !status) continue;
        text = statusText(status);
        how = "control";
        if (text.empty() && msaa) {
            text = accessibleStatus(status);
            how = "MSAA";
        }
        if (!waitNumber || hasNumber(text)) break;
    }
    if (!window || !picture || !status) {
        say("no Vellumark window with its picture and status bar");
        return 1;
    }
    RECT bounds{}, client{}, shown{};
    GetWindowRect(window, &bounds);
    GetClientRect(window, &client);
    GetWindowRect(picture, &shown);
    say("window " + rectangle(bounds));
    say("client " + std::to_string(client.right) + " " + std::to_string(client.bottom));
    say("picture " + rectangle(shown));
    say("status " + utf8(text));
    say(std::string("status-read ") + how);
    if (minimum) {
        SetWindowPos(window, nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT smallest{};
        GetWindowRect(window, &smallest);
        say("minimum " + std::to_string(smallest.right - smallest.left) + " " +
            std::to_string(smallest.bottom - smallest.top));
        SetWindowPos(window, nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                     bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CoUninitialize();
    return 0;
}
