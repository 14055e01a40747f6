// Two screens of different device pixel ratios (1 and 2): a window that
// moves from one to the other lays its picture out again in the physical
// pixels of the screen it is on now, without any change of its size.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include "WindowDriver.hpp"
#include "vellumark/PictureLayout.hpp"

namespace vellumark::testing {
namespace {

// Each screen scaled by Qt as a desktop asks it to; read when the
// application starts, so set before the test's main runs.
const bool kScreenFactorsSet = qputenv("QT_SCREEN_SCALE_FACTORS", "one=1;two=2");

QScreen* screenWithRatio(qreal ratio) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio) return screen;
    return nullptr;
}

// Moves the shown window onto screen as a window system tells Qt when the
// user drags it to another monitor, and lets the change arrive.
void moveTo(QtFormWindow& window, QScreen* screen) {
    window.move(screen->geometry().topLeft() + QPoint(20, 20));
    QWindowSystemInterface::handleWindowScreenChanged(window.windowHandle(), screen);
    QElapsedTimer waited;
    waited.start();
    do {
        QCoreApplication::processEvents();
    } while (window.devicePixelRatioF() != screen->devicePixelRatio() && waited.elapsed() < 5000);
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
