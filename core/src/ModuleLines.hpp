// A square of modules held as bits, twice: row by row and column by column,
// so that a line in either direction is one bit set and many lines can be
// looked at together, 64 to a machine word.
#pragma once

#include <array>
#include <cstdint>

namespace vellumark::detail {

// Bits for up to 192 modules of one line: module i is bit i % 64 of word i / 64.
constexpr int kLineWords = 3;
using Line = std::array<std::uint64_t, kLineWords>;

// The largest symbol has 177 modules a side.
constexpr int kMostModules = 177;

// Words that hold the modules of a line of size modules.
constexpr int wordsFor(int size) { return (size + 63) / 64; }

inline void setBit(Line& line, int i, bool value) {
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    std::uint64_t& word = line[i / 64];
    word = value ? word | bit : word & ~bit;
}

inline bool bit(const Line& line, int i) { return (line[i / 64] >> (i % 64)) & 1; }

// The lines of a square and, around them, lines of light modules: a scan
// may look kBefore lines ahead of the first and kAfter behind the last
// without a bounds check, and sees what lies outside the symbol: light.
class LineStack {
public:
    static constexpr int kBefore = 4;
    static constexpr int kAfter = 11;

    // Line i, -kBefore <= i < kMostModules + kAfter.
    Line& operator[](int i) { return lines_[i + kBefore]; }
    const Line& operator[](int i) const { return lines_[i + kBefore]; }

private:
    std::array<Line, kBefore + kMostModules + kAfter> lines_{};
};

// Modules of one square: rows[y] has bit x set where module (x, y) is dark,
// columns[x] has bit y set where it is. Bits at or past size stay clear.
struct ModuleSquare {
    int size = 0;
    LineStack rows;
    LineStack columns;

    void set(int x, int y, bool dark) {
        setBit(rows[y], x, dark);
        setBit(columns[x], y, dark);
    }
};

}  // namespace vellumark::detail
