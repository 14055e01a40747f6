// Start-up: the clipboard's text goes into the memo and is encoded once.
#include <thread>

#include "Check.hpp"
#include "Harness.hpp"
#include "vellumark/PictureLayout.hpp"
#include "vellumark/Texts.hpp"

namespace vellumark::wintest {
namespace {

// Puts a 1 x 1, 32-bit BI_RGB bitmap on the clipboard as CF_DIB and no text, so that start-up
// finds no text to take; if the clipboard cannot be opened, it is left as it was.
void putPictureOnClipboard() {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof(BITMAPINFOHEADER) + 4);
    auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(memory));
    *header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 1, 1, 1, 32, BI_RGB, 4, 0, 0, 0, 0};
    GlobalUnlock(memory);
    // On success the clipboard takes over the memory, so it is not freed here.
    SetClipboardData(CF_DIB, memory);
    CloseClipboard();
}

// Each row prepares the clipboard its own way, and both must give an empty memo, the prompt and no
// boxes; setContext labels any failure with the row.
WIN_TEST(StartsWithThePromptWhenTheClipboardHoldsNoText) {
    const struct {
        const char* clipboard;
        void (*prepare)();
    } rows[] = {{"empty", &emptyClipboard}, {"a picture only", &putPictureOnClipboard}};
    for (const auto& row : rows) {
        setContext(std::string("clipboard: ") + row.clipboard);
        row.prepare();
        TestWindow test;
        CHECK_EQ(test.memoText(), u"");
        CHECK_EQ(test.statusText(), expectedTexts().prompt);
        CHECK(test.boxes().empty());
        // Not auto-scaled: the design's client area of 496 x 473 (no narrower
        // than the minimum outer width of 512 allows), centred in the work area.
        RECT frame{0, 0, 496, 473};
        // Turns the design's client size into outer bounds for this style with no menu; the width
        // is checked against the 512 minimum, so a frame that came to 510 wide would still give
        // 512.
        AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
        const RECT window = test.windowRect();
        CHECK_EQ(window.right - window.left, std::max<LONG>(512, frame.right - frame.left));
        CHECK_EQ(window.bottom - window.top, frame.bottom - frame.top);
        CHECK_EQ(test.clientSize(test.window().handle()).cy, 473);
        const RECT work = workArea();
        CHECK_EQ(window.left - work.left, work.right - window.right);
        // Horizontal centring must be exact, while the vertical margins may differ by one pixel.
        CHECK(std::abs((window.top - work.top) - (work.bottom - window.bottom)) <= 1);
        // The first showing laid the picture out, white.
        const SIZE panel = test.clientSize(test.window().topPanel());
        // The expected placement is computed from the top panel's client size, which is why that
        // size is read first.
        const Bounds expected = pictureBounds({panel.cx, panel.cy});
        const RECT picture = test.childRect(test.window().picture().handle());
        CHECK_EQ(picture.left, expected.left);
        CHECK_EQ(picture.top, expected.top);
        CHECK_EQ(test.pictureSide(), expected.width);
        CHECK(allWhite(test.picturePixels()));
        // A square picture holds side x side pixels; the side is widened to size_t before the
        // multiply.
        CHECK_EQ(test.picturePixels().size(), std::size_t(expected.width) * expected.width);
    }
}

WIN_TEST(StartEncodesTheClipboardTextUpToItsFirstNulOnce) {
    // The explicit length of 10 keeps the NUL and the tail in the clipboard's text, so the memo
    // holding only "hello" shows the cut at the first NUL.
    setClipboardText(std::u16string(u"hello\0tail", 10));
    TestWindow test;
    CHECK_EQ(test.memoText(), u"hello");
    DWORD start = 0, end = 0;
    SendMessageW(test.window().memo(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    // The caret ends after the fifth character, with nothing selected.
    CHECK_EQ(start, 5u);
    CHECK_EQ(end, 5u);
    const int side = test.pictureSide();
    CHECK_EQ(test.statusText(), statusPrefix(5) + digits(side));
    CHECK(test.picturePixels() == expectedPicture(u"hello", side));
    CHECK(test.boxes().empty());
    // The first change auto-scaled the window: a 512-pixel square, centred.
    const RECT window = test.windowRect();
    const RECT work = workArea();
    CHECK_EQ(window.right - window.left, 512);
    CHECK_EQ(window.bottom - window.top, 512);
    // Integer halving centres the window: a work area 1920 wide from 0 gives a left edge of 704.
    CHECK_EQ(window.left, work.left + (work.right - work.left - 512) / 2);
    CHECK_EQ(window.top, work.top + (work.bottom - work.top - 512) / 2);
}

WIN_TEST(StartWithATextTooLongToEncodeShowsOneErrorBox) {
    // At 2332 characters the text cannot be encoded: the memo keeps all of it, the status has no
    // side and the picture stays white.
    const std::u16string tooLong(2332, u'z');
    setClipboardText(tooLong);
    TestWindow test;
    CHECK_EQ(test.memoText(), tooLong);
    CHECK_EQ(test.statusText(), statusPrefix(2332));
    CHECK(allWhite(test.picturePixels()));
    // The box's fields are read only when exactly one box was recorded, so an empty list is never
    // indexed.
    if (CHECK_EQ(test.boxes().size(), 1u)) {
        const RecordedBox& box = test.boxes()[0];
        // The expected text follows the language the run was started with.
        CHECK_EQ(box.text, errorText(options().russian ? kLangRussian : 0x09));
        CHECK_EQ(box.text.substr(0, expectedTexts().errorFirstLine.size()),
                 expectedTexts().errorFirstLine);
        CHECK_EQ(box.caption, u"Vellumark");
        CHECK_EQ(box.flags, UINT(MB_ICONERROR));
        CHECK(box.owner == test.window().handle());
    }
}

WIN_TEST(AClipboardThatCannotBeOpenedShowsTheStandardBoxAndTheWindowComesUp) {
    setClipboardText(u"kept away");
    // Another thread's window holds the clipboard open while the window starts.
    HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Both events are manual-reset and start unsignalled.
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread holder([&] {
        const HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                           nullptr, nullptr);
        OpenClipboard(owner);
        SetEvent(opened);
        WaitForSingleObject(release, 10000);
        CloseClipboard();
        DestroyWindow(owner);
    });
    // The window is created only once the other thread holds the clipboard, so its opening at
    // start-up fails.
    WaitForSingleObject(opened, 10000);
    {
        TestWindow test;
        CHECK(test.window().isOpen());
        CHECK(IsWindowVisible(test.window().handle()));
        CHECK_EQ(test.memoText(), u"");
        CHECK_EQ(test.statusText(), expectedTexts().prompt);
        if (CHECK_EQ(test.boxes().size(), 1u)) {
            const RecordedBox& box = test.boxes()[0];
            const std::u16string start = u"Cannot open clipboard: ";
            CHECK_EQ(box.text.substr(0, start.size()), start);
            // Something must come after the fixed start and before the final full stop.
            CHECK(box.text.size() > start.size() + 1);
            CHECK_EQ(box.text.back(), u'.');
            CHECK_EQ(box.caption, u"Vellumark");
            CHECK_EQ(box.flags, UINT(MB_ICONERROR));
        }
        // Typing works as ever once the window is up.
        test.typeCharacter(L'x');
        CHECK_EQ(test.memoText(), u"x");
    }
    // The clipboard is released only after the test window is gone; the 10-second waits keep
    // either thread from hanging forever if a signal never comes.
    SetEvent(release);
    holder.join();
    CloseHandle(opened);
    CloseHandle(release);
}

}  // namespace
}  // namespace vellumark::wintest
