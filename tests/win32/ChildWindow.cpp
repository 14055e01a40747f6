#include "ChildWindow.hpp"

namespace vellumark::wintest {
namespace {

struct ClassSearch {
    const wchar_t* className;
    HWND found;
};

// A named function, not a lambda: an enumeration callback is stdcall on
// 32-bit Windows.
BOOL CALLBACK matchClass(HWND child, LPARAM data) {
    auto* search = reinterpret_cast<ClassSearch*>(data);
    wchar_t name[64] = {};
    GetClassNameW(child, name, 64);
    if (lstrcmpiW(name, search->className) != 0) return TRUE;
    search->found = child;
    return FALSE;
}

}  // namespace

HWND childOfClass(HWND parent, const wchar_t* className) {
    ClassSearch search{className, nullptr};
    EnumChildWindows(parent, &matchClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace vellumark::wintest
