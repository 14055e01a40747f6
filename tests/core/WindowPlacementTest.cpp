/*
 * Checks centredInWorkArea, which centres the outer size in a work area given as left, top, width
 * and height. Half pixels are dropped toward the left and top. Along any axis where the window
 * does not fit, it is placed at the work area's edge.
 */
#include <gtest/gtest.h>

#include "vellumark/WindowPlacement.hpp"

namespace vellumark {
namespace {

struct PlacementCase {
    const char* name;
    Bounds workArea;
    Size outer;
    Point expected;
};

// For example, 70 + (1850 - 512) / 2 = 739 and 27 + (1053 - 512) / 2 = 297, with the half pixel
// dropped.
const PlacementCase kPlacements[] = {
    {"centred", {0, 0, 1920, 1040}, {512, 512}, {704, 264}},
    {"odd margins leave the odd pixel right and below", {0, 0, 1001, 801}, {500, 400}, {250, 200}},
    {"a work area below a top panel and right of a dock", {70, 27, 1850, 1053}, {512, 512}, {739, 297}},
    {"a monitor left of the primary one", {-1280, 0, 1280, 984}, {512, 512}, {-896, 236}},
    {"exactly the work area", {0, 30, 800, 570}, {800, 570}, {0, 30}},
    {"wider than the work area", {10, 20, 800, 600}, {1000, 400}, {10, 120}},
    {"taller than the work area", {10, 20, 800, 600}, {400, 900}, {210, 20}},
    {"larger both ways: the caption stays in the work area", {-1280, 40, 1280, 984}, {1400, 1200},
     {-1280, 40}},
};

TEST(WindowPlacement, CentredInTheWorkAreaWithTheCaptionKeptInIt) {
    for (const PlacementCase& row : kPlacements) {
        const Point at = centredInWorkArea(row.workArea, row.outer);
        EXPECT_EQ(at.x, row.expected.x) << row.name;
        EXPECT_EQ(at.y, row.expected.y) << row.name;
    }
}

}  // namespace
}  // namespace vellumark
