// Two screens of different device pixel ratios (1 and 2): a window that
// moves from one to the other lays its picture out again in the physical
// pixels of the screen it is on now, without any change of its size.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "WindowDriver.hpp"
#include "vellumark/PictureLayout.hpp"

namespace vellumark::testing {
namespace {

QScreen* screenWithRatio(qreal ratio) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio) return screen;
    return nullptr;
}

// Moves the shown window to screen and lets the change arrive.
void moveTo(QtFormWindow& window, QScreen* screen) {
    window.windowHandle()->setScreen(screen);
    QCoreApplication::processEvents();
}

TEST(ScaleChange, ThePictureIsLaidOutAgainInTheNewScreensPhysicalPixels) {
    QScreen* one = screenWithRatio(1);
    QScreen* two = screenWithRatio(2);
    ASSERT_TRUE(one && two) << "the test's screens have the ratios 1 and 2";
    WindowDriver driver(QString("moved between screens"));
    QtFormWindow& window = driver.window();
    moveTo(window, one);
    const QSize logical = window.size();

    for (QScreen* screen : {two, one, two}) {
        moveTo(window, screen);
        const qreal ratio = screen->devicePixelRatio();
        ASSERT_EQ(window.devicePixelRatioF(), ratio);
        EXPECT_EQ(window.size(), logical) << "no resize came with the move";
        const Bounds expected = pictureBounds(window.topPanelSize());
        const PixelView bitmap = driver.bitmap();
        EXPECT_EQ(bitmap.width, expected.width) << "at ratio " << ratio;
        EXPECT_EQ(bitmap.height, expected.height) << "at ratio " << ratio;
        EXPECT_EQ(decode(bitmap), "moved between screens") << "at ratio " << ratio;
    }
}

}  // namespace
}  // namespace vellumark::testing
