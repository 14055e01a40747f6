// Fonts larger than the design's: a desktop that scales its fonts by their
// dpi (144 here) and not Qt's device pixels, as X11 desktops with Xft.dpi do
// when Qt's own scaling is off, and a desktop font taller than the design's
// proportions. The status bar grows with its font, so that its text is never
// cut, and the form counts the bar as it is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>

#include "WindowDriver.hpp"

namespace vellumark::testing {
namespace {

void expectTheStatusBarHoldsItsText(WindowDriver& driver) {
    QtFormWindow& window = driver.window();
    const QLabel* label = window.statusBar1()->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->height(), label->fontMetrics().height()) << "the text's bottom is cut";
    EXPECT_GE(label->geometry().top(), 0);
    EXPECT_LE(label->geometry().bottom(), window.statusBar1()->height() - 1);
    EXPECT_EQ(window.statusBarHeight(), window.statusBar1()->height())
        << "the form counts the bar as it is";
}

TEST(LargeFont, TheStatusBarHoldsItsWholeTextAtTheDesktopsFontDpi) {
    WindowDriver driver(QString("large font"));
    ASSERT_EQ(driver.window().screen()->logicalDotsPerInchY(), 144);
    ASSERT_EQ(driver.window().devicePixelRatioF(), 1.0);
    expectTheStatusBarHoldsItsText(driver);
    EXPECT_EQ(decode(driver.bitmap()), "large font");
}

TEST(LargeFont, TheStatusBarHoldsAFontTallerThanTheDesigns) {
    const QFont desktopFont = QApplication::font();
    QFont tall = desktopFont;
    // Three times the design's bar: no scaling of the design alone holds it.
    tall.setPixelSize(57);
    QApplication::setFont(tall);
    {
        WindowDriver driver(QString("tall font"));
        expectTheStatusBarHoldsItsText(driver);
        // The text area's share follows the taller bar (its height plus 211).
        EXPECT_EQ(driver.window().panel2()->height(), driver.window().statusBar1()->height() + 211);
        EXPECT_EQ(decode(driver.bitmap()), "tall font");
    }
    QApplication::setFont(desktopFont);
}

}  // namespace
}  // namespace vellumark::testing
