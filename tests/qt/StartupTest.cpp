// Start-up: the clipboard's text taken into the memo before the window is
// first shown, and where the window comes up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>

#include "MemoEdit.hpp"
#include "WindowDriver.hpp"
#include "vellumark/PictureLayout.hpp"
#include "vellumark/Texts.hpp"

namespace vellumark::testing {
namespace {

// Returns the square of the given side centred in area, with the halves rounded down by integer
// division. For an area at the origin of 800 x 800 and a side of 512, (800 - 512) / 2 = 144 on
// each axis, so the result is {144, 144, 512, 512}.
Bounds centredIn(const QRect& area, int side) {
    return {area.left() + (area.width() - side) / 2, area.top() + (area.height() - side) / 2, side,
            side};
}

// The clipboard text is in the memo before the window is shown. The caret sits at 16, the text's
// length in UTF-16 units. The first encoding auto-scales the window to a 512 square centred in the
// work area, with a bottom panel of the 19-high status bar plus 211. The width in the status is
// read from pictureBounds rather than written as a number.
TEST(Startup, ClipboardTextIsEncodedAndTheWindowAutoScaledAndCentred) {
    WindowDriver driver(QString("Hello, clipboard"));
    QtFormWindow& window = driver.window();
    EXPECT_EQ(driver.memo(), "Hello, clipboard");
    EXPECT_EQ(window.memo1()->textCursor().position(), 16) << "caret at the end";
    EXPECT_EQ(driver.outerBounds(), centredIn(window.screen()->availableGeometry(), 512));
    EXPECT_EQ(window.panel2()->height(), 19 + 211);
    const int side = pictureBounds(window.topPanelSize()).width;
    EXPECT_EQ(driver.status(), "Symbols: 16, image width: " + QString::number(side));
    EXPECT_EQ(decode(driver.bitmap()), "Hello, clipboard");
    EXPECT_TRUE(driver.boxes().empty());
}

// The length 19 is given explicitly so that the NUL and "hidden" stay in the QString: 5 + 1 + 6 +
// 1 + 6. Only "first\nsecond" reaches the memo, with its \n turned into \r\n, and the symbol holds
// the same CRLF text.
TEST(Startup, ClipboardTextEndsAtItsFirstNulAndGetsCrLfLineBreaks) {
    WindowDriver driver(QString::fromUtf16(u"first\nsecond\0hidden", 19));
    EXPECT_EQ(driver.window().memoText(), u"first\r\nsecond");
    EXPECT_EQ(decode(driver.bitmap()), "first\r\nsecond");
}

// With nullopt the driver puts an image on the clipboard, so the clipboard has content but no
// text. The window keeps its 512 x 473 design size and its frame is centred with integer halves.
TEST(Startup, NoTextOnTheClipboardGivesThePromptAndNoAutoScale) {
    WindowDriver driver(std::nullopt);  // a picture, no text
    QtFormWindow& window = driver.window();
    EXPECT_EQ(driver.memo(), "");
    EXPECT_EQ(driver.status(), "Type text");
    EXPECT_EQ(window.size(), QSize(512, 473)) << "the design size, not auto-scaled";
    EXPECT_TRUE(allWhite(driver.bitmap()));
    const QRect area = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    EXPECT_EQ(frame.topLeft(), QPoint(area.left() + (area.width() - frame.width()) / 2,
                                      area.top() + (area.height() - frame.height()) / 2));
}

// An empty text counts as no text: the prompt stays and no box is recorded.
TEST(Startup, EmptyClipboardTextIsNoChange) {
    WindowDriver driver(QString(""));
    EXPECT_EQ(driver.status(), "Type text");
    EXPECT_TRUE(driver.boxes().empty());
}

// The driver is built unshown, so the error box can be checked against a hidden owner, which the
// recorded ownerVisible flag captures.
TEST(Startup, TooLongTextShowsTheErrorBeforeTheWindowThenKeepsTheText) {
    const QString text(2332, QChar('z'));
    WindowDriver driver(text, /*show=*/false);
    ASSERT_EQ(driver.boxes().size(), 1u);
    EXPECT_EQ(driver.boxes()[0].text, errorText(0x09));
    EXPECT_EQ(driver.boxes()[0].caption, u"Vellumark");
    EXPECT_EQ(driver.boxes()[0].icon, MessageIcon::Error);
    EXPECT_FALSE(driver.boxes()[0].ownerVisible) << "the box comes before the window";

    // Once shown, the memo still holds the whole text. The status gives the count with an empty
    // width, and the white bitmap is sized for the panel.
    driver.show();
    EXPECT_EQ(driver.memo(), text);
    EXPECT_EQ(driver.status(), "Symbols: 2332, image width: ") << "no width after a failure";
    EXPECT_EQ(driver.bitmap().width, pictureBounds(driver.window().topPanelSize()).width);
    EXPECT_TRUE(allWhite(driver.bitmap()));
    EXPECT_EQ(driver.window().size(), QSize(512, 473)) << "a failed first change does not scale";

    // The next change that encodes performs the first auto-scale.
    driver.window().setMemoText(u"short");
    // setMemoText raises no change, so the caret is moved to the end and a typed "!" is what runs
    // the handler and the first auto-scale, appending after "short".
    driver.window().moveMemoCaretToEnd();
    driver.type("!");
    EXPECT_EQ(driver.outerBounds(), centredIn(driver.window().screen()->availableGeometry(), 512));
    EXPECT_EQ(decode(driver.bitmap()), "short!");
}

}  // namespace
}  // namespace vellumark::testing
