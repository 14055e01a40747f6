// Huge and odd input through the real window: pastes of 1 MiB and 16 MiB, a
// clipboard that holds only a picture, and a clipboard that cannot be read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <vector>

#include "MemoEdit.hpp"
#include "PictureView.hpp"
#include "WindowDriver.hpp"
#include "vellumark/Texts.hpp"

namespace vellumark::testing {
namespace {

constexpr std::int32_t kEnglish = 0x09;

// size characters of printable ASCII in lines of 64, the line break included.
QString hugeText(qsizetype size) {
    QString text(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        text[i] = i % 64 == 63 ? QChar(u'\n') : QChar(char16_t(u'a' + i % 26));
    return text;
}

QString countPrefix(qsizetype count) { return "Symbols: " + QString::number(count) + ", image width: "; }

class HugePaste : public ::testing::TestWithParam<int> {};

TEST_P(HugePaste, ShowsOneErrorBoxPerChangeKeepsTheTextAndLeavesTheWindowWorking) {
    WindowDriver driver(std::nullopt);
    const QString text = hugeText(qsizetype(GetParam()) << 20);
    const qsizetype lineBreaks = text.count(u'\n');  // each counts 2, as CR LF
    QApplication::clipboard()->setText(text);

    driver.press(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(driver.boxes().size(), 1u) << "one change, one box";
    EXPECT_EQ(driver.boxes()[0].text, errorText(kEnglish));
    EXPECT_EQ(driver.boxes()[0].icon, MessageIcon::Error);
    EXPECT_TRUE(driver.memo() == text) << "the pasted text stays in the memo";
    EXPECT_EQ(driver.status(), countPrefix(text.size() + lineBreaks));
    EXPECT_TRUE(allWhite(driver.bitmap()));

    driver.type("x");
    ASSERT_EQ(driver.boxes().size(), 2u) << "the next change, the next box";
    EXPECT_EQ(driver.status(), countPrefix(text.size() + lineBreaks + 1));
    EXPECT_TRUE(driver.memo() == text + "x");

    // Still working: replacing everything with a short text encodes it.
    driver.press(Qt::Key_A, Qt::ControlModifier);
    driver.type("ok");
    EXPECT_EQ(driver.boxes().size(), 2u);
    EXPECT_EQ(driver.memo(), "ok");
    EXPECT_EQ(decode(driver.bitmap()), "ok");
    EXPECT_EQ(driver.status(), countPrefix(2) + QString::number(driver.bitmap().width));
}

INSTANTIATE_TEST_SUITE_P(MiB, HugePaste, ::testing::Values(1, 16),
                         [](const auto& info) { return std::to_string(info.param) + "MiB"; });

TEST(OddClipboard, APictureAloneGivesThePromptAndPastesNothing) {
    WindowDriver driver(std::nullopt);  // the clipboard holds an image only
    EXPECT_EQ(driver.memo(), "");
    EXPECT_EQ(driver.status(), "Type text");
    EXPECT_TRUE(allWhite(driver.bitmap()));

    driver.type("abc");
    driver.press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(driver.memo(), "abc");
    EXPECT_EQ(decode(driver.bitmap()), "abc");
    EXPECT_TRUE(driver.boxes().empty());
}

// The real window over a clipboard that refuses to be opened, as another
// program holding it open makes it on Windows; Qt's own clipboard never fails.
class WindowWithLockedClipboard : public QtFormWindow {
public:
    using QtFormWindow::QtFormWindow;
    std::u16string clipboardText() override {
        throw PlatformError("Cannot open clipboard: Access is denied");
    }
};

TEST(OddClipboard, OneThatCannotBeReadGivesTheStandardBoxAndAUsableWindow) {
    std::vector<RecordedBox> boxes;
    WindowWithLockedClipboard window(recordBoxesIn(boxes));
    window.runFormCreate();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"Cannot open clipboard: Access is denied.");
    EXPECT_EQ(boxes[0].caption, u"Vellumark");
    EXPECT_EQ(boxes[0].icon, MessageIcon::Error);
    expectEmptyThenUsable(window);
    EXPECT_EQ(boxes.size(), 1u);
}

}  // namespace
}  // namespace vellumark::testing
