// The real window on an X display whose CLIPBOARD belongs to a program that
// never answers (run under with_silent_owner.sh, on Qt's xcb platform). The
// start takes such an owner for a clipboard that cannot be opened.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <vector>

#include "MemoEdit.hpp"
#include "PictureView.hpp"
#include "QtClipboard.hpp"
#include "WindowDriver.hpp"
#include "quirks/X11ClipboardOwner.hpp"

namespace vellumark::testing {
namespace {

// Qt's own read waits 5 s for each request to such an owner (10.5 s to the
// first window, measured): the question and the start end before one such
// wait, 4 s above the question's deadline for a loaded machine.
constexpr qint64 kStartBoundMs = 5000;

TEST(SilentOwner, TheQuestionEndsSilentAtItsDeadline) {
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(askX11ClipboardOwner(kClipboardOwnerDeadline), ClipboardOwnerAnswer::Silent);
    EXPECT_GE(timer.elapsed(), kClipboardOwnerDeadline.count());
    EXPECT_LT(timer.elapsed(), kStartBoundMs);
}

TEST(SilentOwner, GivesTheStandardBoxAndAUsableWindowWithAnEmptyMemo) {
    std::vector<RecordedBox> boxes;
    QtFormWindow window(recordBoxesIn(boxes));
    QElapsedTimer timer;
    timer.start();
    window.runFormCreate();
    EXPECT_LT(timer.elapsed(), kStartBoundMs);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"Cannot open clipboard: its owner does not answer.");
    EXPECT_EQ(boxes[0].caption, u"Vellumark");
    EXPECT_EQ(boxes[0].icon, MessageIcon::Error);
    EXPECT_FALSE(boxes[0].ownerVisible) << "the box comes before the window";
    expectEmptyThenUsable(window);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST(SilentOwner, OurOwnClipboardIsReadWithoutAskingAnyone) {
    // Once the program owns the clipboard, the silent owner is out of the
    // way, and reading blocks on nobody.
    QApplication::clipboard()->setText(QStringLiteral("ours"));
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(clipboardUnicodeText(), u"ours");
    EXPECT_LT(timer.elapsed(), kClipboardOwnerDeadline.count());
}

}  // namespace
}  // namespace vellumark::testing
