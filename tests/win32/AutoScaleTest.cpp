// Auto-scale: the first change and a left click on the picture size the
// window to the symbol within the work area of the (1280 x 1024) test screen.
#include "Check.hpp"
#include "Harness.hpp"

namespace vellumark::wintest {
namespace {

// Sends the button messages straight to the picture, so its handlers run before SendMessageW
// returns, then pumps so that whatever they posted has been handled by the time the caller checks.
void clickPicture(TestWindow& test) {
    const HWND picture = test.window().picture().handle();
    SendMessageW(picture, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageW(picture, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    pumpMessages();
}

// The expected rectangles assume this work area. 21 modules give the 512 minimum, centred as (1280
// - 512) / 2 = 384 and (1024 - 512) / 2 = 256. 65 modules at 8 pixels each are 520, so 380 to 900.
// 177 modules are capped at the height of 1024, so 128 to 1152.
WIN_TEST(TheFirstChangeAndALeftClickSizeTheWindowToTheSymbol) {
    const RECT work = workArea();
    CHECK_EQ(work.left, 0);
    CHECK_EQ(work.top, 0);
    CHECK_EQ(work.right, 1280);
    CHECK_EQ(work.bottom, 1024);
    const struct {
        const char* name;
        std::u16string text;
        int modules;
        RECT window;       // outer bounds: left, top, right, bottom
        // Drops to 50 when the window fills the work area's height.
        int textArea;      // the bottom panel less the status bar
    } rows[] = {
        {"21 modules: at least 512", u"hello", 21, {384, 256, 896, 768}, 211},
        {"65 modules: 8 per module", std::u16string(260, u'k'), 65, {380, 252, 900, 772}, 211},
        {"177 modules: the work area's height", std::u16string(5596, u'1'), 177,
         {128, 0, 1152, 1024}, 50},
    };
    emptyClipboard();
    for (const auto& row : rows) {
        setContext(row.name);
        TestWindow test;
        test.paste(row.text);
        // A row whose text gave no symbol cannot be checked further, so the loop goes on to the
        // next row.
        if (!CHECK(test.window().form().symbol())) continue;
        CHECK_EQ(test.window().form().symbol()->getSize(), row.modules);
        const auto checkScaled = [&] {
            const RECT window = test.windowRect();
            CHECK_EQ(window.left, row.window.left);
            CHECK_EQ(window.top, row.window.top);
            CHECK_EQ(window.right, row.window.right);
            CHECK_EQ(window.bottom, row.window.bottom);
            CHECK_EQ(test.bottomPanelHeight(), test.statusBarHeight() + row.textArea);
        };
        // The paste was the window's first change, so the window is already scaled here.
        checkScaled();

        // Moved and resized by hand, a click brings it back.
        SetWindowPos(test.window().handle(), nullptr, 10, 20, 700, 650, SWP_NOZORDER);
        // Pumped so that the size set by hand has settled before the click undoes it.
        pumpMessages();
        clickPicture(test);
        checkScaled();
        // After the click, the status text is the prefix for the number of characters followed by
        // the picture's side in digits.
        CHECK_EQ(test.statusText(), statusPrefix(row.text.size()) + digits(test.pictureSide()));
    }
}

WIN_TEST(AClickOnABlankPictureChangesNothing) {
    emptyClipboard();
    TestWindow test;
    // With no text the picture is blank, and the click must leave the size, the panel and the
    // prompt as they were.
    const RECT before = test.windowRect();
    const int bottom = test.bottomPanelHeight();
    clickPicture(test);
    const RECT after = test.windowRect();
    CHECK(EqualRect(&before, &after));
    CHECK_EQ(test.bottomPanelHeight(), bottom);
    CHECK_EQ(test.statusText(), expectedTexts().prompt);
}

WIN_TEST(TheWindowKeepsItsMinimumSizeAndTheMemoItsFont) {
    emptyClipboard();
    TestWindow test;
    // Asks for 100 x 100 without moving; the window is held at its minimum of 512 x 300.
    SetWindowPos(test.window().handle(), nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
    pumpMessages();
    const RECT window = test.windowRect();
    CHECK_EQ(window.right - window.left, 512);  // 96 DPI here: the design numbers
    CHECK_EQ(window.bottom - window.top, 300);

    LOGFONTW font{};
    const auto handle = reinterpret_cast<HFONT>(SendMessageW(test.window().memo(), WM_GETFONT, 0, 0));
    if (CHECK(handle != nullptr) && CHECK(GetObjectW(handle, sizeof(font), &font) != 0)) {
        // A negative lfHeight gives the character height, here 21 pixels.
        CHECK_EQ(font.lfHeight, -21);
        CHECK_EQ(std::wstring(font.lfFaceName), std::wstring(L"Times New Roman"));
        CHECK_EQ(int(font.lfCharSet), RUSSIAN_CHARSET);
    }
    // The memo: multi-line, both scroll bars, no word wrap.
    const LONG_PTR style = GetWindowLongPtrW(test.window().memo(), GWL_STYLE);
    CHECK((style & ES_MULTILINE) != 0);
    CHECK((style & WS_VSCROLL) != 0);
    CHECK((style & WS_HSCROLL) != 0);
    CHECK((style & ES_AUTOHSCROLL) != 0);
}

}  // namespace
}  // namespace vellumark::wintest
