// A desktop that scales its fonts by their dpi (144 here) and not Qt's
// device pixels, as X11 desktops with Xft.dpi do when Qt's own scaling is
// off: the status bar grows with its font, so that its text is never cut.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>

#include "WindowDriver.hpp"

namespace vellumark::testing {
namespace {

TEST(LargeFont, TheStatusBarHoldsItsWholeText) {
    WindowDriver driver(QString("large font"));
    QtFormWindow& window = driver.window();
    ASSERT_EQ(window.screen()->logicalDotsPerInchY(), 144);
    ASSERT_EQ(window.devicePixelRatioF(), 1.0);
    const QLabel* label = window.statusBar1()->findChild<QLabel*>();
    const int textHeight = label->fontMetrics().height();
    EXPECT_GE(label->height(), textHeight) << "the text's bottom is cut";
    EXPECT_LE(label->geometry().bottom(), window.statusBar1()->height() - 1);
    EXPECT_EQ(window.statusBarHeight(), window.statusBar1()->height())
        << "the form counts the bar as it is";
    EXPECT_EQ(decode(driver.bitmap()), "large font");
}

}  // namespace
}  // namespace vellumark::testing
