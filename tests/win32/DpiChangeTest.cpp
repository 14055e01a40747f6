// A change of dpi while the program runs (WM_DPICHANGED, as Windows sends it
// when the window moves to a monitor of another dpi or the user changes the
// scale). Wine 8 sends none, so the message is sent here as Windows would:
// the form's design sizes follow the new dpi, the panels are laid out again
// and the picture is drawn anew for them, in physical pixels.
#include <algorithm>
#include <cstdlib>

#include "Check.hpp"
#include "Harness.hpp"

namespace vellumark::wintest {
namespace {

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

POINT smallestWindow(HWND window) {
    MINMAXINFO limits{};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    return limits.ptMinTrackSize;
}

int memoFontHeight(HWND memo) {
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HFONT>(SendMessageW(memo, WM_GETFONT, 0, 0));
    return handle && GetObjectW(handle, sizeof font, &font) ? font.lfHeight : 0;
}

// The picture lies whole and centred in the upper panel, the status bar
// gives its side, and its pixels are the symbol's for that side.
void checkPictureLaidOut(TestWindow& test, const std::u16string& text, const std::string& name) {
    const SIZE panel = test.clientSize(test.window().topPanel());
    const RECT picture = test.childRect(test.window().picture().handle());
    const int side = test.pictureSide();
    CHECK_EQ(picture.right - picture.left, side);
    CHECK_EQ(picture.bottom - picture.top, side);
    CHECK(picture.left >= 0 && picture.top >= 0 && picture.right <= panel.cx &&
          picture.bottom <= panel.cy);
    CHECK(std::abs(picture.left - (panel.cx - picture.right)) <= 1);
    CHECK(std::abs(picture.top - (panel.cy - picture.bottom)) <= 1);
    // The larger of the panel's sides has room left beside the picture.
    CHECK(side < std::max(panel.cx, panel.cy));
    CHECK_EQ(test.statusText(), statusPrefix(text.size()) + digits(side));
    const std::vector<std::uint32_t> pixels = test.picturePixels();
    CHECK(pixels == expectedPicture(text, side));
    dumpForDecoder(name, pixels, side, text);
}

WIN_TEST(AChangeOfDpiScalesTheFormAndLaysThePictureOutAgain) {
    const std::u16string text = u"dpi changed";
    const struct {
        const char* name;
        int dpi;
        // The suggested bounds are the window's own, made larger than the
        // new minimum first: no WM_SIZE follows.
        bool sameBounds;
    } rows[] = {
        {"to 144 dpi, bounds scaled", 144, false},
        {"to 192 dpi, the same bounds", 192, true},
        {"to 120 dpi, bounds scaled", 120, false},
    };
    emptyClipboard();
    for (const auto& row : rows) {
        setContext(row.name);
        TestWindow test;
        test.paste(text);
        const HWND window = test.window().handle();
        const int bottomPanel = test.bottomPanelHeight();
        if (row.sameBounds) {
            SetWindowPos(window, nullptr, 20, 10, 1100, 700, SWP_NOZORDER | SWP_NOACTIVATE);
            pumpMessages();
        }
        const int sideBefore = test.pictureSide();
        const RECT before = test.windowRect();
        RECT suggested = before;
        if (!row.sameBounds) {
            suggested.right = before.left + MulDiv(before.right - before.left, row.dpi, 96);
            suggested.bottom = before.top + MulDiv(before.bottom - before.top, row.dpi, 96);
        }
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(row.dpi, row.dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        pumpMessages();

        const POINT smallest = smallestWindow(window);
        CHECK_EQ(smallest.x, MulDiv(512, row.dpi, 96));
        CHECK_EQ(smallest.y, MulDiv(300, row.dpi, 96));
        CHECK_EQ(memoFontHeight(test.window().memo()), MulDiv(-21, row.dpi, 96));
        CHECK_EQ(test.bottomPanelHeight(), MulDiv(bottomPanel, row.dpi, 96));
        const RECT after = test.windowRect();
        CHECK_EQ(after.left, suggested.left);
        CHECK_EQ(after.top, suggested.top);
        CHECK_EQ(after.right - after.left,
                 std::max<long>(suggested.right - suggested.left, smallest.x));
        CHECK_EQ(after.bottom - after.top,
                 std::max<long>(suggested.bottom - suggested.top, smallest.y));
        // The panels and the picture follow the new sizes.
        const SIZE client = test.clientSize(window);
        CHECK_EQ(test.childRect(test.window().bottomPanel()).top,
                 client.cy - test.bottomPanelHeight());
        if (row.sameBounds) CHECK(test.pictureSide() < sideBefore);
        checkPictureLaidOut(test, text, std::string("dpi-change-") + std::to_string(row.dpi));

        // And back: the design's sizes at 96 dpi once more.
        RECT back = test.windowRect();
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&back));
        pumpMessages();
        CHECK_EQ(smallestWindow(window).x, 512);
        CHECK_EQ(smallestWindow(window).y, 300);
        CHECK_EQ(memoFontHeight(test.window().memo()), -21);
        CHECK(std::abs(test.bottomPanelHeight() - bottomPanel) <= 1);
        checkPictureLaidOut(test, text, std::string("dpi-change-back-") + std::to_string(row.dpi));
    }
}

}  // namespace
}  // namespace vellumark::wintest
