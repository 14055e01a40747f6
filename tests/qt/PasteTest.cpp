// Pastes into the memo through the real keys and menu: the text of the
// clipboard, and clipboards whose data cannot give one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "MemoEdit.hpp"
#include "WindowDriver.hpp"

namespace vellumark::testing {
namespace {

// Data as another program offers it, in the order given.
QMimeData* offering(const std::vector<std::pair<QString, QByteArray>>& formats) {
    auto* data = new QMimeData;
    for (const auto& [type, bytes] : formats) data->setData(type, bytes);
    return data;
}

class MemoPaste : public ::testing::Test {
protected:
    MemoPaste() {
        QObject::connect(driver.window().memo1(), &MemoEdit::textEdited, [this] { ++changes; });
    }

    // Selects the whole memo and pastes data with Ctrl+V.
    void selectAllAndPaste(QMimeData* data) {
        QApplication::clipboard()->setMimeData(data);
        driver.press(Qt::Key_A, Qt::ControlModifier);
        changes = 0;
        driver.press(Qt::Key_V, Qt::ControlModifier);
    }

    WindowDriver driver{QString("kept text")};
    int changes = 0;
};

// The clipboard's data lists no formats while no program owns it (an owner
// handing the clipboard over, or gone during the read).
TEST_F(MemoPaste, DataWithoutFormatsChangesNothingAndLosesNothing) {
    selectAllAndPaste(new QMimeData);
    EXPECT_EQ(driver.memo(), "kept text");
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(driver.window().memo1()->textCursor().hasSelection()) << "the selection stays";
    EXPECT_FALSE(driver.window().memo1()->canPaste()) << "the menu offers no Paste";

    driver.press(Qt::Key_End);
    driver.type("!");
    EXPECT_EQ(driver.memo(), "kept text!") << "the memo goes on taking keys";
}

TEST_F(MemoPaste, DataWithoutTextChangesNothing) {
    selectAllAndPaste(offering({{"image/png", QByteArray("\x89PNG")}}));
    EXPECT_EQ(driver.memo(), "kept text");
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(driver.window().memo1()->canPaste());
}

TEST_F(MemoPaste, TextReplacesTheSelectionAsOneChangeAndOneUndo) {
    selectAllAndPaste(offering({{"text/plain", "first line\r\nsecond line\nthird"}}));
    EXPECT_EQ(driver.window().memo1()->text(), u"first line\r\nsecond line\r\nthird");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(driver.window().memo1()->textCursor().position(), driver.memo().size())
        << "the caret after the pasted text";

    driver.press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(driver.memo(), "kept text") << "one undo takes the whole paste back";
}

// A program that offers Markdown first: the memo holds the text, not what
// it would look like set as rich text.
TEST_F(MemoPaste, TextOfferedAsMarkdownFirstComesAsItIs) {
    selectAllAndPaste(offering({{"text/markdown", "**bold** and _em_"},
                                {"text/plain", "**bold** and _em_"}}));
    EXPECT_EQ(driver.memo(), "**bold** and _em_");
    EXPECT_EQ(changes, 1);
}

TEST_F(MemoPaste, TheMenusPastePastesTheSameText) {
    QApplication::clipboard()->setMimeData(offering({{"text/plain", "from the menu"}}));
    MemoEdit* memo = driver.window().memo1();
    ASSERT_TRUE(memo->canPaste());
    memo->selectAll();
    memo->paste();
    EXPECT_EQ(driver.memo(), "from the menu");
}

}  // namespace
}  // namespace vellumark::testing
