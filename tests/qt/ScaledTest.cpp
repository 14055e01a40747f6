// A screen with device pixel ratio 2 (QT_SCALE_FACTOR=2): the form's numbers
// stay physical pixels, and one picture pixel is one screen pixel.
#include <gtest/gtest.h>

#include <QFrame>
#include <QScreen>

#include "PictureView.hpp"
#include "WindowDriver.hpp"
#include "vellumark/PictureLayout.hpp"

namespace vellumark::testing {
namespace {

TEST(Scaled, SizesAreHandedOverInPhysicalPixels) {
    WindowDriver driver(std::nullopt);
    QtFormWindow& window = driver.window();
    ASSERT_EQ(window.devicePixelRatioF(), 2.0);
    EXPECT_EQ(window.workArea(), (Bounds{0, 0, 2560, 1600}));
    EXPECT_EQ(window.statusBarHeight(), 38);
    EXPECT_EQ(window.topPanelSize(),
              (Size{2 * window.panel1()->width(), 2 * window.panel1()->height()}));
}

TEST(Scaled, AutoScaleSetsPhysicalBoundsWithinTheScaledMinimum) {
    WindowDriver driver(QString("scaled"));
    // 512 physical pixels are 256 device-independent ones, below the
    // minimum of 512 x 300 that Qt scales with the screen.
    EXPECT_EQ(driver.window().frameGeometry().size(), QSize(512, 300));
    EXPECT_EQ(driver.window().panel2()->height(), qRound((38 + 211) / 2.0));
}

TEST(Scaled, OnePicturePixelIsOneScreenPixel) {
    WindowDriver driver(QString("sharp"));
    QtFormWindow& window = driver.window();
    const PixelView bitmap = driver.bitmap();
    EXPECT_EQ(bitmap.width, pictureBounds(window.topPanelSize()).width);
    ASSERT_EQ(decode(bitmap), "sharp");

    const QImage shown = driver.rendered();
    ASSERT_EQ(shown.devicePixelRatio(), 2.0);
    // Where the form placed it, in the panel at the window's corner: at an
    // odd physical place the bitmap lies inside its widget, not at its corner.
    const Bounds place = pictureBounds(window.topPanelSize());
    ASSERT_EQ(window.panel1()->mapTo(&window, QPoint(0, 0)), QPoint(0, 0));
    const QPoint origin(place.left, place.top);
    const QImage painted(reinterpret_cast<const uchar*>(bitmap.pixels), bitmap.width,
                         bitmap.height, bitmap.stride * 4, QImage::Format_RGB32);
    QImage region = shown.copy(origin.x(), origin.y(), bitmap.width, bitmap.height);
    region.setDevicePixelRatio(1);
    EXPECT_EQ(region, painted) << "scaled or blurred";
}

}  // namespace
}  // namespace vellumark::testing
