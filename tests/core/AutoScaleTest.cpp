/*
 * Checks that autoScale gives a square window and a bottom panel height for a module count, with
 * the window centred in the work area. It also checks that desiredSide stays at 512 up to 64
 * modules and grows past them. The offset cases show the work area's left and top being added to
 * the centring margins.
 */
#include <gtest/gtest.h>

#include "vellumark/AutoScale.hpp"

namespace vellumark {
namespace {

struct AutoScaleCase {
    const char* name;
    int modules;
    Bounds workArea;
    AutoScaleResult expected;
};

TEST(AutoScale, SquareWindowCentredInTheWorkArea) {
    // The expected values follow eight pixels per module, at least 512. When that side fits both
    // dimensions the panel is 230 high. One pixel short, as 1031 for 129 × 8 = 1032, the panel is
    // 69 and the side is the smaller dimension.
    const AutoScaleCase cases[] = {
        {"21 modules, full HD", 21, {0, 0, 1920, 1040}, {230, {704, 264, 512, 512}}},
        {"177 modules, full HD", 177, {0, 0, 1920, 1040}, {69, {440, 0, 1040, 1040}}},
        {"side equal to the height fits", 129, {0, 0, 1500, 1032}, {230, {234, 0, 1032, 1032}}},
        {"side equal to the width fits", 129, {0, 0, 1032, 1500}, {230, {0, 234, 1032, 1032}}},
        {"one pixel short does not fit", 129, {0, 0, 1500, 1031}, {69, {234, 0, 1031, 1031}}},
        {"800x600, 61 modules", 61, {0, 0, 800, 600}, {230, {144, 44, 512, 512}}},
        {"work area off the origin", 61, {100, 30, 800, 600}, {230, {244, 74, 512, 512}}},
        {"63 modules still ask for 512", 63, {0, 0, 1920, 1040}, {230, {704, 264, 512, 512}}},
        {"65 modules ask for 520", 65, {0, 0, 1920, 1040}, {230, {700, 260, 520, 520}}},
        {"narrow screen, odd margin", 21, {0, 0, 511, 1000}, {69, {0, 244, 511, 511}}},
    };
    for (const AutoScaleCase& c : cases) {
        const AutoScaleResult r = autoScale(c.modules, c.workArea, 19);
        EXPECT_EQ(r.bottomPanelHeight, c.expected.bottomPanelHeight) << c.name;
        EXPECT_EQ(r.window, c.expected.window) << c.name;
    }
}

// For example 65 × 8 = 520, while 63 × 8 = 504 is raised to 512.
TEST(AutoScale, DesiredSide) {
    EXPECT_EQ(desiredSide(21), 512);
    EXPECT_EQ(desiredSide(63), 512);
    EXPECT_EQ(desiredSide(65), 520);
    EXPECT_EQ(desiredSide(177), 1416);
}

}  // namespace
}  // namespace vellumark
