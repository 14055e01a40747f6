// The window hidden until the start-up text has come gets back all it had:
// its controls, the focus, its frame, and its flags, and the size it had
// while hidden is handed out once.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "quirks/HiddenUntilStartText.hpp"

namespace vellumark::testing {
namespace {

TEST(HiddenUntilStartText, RevealGivesBackControlsFocusAndFrame) {
    QWidget window;
    window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const Qt::WindowFlags flags = window.windowFlags();
    auto* memo = new QLineEdit(&window);
    auto* shown = new QPushButton(&window);
    auto* alreadyHidden = new QPushButton(&window);
    alreadyHidden->hide();
    memo->setFocus();
    window.resize(300, 200);

    HiddenUntilStartText hidden(&window);
    hidden.arm();
    ASSERT_TRUE(hidden.hiding());
    EXPECT_TRUE(memo->isHidden() && shown->isHidden());
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint)) << "no title bar while hidden";
    EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));
    window.show();
    EXPECT_FALSE(memo->isVisible()) << "the shown window draws none of its controls";

    hidden.reveal();
    EXPECT_FALSE(hidden.hiding());
    EXPECT_TRUE(memo->isVisible() && shown->isVisible());
    EXPECT_TRUE(alreadyHidden->isHidden()) << "a control hidden before stays hidden";
    EXPECT_EQ(window.windowFlags(), flags);
    EXPECT_EQ(window.focusWidget(), memo);
    EXPECT_EQ(hidden.takeSizeWhileHidden(), QSize(300, 200));
    EXPECT_EQ(hidden.takeSizeWhileHidden(), std::nullopt) << "handed out once";

    // A second reveal, or an arm once shown, changes nothing.
    hidden.reveal();
    hidden.arm();
    EXPECT_FALSE(hidden.hiding());
    EXPECT_TRUE(memo->isVisible());
    EXPECT_EQ(hidden.takeSizeWhileHidden(), std::nullopt);
}

}  // namespace
}  // namespace vellumark::testing
