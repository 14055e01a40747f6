// The encoder's mask penalty worked out the plain way, module by module from
// runs of one colour, as an oracle for the bitwise scoring.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "qrcodegen.hpp"

namespace vellumark::testing {

// A square of modules, row by row: 1 dark, 0 light.
struct Grid {
    int size = 0;
    std::vector<std::uint8_t> dark;

    bool at(int x, int y) const { return dark[static_cast<std::size_t>(y) * size + x] != 0; }
};

inline Grid gridOf(const qrcodegen::QrCode& symbol) {
    Grid grid{symbol.getSize(), {}};
    for (int y = 0; y < grid.size; ++y)
        for (int x = 0; x < grid.size; ++x) grid.dark.push_back(symbol.getModule(x, y));
    return grid;
}

namespace reference {

struct Run {
    bool dark;
    long length;
};

// Longer than any line: the light outside the symbol.
constexpr long kOutside = 1 << 20;

// The runs of one line, with the light outside added at both ends.
inline std::vector<Run> runsWithBorder(const std::vector<bool>& line) {
    std::vector<Run> runs{{false, kOutside}};
    for (const bool dark : line) {
        if (runs.back().dark == dark)
            ++runs.back().length;
        else
            runs.push_back({dark, 1});
    }
    if (runs.back().dark)
        runs.push_back({false, kOutside});
    else
        runs.back().length += kOutside;
    return runs;
}

inline long linePenalty(const std::vector<bool>& line) {
    long penalty = 0;
    // Runs of five or more within the line.
    long length = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        length = i > 0 && line[i] == line[i - 1] ? length + 1 : 1;
        const bool ends = i + 1 == line.size() || line[i + 1] != line[i];
        if (ends && length >= 5) penalty += 3 + (length - 5);
    }
    // Dark n, light n, dark 3n, light n, dark n between two light runs.
    const std::vector<Run> runs = runsWithBorder(line);
    for (std::size_t i = 1; i + 5 < runs.size(); ++i) {
        if (!runs[i].dark) continue;
        const long n = runs[i].length;
        if (runs[i + 1].length != n || runs[i + 2].length != 3 * n || runs[i + 3].length != n ||
            runs[i + 4].length != n)
            continue;
        const long before = runs[i - 1].length, after = runs[i + 5].length;
        if (before >= 4 * n && after >= n) penalty += 40;
        if (after >= 4 * n && before >= n) penalty += 40;
    }
    return penalty;
}

}  // namespace reference

// Runs and finder-like patterns in every row and column, 2 x 2 blocks, and
// the dark share against 45-55 % in steps of 5 %.
inline long referencePenalty(const Grid& grid) {
    const int size = grid.size;
    long penalty = 0;
    for (int i = 0; i < size; ++i) {
        std::vector<bool> row, column;
        for (int j = 0; j < size; ++j) {
            row.push_back(grid.at(j, i));
            column.push_back(grid.at(i, j));
        }
        penalty += reference::linePenalty(row) + reference::linePenalty(column);
    }
    for (int y = 0; y + 1 < size; ++y)
        for (int x = 0; x + 1 < size; ++x) {
            const bool c = grid.at(x, y);
            if (grid.at(x + 1, y) == c && grid.at(x, y + 1) == c && grid.at(x + 1, y + 1) == c)
                penalty += 3;
        }
    long dark = 0;
    for (const std::uint8_t d : grid.dark) dark += d;
    const long total = static_cast<long>(size) * size;
    long k = 0;
    while (dark * 100 < (45 - 5 * k) * total || dark * 100 > (55 + 5 * k) * total) ++k;
    return penalty + 10 * k;
}

}  // namespace vellumark::testing
