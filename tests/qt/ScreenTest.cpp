// Auto-scale against a configured 1280 x 1024 screen (offscreen configfile).
#include <gtest/gtest.h>

#include <QScreen>
#include <string>

#include "WindowDriver.hpp"
#include "vellumark/PictureLayout.hpp"

namespace vellumark::testing {
namespace {

TEST(Screen, IsTheConfiguredOne) {
    QtFormWindow window;
    EXPECT_EQ(window.workArea(), (Bounds{0, 0, 1280, 1024}));
}

TEST(Screen, ASmallSymbolGetsA512SquareWithTheTallTextArea) {
    WindowDriver driver(QString("21 modules"));
    EXPECT_EQ(driver.outerBounds(), (Bounds{384, 256, 512, 512}));
    EXPECT_EQ(driver.window().panel2()->height(), 19 + 211);
    EXPECT_EQ(decode(driver.bitmap()), "21 modules");
}

TEST(Screen, ALargeSymbolFillsTheHeightWithTheShortTextArea) {
    // 2,300 letters need version 40 (177 modules): 8 x 177 = 1,416 > 1,024.
    const std::string text(2300, 'v');
    WindowDriver driver(QString::fromStdString(text));
    QtFormWindow& window = driver.window();
    ASSERT_TRUE(window.form().symbol());
    ASSERT_EQ(window.form().symbol()->getSize(), 177);
    EXPECT_EQ(driver.outerBounds(), (Bounds{128, 0, 1024, 1024}));
    EXPECT_EQ(window.panel2()->height(), 19 + 50);

    const Bounds place = pictureBounds(window.topPanelSize());
    const QImage reference = referencePicture(*window.form().symbol(), place.width);
    const PixelView bitmap = driver.bitmap();
    EXPECT_EQ(QImage(reinterpret_cast<const uchar*>(bitmap.pixels), bitmap.width, bitmap.height,
                     bitmap.stride * 4, QImage::Format_RGB32),
              reference);
}

// Bounds larger than the work area, set before the first showing: centred,
// the window would start above and left of the screen, its caption out of
// reach; it starts at the work area's corner instead.
TEST(Screen, AWindowLargerThanTheWorkAreaShowsItsCaptionInIt) {
    WindowDriver driver(std::nullopt, false);
    driver.window().setWindowBounds({0, 0, 1400, 1100});
    driver.show();
    const Bounds outer = driver.outerBounds();
    ASSERT_EQ(outer.width, 1400) << "the offscreen screen keeps the larger size";
    ASSERT_EQ(outer.height, 1100);
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);
}

}  // namespace
}  // namespace vellumark::testing
