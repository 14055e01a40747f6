// Start-up facts that the window system tells only after the window is
// shown: the clipboard's text (Wayland offers it with the first focus) and
// the window frame (a window manager reports it after framing the window).
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QPaintEvent>
#include <QShowEvent>
#include <QTest>
#include <QWindow>
#include <functional>
#include <vector>

#include "quirks/LateClipboardText.hpp"
#include "MemoEdit.hpp"
#include "quirks/StaleResizeGuard.hpp"
#include "quirks/StartupPlacement.hpp"
#include "WindowDriver.hpp"
#include "vellumark/PictureLayout.hpp"

namespace vellumark::testing {
namespace {

constexpr auto kRealWait = LateClipboardText::kWaitAfterFocus;

Bounds centredSquare(const QRect& area, int side) {
    return {area.left() + (area.width() - side) / 2, area.top() + (area.height() - side) / 2, side,
            side};
}

void putImageOnClipboard() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QApplication::clipboard()->setImage(image);
}

TEST(LateClipboardText, TextOfferedAfterTheFirstFocusHasTheEffectsOfTheStart) {
    WindowDriver driver(std::nullopt, /*show=*/true, kRealWait);
    QtFormWindow& window = driver.window();
    ASSERT_EQ(driver.status(), "Type text");
    ASSERT_TRUE(window.waitsForClipboardText());

    putImageOnClipboard();  // a change without text: still waiting
    EXPECT_EQ(driver.memo(), "");
    EXPECT_TRUE(window.waitsForClipboardText());

    QApplication::clipboard()->setText("late\nclipboard\u00e9");
    EXPECT_EQ(driver.memo(), "late\nclipboard\u00e9");
    EXPECT_EQ(window.memoText(), u"late\r\nclipboard\u00e9");
    EXPECT_EQ(window.memo1()->textCursor().position(), 15) << "caret at the end";
    EXPECT_EQ(driver.outerBounds(), centredSquare(window.screen()->availableGeometry(), 512))
        << "the first change auto-scales";
    const int side = pictureBounds(window.topPanelSize()).width;
    EXPECT_EQ(driver.status(), "Symbols: 16, image width: " + QString::number(side));
    EXPECT_EQ(decode(driver.bitmap()), "late\r\nclipboard\xc3\xa9");
    EXPECT_TRUE(driver.boxes().empty());

    EXPECT_FALSE(window.waitsForClipboardText()) << "taken once";
    QApplication::clipboard()->setText("a later copy");
    EXPECT_EQ(driver.memo(), "late\nclipboard\u00e9");
}

TEST(LateClipboardText, TextOfferedBeforeTheWindowShowsIsTaken) {
    WindowDriver driver(std::nullopt, /*show=*/false, kRealWait);
    QApplication::clipboard()->setText("early");
    EXPECT_EQ(driver.memo(), "early");
    driver.show();
    EXPECT_EQ(decode(driver.bitmap()), "early");
}

TEST(LateClipboardText, AnyEditOfTheUserWins) {
    const std::vector<std::pair<const char*, std::function<void(WindowDriver&)>>> edits{
        {"typed", [](WindowDriver& d) { d.type("mine"); }},
        {"typed and deleted", [](WindowDriver& d) {
             d.type("x");
             d.press(Qt::Key_Backspace);
         }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        WindowDriver driver(std::nullopt, /*show=*/true, kRealWait);
        edit(driver);
        const QString typed = driver.memo();
        EXPECT_FALSE(driver.window().waitsForClipboardText());
        QApplication::clipboard()->setText("late");
        EXPECT_EQ(driver.memo(), typed);
    }
}

TEST(LateClipboardText, NothingIsTakenOnceTheWaitAfterTheFirstFocusIsOver) {
    WindowDriver driver(std::nullopt, /*show=*/false, std::chrono::milliseconds(50));
    QTest::qWait(100);
    EXPECT_TRUE(driver.window().waitsForClipboardText()) << "the wait starts with the first focus";
    driver.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !driver.window().waitsForClipboardText(); }, 5000));
    QApplication::clipboard()->setText("too late");
    EXPECT_EQ(driver.memo(), "");
    EXPECT_EQ(driver.status(), "Type text");
}

TEST(LateClipboardText, AWindowThatNeverGetsTheFocusWaitsFromItsFirstPainting) {
    // As under a compositor that maps the window without giving it the
    // focus: shown, never activated. A copy made in another program after the
    // wait stays out of the memo.
    // On a busy machine the first painting can come long after the showing,
    // and the compositor maps the window and gives it the focus only then.
    QWidget window;
    int taken = 0;
    LateClipboardText late(&window, [&] { return ++taken > 0; }, std::chrono::milliseconds(50));
    late.arm();
    QShowEvent shown;
    QApplication::sendEvent(&window, &shown);
    ASSERT_FALSE(window.isActiveWindow());
    QTest::qWait(150);
    EXPECT_TRUE(late.armed()) << "shown but not painted yet: the wait has not begun";
    QPaintEvent painted(QRect(0, 0, 10, 10));
    QApplication::sendEvent(&window, &painted);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !late.armed(); }, 5000));
    QApplication::clipboard()->setText("copied elsewhere");
    EXPECT_EQ(taken, 0);
}

TEST(LateClipboardText, AChangeWhileTheTakeRunsIsNotTaken) {
    // A text the form cannot encode opens a modal box while it is taken; its
    // focus makes some compositors send the selection again, inside the box.
    QWidget window;
    int taken = 0;
    LateClipboardText late(
        &window,
        [&] {
            if (++taken < 5) QApplication::clipboard()->setText("sent again");
            return true;
        },
        kRealWait);
    late.arm();
    QApplication::clipboard()->setText("too long");
    EXPECT_EQ(taken, 1);
    EXPECT_FALSE(late.armed());
}

TEST(LateClipboardText, ATakeWithoutTextWaitsOnUnlessTheUserEditedMeanwhile) {
    QWidget window;
    int taken = 0;
    LateClipboardText late(
        &window,
        [&] {
            if (++taken == 1) late.cancel();  // the user types meanwhile
            return false;
        },
        kRealWait);
    late.arm();
    putImageOnClipboard();
    EXPECT_FALSE(late.armed()) << "an edit during the take ends the watch";
    QApplication::clipboard()->setText("later");
    EXPECT_EQ(taken, 1);

    LateClipboardText still(&window, [&] { return ++taken > 2; }, kRealWait);
    still.arm();
    putImageOnClipboard();
    EXPECT_TRUE(still.armed()) << "no text yet: still waiting";
    QApplication::clipboard()->setText("now");
    EXPECT_FALSE(still.armed());
    EXPECT_EQ(taken, 3);
}

// The real window over a clipboard that is read at start but cannot be read
// when its text comes late (its owner went silent meanwhile, say).
class WindowWithClipboardLockedAfterStart : public QtFormWindow {
public:
    explicit WindowWithClipboardLockedAfterStart(MessageBoxFunction showMessageBox)
        : QtFormWindow(std::move(showMessageBox), kRealWait) {}
    std::u16string clipboardText() override {
        if (reads++ == 0) return {};
        throw PlatformError("Cannot open clipboard: Access is denied");
    }
    int reads = 0;
};

TEST(LateClipboardText, AClipboardThatCannotBeReadLateIsReportedOnceAndNotReadAgain) {
    std::vector<RecordedBox> boxes;
    const QtFormWindow::MessageBoxFunction record = recordBoxesIn(boxes);
    WindowWithClipboardLockedAfterStart window(
        [&](QWidget* owner, const MessageBoxContent& box) {
            record(owner, box);
            // The box's focus makes some compositors offer the selection again.
            QApplication::clipboard()->setText("offered again");
        });
    window.runFormCreate();
    window.show();
    ASSERT_TRUE(window.waitsForClipboardText());

    QApplication::clipboard()->setText("late");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"Cannot open clipboard: Access is denied.");
    EXPECT_FALSE(window.waitsForClipboardText());
    QApplication::clipboard()->setText("later still");
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(window.reads, 2) << "the start's read and the one late read";
    expectEmptyThenUsable(window);
}

TEST(LateClipboardText, AStartWithTextWaitsForNothing) {
    WindowDriver driver(QString("at start"), /*show=*/true, kRealWait);
    EXPECT_FALSE(driver.window().waitsForClipboardText());
    QApplication::clipboard()->setText("later");
    EXPECT_EQ(driver.memo(), "at start");
}

TEST(StaleResizeGuard, SetsTheSizeAgainOnlyWhenTheOldSizeComesBack) {
    // A resize through the window system, as Qt delivers a configure.
    const auto configure = [](QWidget& window, QSize size) {
        window.windowHandle()->resize(size);
        QApplication::processEvents();
    };
    struct Case {
        const char* name;
        QSize answer;  // the window system's next size after the program's
        int setAgain;
    };
    const Case cases[] = {
        {"the old size comes back", {300, 200}, 1},
        {"a size of the window system's own", {640, 480}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(300, 200);
        window.show();
        QApplication::processEvents();
        int setAgain = 0;
        StaleResizeGuard guard(&window, [&] {
            ++setAgain;
            window.resize(512, 512);
        });
        window.resize(512, 512);
        guard.resizedFrom({300, 200});
        QApplication::processEvents();
        EXPECT_TRUE(guard.watching()) << "the echo of the size set is no answer";
        configure(window, c.answer);
        QApplication::processEvents();
        EXPECT_EQ(setAgain, c.setAgain);
        EXPECT_FALSE(guard.watching());
        configure(window, {300, 200});
        EXPECT_EQ(setAgain, c.setAgain) << "once only";
        EXPECT_EQ(window.size(), QSize(300, 200));
    }
}

// StartupPlacement over a shown window whose frame the test tells.
class Placement : public ::testing::Test {
protected:
    Placement() {
        window.setGeometry(100, 100, 300, 200);
        window.show();
        QApplication::processEvents();
    }

    void moveBy(int dx) {
        window.move(window.pos() + QPoint(dx, 0));
        QApplication::processEvents();
    }

    QWidget window;
    QMargins frame;
    std::vector<QMargins> placedWith;  // the frame of each placement
    StartupPlacement placement{&window, [this] {
                                   placedWith.push_back(frame);
                                   window.setGeometry(200 + frame.left(), 100 + frame.top(), 300, 200);
                               },
                               [this] { return frame; }};
};

TEST_F(Placement, PlacesAgainWhenTheFrameBecomesKnownAndKeepsItsOwnPlace) {
    placement.start();
    QApplication::processEvents();
    EXPECT_EQ(placedWith, (std::vector<QMargins>{{}}));
    EXPECT_TRUE(placement.watching()) << "its own placement is no move of the user";

    frame = {1, 24, 1, 1};  // the window manager reports its frame
    moveBy(5);
    EXPECT_EQ(placedWith, (std::vector<QMargins>{{}, {1, 24, 1, 1}}));
    EXPECT_EQ(window.geometry(), QRect(201, 124, 300, 200));
    EXPECT_TRUE(placement.watching());
}

TEST_F(Placement, AFrameReportedWithNoEventOfTheWindowIsFoundByThePoll) {
    placement.start();
    QApplication::processEvents();
    frame = {1, 24, 1, 1};
    EXPECT_TRUE(QTest::qWaitFor([&] { return placedWith.size() == 2; }, 5000));
    EXPECT_EQ(window.geometry(), QRect(201, 124, 300, 200));
}

TEST_F(Placement, AMoveOfTheFramedWindowIsTheUsersAndEndsTheWatch) {
    frame = {1, 24, 1, 1};  // known at the show already
    placement.start();
    QApplication::processEvents();
    moveBy(40);
    EXPECT_FALSE(placement.watching());
    frame = {2, 30, 2, 2};
    moveBy(1);
    EXPECT_EQ(placedWith.size(), 1u) << "the user's place stands";
    EXPECT_EQ(window.geometry().x(), 242);
}

TEST_F(Placement, AMoveBeforeAnyFrameIsTheWindowManagersAndKeepsTheWatch) {
    placement.start();
    QApplication::processEvents();
    moveBy(40);  // framing moves the window for a moment
    EXPECT_TRUE(placement.watching());
    frame = {1, 24, 1, 1};
    moveBy(1);
    EXPECT_EQ(placedWith, (std::vector<QMargins>{{}, {1, 24, 1, 1}}));
    EXPECT_EQ(window.geometry(), QRect(201, 124, 300, 200));
}

}  // namespace
}  // namespace vellumark::testing
