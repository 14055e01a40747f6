// The window under a dark and a high-contrast palette, as the desktop's theme
// would set them: the symbol stays black on white in its white panel, and
// decodes from the window's own rendering; the memo, the status bar and the
// focus frame take the palette's colours.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStatusBar>
#include <QTest>

#include "MemoEdit.hpp"
#include "FocusFrame.hpp"
#include "PictureView.hpp"
#include "WindowDriver.hpp"

namespace vellumark::testing {
namespace {

struct Theme {
    const char* name;
    QColor window, windowText, base, text, highlight;
};

const Theme kThemes[] = {
    {"dark", QColor(0x35, 0x35, 0x35), QColor(0xF0, 0xF0, 0xF0), QColor(0x23, 0x23, 0x23),
     QColor(0xE0, 0xE0, 0xE0), QColor(0x2A, 0x82, 0xDA)},
    {"high_contrast", QColor(Qt::black), QColor(Qt::white), QColor(Qt::black),
     QColor(0xFF, 0xFF, 0x00), QColor(0x1A, 0xEB, 0xFF)},
};

QPalette paletteOf(const Theme& theme) {
    QPalette palette(theme.window);  // derives the shades, then the named roles
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, theme.window);
        palette.setColor(group, QPalette::WindowText, theme.windowText);
        palette.setColor(group, QPalette::Base, theme.base);
        palette.setColor(group, QPalette::Text, theme.text);
        palette.setColor(group, QPalette::Highlight, theme.highlight);
    }
    return palette;
}

// Whether some pixel of area in image has exactly colour.
bool hasColour(const QImage& image, const QRect& area, const QColor& colour) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour) return true;
    return false;
}

class Themes : public ::testing::TestWithParam<Theme> {
protected:
    Themes() { QApplication::setPalette(paletteOf(GetParam())); }
    ~Themes() override { QApplication::setPalette(QPalette()); }
};

TEST_P(Themes, TheSymbolStaysBlackOnWhiteAndTheRestFollowsThePalette) {
    const Theme& theme = GetParam();
    WindowDriver driver(QString("Theme: ") + theme.name);
    QtFormWindow& window = driver.window();
    QApplication::processEvents();
    const QImage shot = driver.rendered();

    // The symbol decodes from the rendering, in its white panel.
    const QRect panel = window.panel1()->geometry();
    const QRect place = window.imageQR()->geometry().translated(panel.topLeft());
    EXPECT_EQ(decode(viewOf(shot.copy(panel))), QString("Theme: %1").arg(theme.name).toStdString());
    for (const QPoint margin : {QPoint(place.left() - 2, place.center().y()),
                                QPoint(place.right() + 2, place.center().y()),
                                QPoint(place.center().x(), place.top() - 2),
                                QPoint(place.center().x(), place.bottom() + 2)})
        EXPECT_EQ(shot.pixelColor(margin), QColor(Qt::white)) << "margin " << margin.x() << "," << margin.y();
    EXPECT_EQ(shot.pixelColor(place.topLeft()), QColor(Qt::black)) << "a finder pattern's corner";

    // The memo: its background is the palette's base, its text the palette's.
    const QRect memo = window.memo1()->viewport()->geometry().translated(
        window.memo1()->mapTo(&window, QPoint(0, 0)));
    EXPECT_EQ(shot.pixelColor(memo.bottomRight() - QPoint(4, 4)), theme.base);
    EXPECT_TRUE(hasColour(shot, QRect(memo.topLeft(), QSize(memo.width(), 30)), theme.text))
        << "the text is drawn in the palette's text colour";

    // The status bar: the desktop's window colour, its text in window text.
    const QRect status = window.statusBar1()->geometry().translated(window.panel2()->pos());
    EXPECT_EQ(shot.pixelColor(status.right() - 4, status.center().y()), theme.window);
    EXPECT_TRUE(hasColour(shot, status, theme.windowText));

    // The focus frame in the palette's highlight.
    QTest::keyClick(window.memo1(), Qt::Key_Tab);
    ASSERT_TRUE(window.imageQR()->hasFocus());
    QApplication::processEvents();
    const QImage focused = driver.rendered();
    EXPECT_EQ(focused.pixelColor(place.left() - kFocusGap - 1, place.center().y()),
              theme.highlight);
    EXPECT_EQ(decode(viewOf(focused.copy(panel))),
              QString("Theme: %1").arg(theme.name).toStdString())
        << "the frame leaves the symbol readable";
}

INSTANTIATE_TEST_SUITE_P(Palettes, Themes, ::testing::ValuesIn(kThemes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vellumark::testing
