#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FocusFrame.hpp"

namespace vellumark {
namespace {

// The strips painted into a small panel, one character a pixel.
std::vector<std::string> paint(const std::array<Bounds, 4>& strips, Size panel) {
    std::vector<std::string> rows(panel.height, std::string(panel.width, '.'));
    for (const Bounds& strip : strips)
        for (int y = strip.top; y < strip.top + strip.height; ++y)
            for (int x = strip.left; x < strip.left + strip.width; ++x) rows.at(y).at(x) = '#';
    return rows;
}

TEST(FocusFrame, TwoPixelsWideTwoPixelsAwayFromThePicture) {
    const Bounds picture{5, 5, 3, 2};  // its pixels are the o's below
    EXPECT_EQ(focusFrameBounds(picture), (Bounds{1, 1, 11, 10}));
    const std::vector<std::string> expected = {
        "..............",
        ".###########..",
        ".###########..",
        ".##.......##..",
        ".##.......##..",
        ".##..ooo..##..",
        ".##..ooo..##..",
        ".##.......##..",
        ".##.......##..",
        ".###########..",
        ".###########..",
        "..............",
    };
    std::vector<std::string> painted = paint(focusFrameStrips(picture), {14, 12});
    for (int y = picture.top; y < picture.top + picture.height; ++y)
        for (int x = picture.left; x < picture.left + picture.width; ++x) {
            EXPECT_EQ(painted[y][x], '.') << "the frame covers the picture at " << x << "," << y;
            painted[y][x] = 'o';
        }
    EXPECT_EQ(painted, expected);
}

// The picture at the form's design place: the frame is what a change of the
// focus repaints, and the strips stay inside it.
TEST(FocusFrame, TheStripsFillTheFrameBoundsEdges) {
    const Bounds picture{136, 16, 200, 200};
    const Bounds frame = focusFrameBounds(picture);
    EXPECT_EQ(frame, (Bounds{132, 12, 208, 208}));
    const std::array<Bounds, 4> strips = focusFrameStrips(picture);
    EXPECT_EQ(strips[0], (Bounds{132, 12, 208, 2}));
    EXPECT_EQ(strips[1], (Bounds{132, 218, 208, 2}));
    EXPECT_EQ(strips[2], (Bounds{132, 12, 2, 208}));
    EXPECT_EQ(strips[3], (Bounds{338, 12, 2, 208}));
}

}  // namespace
}  // namespace vellumark
