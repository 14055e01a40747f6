/*
 * Checks pictureBounds and ModuleEdges. pictureBounds takes 95 percent of a panel's smaller side
 * as a square and centres it. ModuleEdges splits a side into per-module pixel boundaries that
 * never fall and end at the side or one pixel short of it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "vellumark/PictureLayout.hpp"

namespace vellumark {
namespace {

struct LayoutCase {
    Size panel;
    Bounds expected;
};

TEST(PictureLayout, SquareOf95PercentCentredOddPixelRightAndBelow) {
    // Take 496 × 243: 243 × 95 / 100 = 230.85, which truncates to 230. The margins are then (496 −
    // 230) / 2 = 133 and (243 − 230) / 2 = 6, leaving the seventh pixel below.
    const LayoutCase cases[] = {
        {{496, 243}, {133, 6, 230, 230}},
        {{243, 496}, {6, 133, 230, 230}},
        {{512, 512}, {13, 13, 486, 486}},
        {{1040, 1040 - 69}, {59, 24, 922, 922}},
        {{100, 21}, {40, 1, 19, 19}},    // 19.95 truncates to 19
        {{2, 2}, {0, 0, 1, 1}},
        {{1, 500}, {0, 250, 0, 0}},      // under 2 pixels: nothing to paint
        {{500, 0}, {250, 0, 0, 0}},
        {{0, 0}, {0, 0, 0, 0}},
    };
    for (const LayoutCase& c : cases) {
        EXPECT_EQ(pictureBounds(c.panel), c.expected)
            << c.panel.width << "x" << c.panel.height;
    }
}

TEST(ModuleEdges, TwentyOneModulesIn230Pixels) {
    // Each module gets 230 / 21 ≈ 10.95 pixels. The edges are that value times the index,
    // truncated: 10.95 gives 10 and 21.9 gives 21.
    const ModuleEdges edges(230, 21);
    EXPECT_EQ(edges[0], 0);
    EXPECT_EQ(edges[1], 10);   // column 0 is pixels 0..9
    EXPECT_EQ(edges[2], 21);   // column 1 is pixels 10..20
    EXPECT_EQ(edges[21], 230); // the last column ends with pixel 229
}

TEST(ModuleEdges, DoubleScaleLeavesTheLastPixelOf25ModulesIn230) {
    // 230 / 25 = 9.2 is held as slightly less, so 9.2 x 25 truncates to 229.
    const ModuleEdges edges(230, 25);
    EXPECT_EQ(edges[25], 229);
    EXPECT_EQ(edges[24], 220);
}

TEST(ModuleEdges, EdgesNeverFallAndNeverPassTheSide) {
    for (int side : {0, 1, 100, 176, 177, 230, 1040}) {
        for (int modules : {21, 25, 57, 177}) {
            const ModuleEdges edges(side, modules);
            for (int i = 0; i < modules; ++i) ASSERT_LE(edges[i], edges[i + 1]);
            EXPECT_LE(edges[modules], side);
            // Truncating the product can lose at most the last pixel, so the final edge lies
            // between side − 1 and side.
            EXPECT_GE(edges[modules], side - 1);
        }
    }
}

TEST(ModuleEdges, RefusesNoModules) {
    EXPECT_THROW(ModuleEdges(230, 0), std::invalid_argument);
    EXPECT_THROW(ModuleEdges(-1, 21), std::invalid_argument);
}

}  // namespace
}  // namespace vellumark
