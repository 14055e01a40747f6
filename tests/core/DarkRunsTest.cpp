// The runs of dark modules that the vector writers (SVG, Windows metafile)
// draw: where each lies in the drawing, quiet zone included, and that
// together they cover every dark module once and no light one.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "vellumark/DarkRuns.hpp"

namespace vellumark {
namespace {

struct DarkRun {
    int row, first, length;
    bool operator==(const DarkRun& other) const {
        return std::tie(row, first, length) == std::tie(other.row, other.first, other.length);
    }
};

void PrintTo(const DarkRun& run, std::ostream* out) {
    *out << "{row " << run.row << ", first " << run.first << ", length " << run.length << "}";
}

// A square grid from rows of '#' (dark) and '.' (light).
ModuleGrid gridOf(const std::vector<std::string>& rows) {
    std::vector<std::uint8_t> dark;
    for (const std::string& row : rows)
        for (char module : row) dark.push_back(module == '#');
    return ModuleGrid(static_cast<int>(rows.size()), dark);
}

std::vector<DarkRun> runsOf(const ModuleGrid& modules) {
    std::vector<DarkRun> runs;
    forEachDarkRun(modules, [&runs](int row, int first, int length) {
        runs.push_back({row, first, length});
    });
    return runs;
}

constexpr int q = kQuietZone;

struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<DarkRun> runs;
    int extent;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class DarkRuns : public ::testing::TestWithParam<Case> {};

TEST_P(DarkRuns, AreTheLongestRunsInDrawingUnits) {
    const Case& c = GetParam();
    const ModuleGrid modules = gridOf(c.rows);
    EXPECT_EQ(runsOf(modules), c.runs);
    EXPECT_EQ(drawingExtent(modules), c.extent);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DarkRuns,
    ::testing::Values(
        Case{"EmptyGrid", {}, {}, 1},
        Case{"AllLight", {"...", "...", "..."}, {}, 3 + 2 * q},
        Case{"SingleModule", {"#"}, {{q, q, 1}}, 1 + 2 * q},
        Case{"StartsAndEndsDark", {"#..##", ".....", ".....", ".....", "....."},
             {{q, q, 1}, {q, q + 3, 2}}, 5 + 2 * q},
        Case{"WholeDarkRow", {"....", "####", "....", "...."}, {{q + 1, q, 4}}, 4 + 2 * q},
        Case{"RowsTopToBottomRunsLeftToRight", {"#.#", ".#.", "##."},
             {{q, q, 1}, {q, q + 2, 1}, {q + 1, q + 1, 1}, {q + 2, q, 2}}, 3 + 2 * q}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Whatever the pattern, the runs drawn back onto a light square are the
// grid inside its quiet zone, each dark module covered exactly once.
TEST(DarkRuns, CoverEachDarkModuleOnceAndNoLightOne) {
    const int size = 23;
    std::vector<std::uint8_t> dark(size * size);
    for (int i = 0; i < size * size; ++i) dark[i] = (i * 7 + i / 5) % 3 == 0;
    const ModuleGrid modules(size, dark);
    const int extent = drawingExtent(modules);
    std::vector<int> covered(extent * extent);
    for (const DarkRun& run : runsOf(modules)) {
        ASSERT_GE(run.length, 1);
        ASSERT_GE(run.first, q);
        ASSERT_LE(run.first + run.length, q + size);
        for (int x = run.first; x < run.first + run.length; ++x) ++covered[run.row * extent + x];
    }
    for (int y = 0; y < extent; ++y)
        for (int x = 0; x < extent; ++x) {
            const bool inside = x >= q && y >= q && x < q + size && y < q + size;
            const int expected = inside && modules.dark(x - q, y - q) ? 1 : 0;
            ASSERT_EQ(covered[y * extent + x], expected) << "at " << x << ", " << y;
        }
}

TEST(ModuleGridOfBytes, TakesSizeTimesSizeModulesOnly) {
    EXPECT_THROW(ModuleGrid(2, std::vector<std::uint8_t>(3)), std::invalid_argument);
    EXPECT_THROW(ModuleGrid(-1, {}), std::invalid_argument);
    const ModuleGrid modules(2, {0, 5, 1, 0});
    EXPECT_FALSE(modules.dark(0, 0));
    EXPECT_TRUE(modules.dark(1, 0));
    EXPECT_TRUE(modules.dark(0, 1));
    EXPECT_EQ(modules.row(0)[1], 1);  // nonzero becomes 1, as a symbol's grid holds it
}

}  // namespace
}  // namespace vellumark
