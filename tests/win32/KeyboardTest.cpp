// The keyboard alone: Tab leaves the memo for the picture (typing no tab) and
// comes back, the focus frame showing where it is; with the picture focused, Enter and Space auto-scale as a left
// click does, Ctrl+C copies, Esc and F1 work as from the memo; and what screen readers are
// given for the controls in the run's language.
#include "Check.hpp"
#include "FocusFrame.hpp"
#include "Harness.hpp"
#include "vellumark/Texts.hpp"

#include <oleacc.h>

namespace vellumark::wintest {
namespace {

std::int32_t runLanguage() { return options().russian ? kLangRussian : 0x09; }

// A key pressed while the picture has the focus, as the keyboard delivers it.
void pressOnPicture(TestWindow& test, WPARAM key) {
    const HWND picture = test.window().picture().handle();
    SendMessageW(picture, WM_KEYDOWN, key, 1);
    SendMessageW(picture, WM_KEYUP, key, 0xC0000001);
    pumpMessages();
}

// Tab from the memo, as the keyboard gives it: the key, then its character.
void tabFromMemo(TestWindow& test) {
    const HWND memo = test.window().memo();
    SetFocus(memo);
    SendMessageW(memo, WM_KEYDOWN, VK_TAB, 1);
    SendMessageW(memo, WM_CHAR, L'\t', 1);
    SendMessageW(memo, WM_KEYUP, VK_TAB, 0xC0000001);
    pumpMessages();
}

WIN_TEST(TabLeavesTheMemoForThePictureAndComesBack) {
    setClipboardText(u"tab");
    TestWindow test;
    tabFromMemo(test);
    CHECK(GetFocus() == test.window().picture().handle());
    CHECK_EQ(test.memoText(), u"tab");  // no tab character typed
    pressOnPicture(test, VK_TAB);
    CHECK(GetFocus() == test.window().memo());
}

// Only Tab and Shift+Tab leave the memo; with Ctrl held the key is the
// memo's own, AltGr (Ctrl and Alt together) too.
WIN_TEST(OnlyTabWithoutCtrlOrAltLeavesTheMemo) {
    const struct {
        const char* name;
        int first;   // modifiers held, 0 for none
        int second;
        bool leaves;
    } rows[] = {
        {"Tab", 0, 0, true},
        {"Shift+Tab", VK_SHIFT, 0, true},
        {"Ctrl+Tab", VK_CONTROL, 0, false},
        {"Ctrl+Shift+Tab", VK_CONTROL, VK_SHIFT, false},
        {"AltGr+Tab", VK_CONTROL, VK_MENU, false},
    };
    setClipboardText(u"tab");
    for (const auto& row : rows) {
        setContext(row.name);
        TestWindow test;
        const HWND memo = test.window().memo();
        SetFocus(memo);
        {
            const HeldModifier first(row.first);
            const HeldModifier second(row.second);
            SendMessageW(memo, WM_KEYDOWN, VK_TAB, 1);
            // The character that follows a Tab that leaves is not typed.
            if (row.leaves) SendMessageW(memo, WM_CHAR, L'\t', 1);
            SendMessageW(memo, WM_KEYUP, VK_TAB, 0xC0000001);
        }
        pumpMessages();
        CHECK_EQ(GetFocus() == test.window().picture().handle(), row.leaves);
        CHECK_EQ(GetFocus() == memo, !row.leaves);
        if (row.leaves) CHECK_EQ(test.memoText(), u"tab");
    }
}

// The panel's pixel at a point of its client area, as the display shows it.
COLORREF panelPixel(HWND panel, POINT at) {
    const HDC dc = GetDC(panel);
    const COLORREF colour = GetPixel(dc, at.x, at.y);
    ReleaseDC(panel, dc);
    return colour;
}

WIN_TEST(TheFocusFrameSurroundsTheFocusedPictureInTheHighlight) {
    setClipboardText(u"frame");
    TestWindow test;
    const HWND panel = test.window().topPanel();
    RedrawWindow(test.window().handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const RECT place = test.childRect(test.window().picture().handle());
    const int midX = (place.left + place.right) / 2;
    const int midY = (place.top + place.bottom) / 2;
    const int inner = kFocusGap + 1;            // the frame's pixel next to the gap
    const int outer = kFocusGap + kFocusWidth;  // its outermost pixel
    const struct {
        const char* name;
        POINT at;
        bool frame;  // part of the frame, or white whatever the focus
    } rows[] = {
        {"left, inner", {place.left - inner, midY}, true},
        {"left, outer", {place.left - outer, midY}, true},
        {"right, inner", {place.right - 1 + inner, midY}, true},
        {"top, outer", {midX, place.top - outer}, true},
        {"bottom, inner", {midX, place.bottom - 1 + inner}, true},
        {"top left corner", {place.left - outer, place.top - outer}, true},
        {"bottom right corner", {place.right - 1 + outer, place.bottom - 1 + outer}, true},
        {"the gap left", {place.left - 1, midY}, false},
        {"the gap below", {midX, place.bottom - 1 + kFocusGap}, false},
        {"beyond the frame", {place.left - outer - 1, midY}, false},
    };
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    CHECK(highlight != white);
    // Only what the focus change repaints by itself: nothing is invalidated here.
    for (const bool focused : {true, false}) {
        if (focused)
            tabFromMemo(test);
        else
            pressOnPicture(test, VK_TAB);
        UpdateWindow(panel);
        for (const auto& row : rows) {
            setContext(std::string(focused ? "focused: " : "unfocused: ") + row.name);
            CHECK_EQ(panelPixel(panel, row.at), focused && row.frame ? highlight : white);
        }
    }
}

WIN_TEST(EnterAndSpaceOnThePictureAutoScale) {
    const struct {
        const char* name;
        WPARAM key;
    } rows[] = {{"Enter", VK_RETURN}, {"Space", VK_SPACE}};
    emptyClipboard();
    for (const auto& row : rows) {
        setContext(row.name);
        TestWindow test;
        test.paste(u"hello");  // the first change auto-scales: 512 x 512, centred
        const RECT scaled = test.windowRect();
        CHECK_EQ(scaled.right - scaled.left, 512);
        SetWindowPos(test.window().handle(), nullptr, 10, 20, 700, 600, SWP_NOZORDER);
        pumpMessages();
        CHECK_EQ(test.windowRect().right - test.windowRect().left, 700);
        tabFromMemo(test);
        pressOnPicture(test, row.key);
        const RECT after = test.windowRect();
        CHECK_EQ(after.left, scaled.left);
        CHECK_EQ(after.top, scaled.top);
        CHECK_EQ(after.right, scaled.right);
        CHECK_EQ(after.bottom, scaled.bottom);
        CHECK_EQ(test.memoText(), u"hello");
    }
}

// Copy's own key on the focused picture.
WIN_TEST(CtrlCOnThePictureCopiesIt) {
    emptyClipboard();
    TestWindow test;
    test.paste(u"copied by its key");
    tabFromMemo(test);
    {
        const HeldModifier control(VK_CONTROL);
        pressOnPicture(test, 'C');
    }
    const ClipboardPicture copied = clipboardPicture();
    CHECK_EQ(copied.width, test.pictureSide());
    CHECK(copied.pixels == test.picturePixels());
    CHECK_EQ(test.memoText(), u"copied by its key");
}

WIN_TEST(EscAndF1WorkFromThePicture) {
    setClipboardText(u"keys");
    TestWindow test;
    tabFromMemo(test);
    pressOnPicture(test, VK_F1);
    CHECK_EQ(test.boxes().size(), 1u);
    if (!test.boxes().empty()) CHECK_EQ(test.boxes()[0].text, helpText(runLanguage()));
    pressOnPicture(test, VK_ESCAPE);
    CHECK(!test.window().isOpen());
}

// In this process, through oleacc as a screen reader would call it; the
// program's own run is read from another process by the MSAA reader.
WIN_TEST(ScreenReadersGetTheNamesInTheRunsLanguage) {
    setClipboardText(u"hello");
    TestWindow test;
    CHECK_EQ(test.window().memoFacts().name, memoAccessibleName(runLanguage()));
    CHECK_EQ(test.window().picture().accessibleFacts().name, pictureAccessibleName(runLanguage()));
    // The status bar's name is the state in words, the count and what the
    // picture shows, not a second reading of its text.
    CHECK_EQ(test.window().statusFacts().name,
             countLabel(runLanguage()) + u"5. " + test.window().picture().accessibleFacts().description);
    IAccessible* picture = nullptr;
    const HRESULT found =
        AccessibleObjectFromWindow(test.window().picture().handle(), OBJID_CLIENT,
                                   __uuidof(IAccessible), reinterpret_cast<void**>(&picture));
    if (!CHECK(SUCCEEDED(found) && picture)) return;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR description = nullptr;
    CHECK(picture->get_accDescription(self, &description) == S_OK);
    const std::u16string text = description ? reinterpret_cast<const char16_t*>(description) : u"";
    SysFreeString(description);
    const std::u16string version = options().russian ? u"Версия 1, 21 × 21 модуль, " : u"Version 1, 21 × 21 modules, ";
    CHECK(text.rfind(version, 0) == 0);
    CHECK_EQ(text, test.window().picture().accessibleFacts().description);
    picture->Release();
}

}  // namespace
}  // namespace vellumark::wintest
