// A screen of a fractional device pixel ratio (QT_SCALE_FACTOR 1.25, 1.5,
// 1.75; 2 beside them): in the window as it is drawn, at physical resolution,
// the picture is the form's bitmap pixel for pixel, pure black and white, of
// the side the status bar gives, wholly inside its panel and centred in it.
// Rounded to whole device-independent pixels, the picture's widget lost its
// last physical column and row, and a widget at a half-pixel place shifted it.
#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>
#include <optional>

#include "WindowDriver.hpp"

namespace vellumark::testing {
namespace {

constexpr char kText[] = "one screen pixel per picture pixel";

// The number at the end of the status text: the picture's width.
int statusWidth(const QString& status) {
    const qsizetype space = status.lastIndexOf(' ');
    bool ok = false;
    const int width = status.mid(space + 1).toInt(&ok);
    return ok ? width : -1;
}

// The smallest rectangle holding every dark pixel inside area, or nothing.
std::optional<QRect> darkBounds(const QImage& image, const QRect& area) {
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) found |= QRect(x, y, 1, 1);
    if (found.isNull()) return std::nullopt;
    return found;
}

// Exact physical coordinates of a device-independent rectangle.
struct PhysicalEdges {
    double left, top, right, bottom;
};

PhysicalEdges physicalEdges(const QRect& logical, qreal ratio) {
    return {logical.x() * ratio, logical.y() * ratio, (logical.x() + logical.width()) * ratio,
            (logical.y() + logical.height()) * ratio};
}

class FractionalScale : public ::testing::TestWithParam<std::optional<QSize>> {};

TEST_P(FractionalScale, ThePictureLandsOnWholeScreenPixels) {
    WindowDriver driver{QString(kText)};
    QtFormWindow& window = driver.window();
    const qreal ratio = window.devicePixelRatioF();
    ASSERT_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble())
        << "the window has the ratio the test was started with";
    if (const std::optional<QSize> size = GetParam()) {
        window.resize(*size);
        QApplication::processEvents();
        ASSERT_EQ(window.size(), *size);
    }
    const std::string at = "at ratio " + std::to_string(ratio) + ", client " +
                           std::to_string(window.width()) + " x " + std::to_string(window.height());
    SCOPED_TRACE(at);

    const int side = statusWidth(driver.status());
    ASSERT_GT(side, 0) << driver.status().toStdString();
    const PixelView bitmap = driver.bitmap();
    EXPECT_EQ(bitmap.width, side) << "the status bar gives the bitmap's side";
    EXPECT_EQ(bitmap.height, side);

    // The panel's size the form laid out in is no more than the screen has.
    const PhysicalEdges panel = physicalEdges(window.panel1()->geometry(), ratio);
    const Size handed = window.topPanelSize();
    EXPECT_LE(handed.width, panel.right - panel.left);
    EXPECT_LE(handed.height, panel.bottom - panel.top);
    EXPECT_GT(handed.width, panel.right - panel.left - 1);
    EXPECT_GT(handed.height, panel.bottom - panel.top - 1);

    QImage shown = driver.rendered();
    ASSERT_EQ(shown.devicePixelRatio(), ratio) << "grabbed at physical resolution";
    shown.setDevicePixelRatio(1);

    // The picture is found by its dark pixels, which lie in it as in the
    // reference painting (the last module can be a pixel narrower than the
    // others, so the dark box may end before the picture does). The panel's
    // own frame, a device-independent pixel wide, is left out.
    ASSERT_TRUE(window.form().symbol());
    const QImage reference = referencePicture(*window.form().symbol(), side);
    const std::optional<QRect> referenceDark = darkBounds(reference, reference.rect());
    ASSERT_TRUE(referenceDark);
    const int frame = static_cast<int>(std::ceil(2 * ratio));
    const QRect inside = QRect(QPoint(static_cast<int>(std::ceil(panel.left)) + frame,
                                      static_cast<int>(std::ceil(panel.top)) + frame),
                               QPoint(static_cast<int>(std::floor(panel.right)) - 1 - frame,
                                      static_cast<int>(std::floor(panel.bottom)) - 1 - frame));
    const std::optional<QRect> dark = darkBounds(shown, inside);
    ASSERT_TRUE(dark) << "no symbol inside the panel";
    EXPECT_EQ(dark->size(), referenceDark->size()) << "the symbol's size on screen";
    const QPoint corner = dark->topLeft() - referenceDark->topLeft();

    const QImage onScreen = shown.copy(QRect(corner, QSize(side, side)));
    EXPECT_EQ(onScreen, reference) << "one rectangle per module, pure black and white";
    const QImage painted(reinterpret_cast<const uchar*>(bitmap.pixels), bitmap.width,
                         bitmap.height, bitmap.stride * 4, QImage::Format_RGB32);
    EXPECT_EQ(onScreen, painted) << "the form's bitmap, pixel for pixel";
    EXPECT_EQ(decode(viewOf(onScreen)), kText);

    // Centred in the whole pixels the panel has on screen.
    const int leftMargin = corner.x() - static_cast<int>(std::ceil(panel.left));
    const int rightMargin = static_cast<int>(std::floor(panel.right)) - (corner.x() + side);
    const int topMargin = corner.y() - static_cast<int>(std::ceil(panel.top));
    const int bottomMargin = static_cast<int>(std::floor(panel.bottom)) - (corner.y() + side);
    EXPECT_LE(std::abs(leftMargin - rightMargin), 1) << leftMargin << " and " << rightMargin;
    EXPECT_LE(std::abs(topMargin - bottomMargin), 1) << topMargin << " and " << bottomMargin;
}

// The window as the form sized it at start, and client sizes whose panels
// end on every fraction of a physical pixel at these ratios.
INSTANTIATE_TEST_SUITE_P(ClientSizes, FractionalScale,
                         ::testing::Values(std::nullopt, QSize(541, 700), QSize(600, 601),
                                           QSize(777, 555), QSize(1001, 803), QSize(803, 851)),
                         [](const ::testing::TestParamInfo<std::optional<QSize>>& info) {
                             if (!info.param) return std::string("sized_by_the_form");
                             return "client_" + std::to_string(info.param->width()) + "x" +
                                    std::to_string(info.param->height());
                         });

}  // namespace
}  // namespace vellumark::testing
