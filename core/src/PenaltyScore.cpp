#include "PenaltyScore.hpp"

#include <bitset>
#include <cstdlib>

namespace vellumark::detail {
namespace {

constexpr long kRunPenalty = 3;      // a run of five, plus one per module beyond
constexpr long kBlockPenalty = 3;    // a 2 x 2 block of one colour
constexpr long kFinderPenalty = 40;  // a finder-like pattern
constexpr long kBalancePenalty = 10; // per 5 % of imbalance beyond the first

// Set bits of a word. Without a population-count instruction in the target
// (the default for x86-64), the compiler's builtin is a call into its support
// library; this inline form costs a dozen operations and no call.
int ones(std::uint64_t word) {
#if defined(__POPCNT__) || !defined(__GNUC__)
    return static_cast<int>(std::bitset<64>(word).count());
#else
    word -= (word >> 1) & 0x5555555555555555u;
    word = (word & 0x3333333333333333u) + ((word >> 2) & 0x3333333333333333u);
    word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((word * 0x0101010101010101u) >> 56);
#endif
}

// Bits from..to-1 of a word index, clipped to it.
std::uint64_t span(int word, int from, int to) {
    const int lo = std::max(from - word * 64, 0), hi = std::min(to - word * 64, 64);
    if (lo >= hi) return 0;
    const std::uint64_t upTo = hi == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << hi) - 1;
    return upTo & ~((std::uint64_t{1} << lo) - 1);
}

// No module from..to-1 of the line is dark; what lies outside it is light.
bool allLight(const Line& line, int from, int to) {
    for (int w = 0; w < kLineWords; ++w)
        if (line[w] & span(w, from, to)) return false;
    return true;
}

bool allDark(const Line& line, int from, int to) {
    for (int w = 0; w < kLineWords; ++w)
        if (~line[w] & span(w, from, to)) return false;
    return true;
}

// Length of the dark run that starts at module p of the line.
int darkRunFrom(const Line& line, int p) {
    int i = p;
    while (i < kLineWords * 64) {
        const std::uint64_t lightAhead = ~line[i / 64] >> (i % 64);
        if (lightAhead) return i + __builtin_ctzll(lightAhead) - p;
        i = (i / 64 + 1) * 64;
    }
    return i - p;
}

// Finder-like patterns of width n >= 2 around the dark run that starts at p
// and has light at p - 2 and p - 1: that run must be the 3n-wide middle one.
int wideFinderPatterns(const Line& line, int size, int p) {
    const int middle = darkRunFrom(line, p);
    if (middle % 3 != 0) return 0;
    const int n = middle / 3;
    const int first = p - 2 * n, end = p + middle + 2 * n;  // the pattern is first..end-1
    if (first < 0 || end > size) return 0;
    const bool core = allDark(line, first, first + n) && allLight(line, first + n, p) &&
                      allLight(line, p + middle, end - n) && allDark(line, end - n, end) &&
                      allLight(line, first - 1, first) && allLight(line, end, end + 1);
    if (!core) return 0;
    const bool beforeN = allLight(line, first - n, first), before4N = allLight(line, first - 4 * n, first);
    const bool afterN = allLight(line, end, end + n), after4N = allLight(line, end, end + 4 * n);
    return (before4N && afterN) + (after4N && beforeN);
}

struct LinePenalties {
    long runs = 0;     // penalty of runs of five or more
    long finders = 0;  // finder-like patterns
    long blocks = 0;   // 2 x 2 blocks
};

// Scans every line of one direction at once, 64 lines to a word: slices[i]
// holds module i of each line (bit j for line j), lines[j] is line j itself.
// Blocks are counted too when countBlocks is set (once for the square).
LinePenalties scanLines(const LineStack& slices, const LineStack& lines, int size, bool countBlocks) {
    LinePenalties p;
    for (int w = 0; w < wordsFor(size); ++w) {
        const std::uint64_t valid = span(w, 0, size), pairValid = span(w, 0, size - 1);
        const auto s = [&slices, w](int i) { return slices[i][w]; };
        std::uint64_t previousRun = 0;
        for (int i = 0; i + 4 < size; ++i) {
            // Lines where modules i..i+4 have one colour. A run of length L
            // has L - 4 of those and one start: 3 + (L - 5) in all.
            const std::uint64_t dark = s(i) & s(i + 1) & s(i + 2) & s(i + 3) & s(i + 4);
            const std::uint64_t light = ~(s(i) | s(i + 1) | s(i + 2) | s(i + 3) | s(i + 4));
            const std::uint64_t run = (dark | light) & valid;
            p.runs += ones(run) + (kRunPenalty - 1) * ones(run & ~previousRun);
            previousRun = run;
        }
        for (int i = 0; i + 6 < size; ++i) {
            // Width 1: exactly dark, light, dark x 3, light, dark from i.
            const std::uint64_t core = s(i) & ~s(i + 1) & s(i + 2) & s(i + 3) & s(i + 4) & ~s(i + 5) &
                                       s(i + 6) & ~s(i - 1) & ~s(i + 7);
            if (core) {
                p.finders += ones(core & ~(s(i - 4) | s(i - 3) | s(i - 2)));
                p.finders += ones(core & ~(s(i + 8) | s(i + 9) | s(i + 10)));
            }
            // Width 2 and more: a dark run of six or more after two light
            // modules may be the middle of one; few lines have one.
            std::uint64_t wide = s(i) & s(i + 1) & s(i + 2) & s(i + 3) & s(i + 4) & s(i + 5) &
                                 ~s(i - 1) & ~s(i - 2);
            for (; wide; wide &= wide - 1) {
                const int line = w * 64 + __builtin_ctzll(wide);
                p.finders += wideFinderPatterns(lines[line], size, i);
            }
        }
        if (!countBlocks) continue;
        for (int i = 0; i + 1 < size; ++i) {
            // Bit j: lines j and j + 1 agree at modules i and i + 1.
            const std::uint64_t a = s(i), b = s(i + 1);
            const std::uint64_t aNext = w + 1 < kLineWords ? slices[i][w + 1] : 0;
            const std::uint64_t bNext = w + 1 < kLineWords ? slices[i + 1][w + 1] : 0;
            const std::uint64_t a1 = a >> 1 | aNext << 63, b1 = b >> 1 | bNext << 63;
            p.blocks += ones(~(a ^ b) & ~(a ^ a1) & ~(b ^ b1) & pairValid);
        }
    }
    return p;
}

}  // namespace

long penaltyScore(const ModuleSquare& square) {
    const int size = square.size;
    // Rows: the columns hold module x of every row. Columns: the other way.
    const LinePenalties rows = scanLines(square.columns, square.rows, size, true);
    const LinePenalties columns = scanLines(square.rows, square.columns, size, false);

    long dark = 0;
    for (int y = 0; y < size; ++y)
        for (const std::uint64_t word : square.rows[y]) dark += ones(word);
    const long total = static_cast<long>(size) * size;
    // The least k >= 0 with the dark share within (45 - 5k) % to (55 + 5k) %.
    const long k = (std::labs(dark * 20 - total * 10) + total - 1) / total - 1;

    return rows.runs + columns.runs + kBlockPenalty * rows.blocks +
           kFinderPenalty * (rows.finders + columns.finders) + kBalancePenalty * k;
}

}  // namespace vellumark::detail
