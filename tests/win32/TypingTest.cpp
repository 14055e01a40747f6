// Typing: every change of the memo's text is encoded once, the status bar
// counts it, and the picture shows exactly the core painter's pixels.
#include "Check.hpp"
#include "Harness.hpp"
#include "vellumark/PictureLayout.hpp"
#include "vellumark/Texts.hpp"

namespace vellumark::wintest {
namespace {

std::u16string statusWithWidth(std::size_t characters, TestWindow& test) {
    return statusPrefix(characters) + digits(test.pictureSide());
}

WIN_TEST(TypingEncodesTheTextAfterEveryChange) {
    emptyClipboard();
    TestWindow test;
    test.typeCharacter(L'a');
    CHECK_EQ(test.memoText(), u"a");
    CHECK_EQ(test.statusText(), statusWithWidth(1, test));
    CHECK(test.picturePixels() == expectedPicture(u"a", test.pictureSide()));

    // Enter in a multi-line EDIT gives CR LF, which counts and encodes as two.
    test.typeCharacter(L'b');
    test.typeCharacter(L'\r');
    test.paste(u"cd");
    CHECK_EQ(test.memoText(), u"ab\r\ncd");
    CHECK_EQ(test.statusText(), statusWithWidth(6, test));
    CHECK(test.picturePixels() == expectedPicture(u"ab\r\ncd", test.pictureSide()));

    test.clearMemo();
    CHECK_EQ(test.memoText(), u"");
    CHECK_EQ(test.statusText(), expectedTexts().prompt);
    CHECK(allWhite(test.picturePixels()));
    CHECK(test.boxes().empty());
}

WIN_TEST(EveryChangeRunsTheChangeHandlerExactlyOnce) {
    // A text too long to encode shows one error box per run of the handler:
    // the boxes count the runs.
    emptyClipboard();
    TestWindow test;
    const RECT designWindow = test.windowRect();
    test.paste(std::u16string(2332, u'z'));
    CHECK_EQ(test.boxes().size(), 1u);
    CHECK_EQ(test.statusText(), statusPrefix(2332));
    CHECK(allWhite(test.picturePixels()));
    test.typeCharacter(L'z');
    CHECK_EQ(test.boxes().size(), 2u);
    CHECK_EQ(test.statusText(), statusPrefix(2333));
    // A failed first change does not auto-scale ...
    CHECK_EQ(test.windowRect().right - test.windowRect().left,
             designWindow.right - designWindow.left);
    // ... the next change that encodes does.
    test.clearMemo();
    CHECK_EQ(test.boxes().size(), 2u);
    test.typeCharacter(L'q');
    CHECK_EQ(test.boxes().size(), 2u);
    CHECK_EQ(test.windowRect().right - test.windowRect().left, 512);
    CHECK_EQ(test.statusText(), statusWithWidth(1, test));
}

WIN_TEST(AHugePasteIsKeptWholeAndReportedOnce) {
    // Far beyond the EDIT's default limit of 32,767 characters.
    emptyClipboard();
    TestWindow test;
    const std::u16string huge(200000, u'h');
    test.paste(huge);
    CHECK(test.memoText() == huge);
    CHECK_EQ(test.boxes().size(), 1u);
    CHECK_EQ(test.statusText(), statusPrefix(huge.size()));
    CHECK(allWhite(test.picturePixels()));
}

WIN_TEST(ThePictureHoldsExactlyTheSymbolOfTheText) {
    // Rows: Latin, Cyrillic (two bytes a letter), lines, digits up to version
    // 40, and the longest Cyrillic text that still fits.
    const struct {
        const char* name;
        std::u16string text;
    } rows[] = {
        {"word", u"Vellumark"},
        {"cyrillic", u"Съешь же ещё этих мягких французских булок"},
        {"lines", u"first line\r\nвторая строка\r\n\r\nlast"},
        {"digits-version-40", std::u16string(5596, u'7')},
        {"cyrillic-longest", std::u16string(1165, u'ж')},
        {"unpaired-surrogate", std::u16string{u'a', char16_t(0xD800), u'b'}},  // as U+FFFD
    };
    emptyClipboard();
    for (const auto& row : rows) {
        setContext(row.name);
        TestWindow test;
        test.paste(row.text);
        CHECK(test.boxes().empty());
        CHECK_EQ(test.memoText(), row.text);
        CHECK_EQ(test.statusText(), statusWithWidth(row.text.size(), test));
        const int side = test.pictureSide();
        const std::vector<std::uint32_t> pixels = test.picturePixels();
        CHECK(pixels == expectedPicture(row.text, side));
        dumpForDecoder(row.name, pixels, side, row.text);
    }
}

WIN_TEST(ThePictureOnScreenIsTheBitmapPixelForPixel) {
    setClipboardText(u"on screen");
    TestWindow test;
    const HWND picture = test.window().picture().handle();
    RedrawWindow(test.window().handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const int side = test.pictureSide();
    // Read the window's pixels back from the display into a 32-bit DIB.
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), side, -side, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HDC screen = GetDC(picture);
    const HBITMAP copy = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HDC memory = CreateCompatibleDC(screen);
    const HGDIOBJ previous = SelectObject(memory, copy);
    BitBlt(memory, 0, 0, side, side, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* shown = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> pixels(shown, shown + std::size_t(side) * side);
    for (auto& pixel : pixels) pixel &= 0x00FFFFFFu;
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(copy);
    ReleaseDC(picture, screen);
    CHECK(side > 0);
    CHECK(pixels == test.picturePixels());
}

WIN_TEST(ResizingTheWindowLaysThePictureOutAnew) {
    setClipboardText(u"resize me");
    TestWindow test;
    const Size sizes[] = {{700, 600}, {600, 900}, {512, 300}};
    for (const Size& size : sizes) {
        setContext("window " + std::to_string(size.width) + "x" + std::to_string(size.height));
        SetWindowPos(test.window().handle(), nullptr, 0, 0, size.width, size.height,
                     SWP_NOMOVE | SWP_NOZORDER);
        pumpMessages();
        const SIZE panel = test.clientSize(test.window().topPanel());
        const Bounds expected = pictureBounds({panel.cx, panel.cy});
        const RECT picture = test.childRect(test.window().picture().handle());
        CHECK_EQ(picture.left, expected.left);
        CHECK_EQ(picture.top, expected.top);
        CHECK_EQ(picture.right - picture.left, expected.width);
        CHECK_EQ(picture.bottom - picture.top, expected.height);
        CHECK_EQ(test.statusText(), statusPrefix(9) + digits(expected.width));
        CHECK(test.picturePixels() == expectedPicture(u"resize me", expected.width));
        // The upper panel takes what the bottom panel leaves of the client area.
        const SIZE client = test.clientSize(test.window().handle());
        CHECK_EQ(panel.cx, client.cx);
        CHECK_EQ(panel.cy, std::max<LONG>(0, client.cy - test.bottomPanelHeight()));
    }
}

}  // namespace
}  // namespace vellumark::wintest
