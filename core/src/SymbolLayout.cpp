#include "SymbolLayout.hpp"

#include <vector>

namespace vellumark::detail {
namespace {

// Centres of the alignment patterns along one axis: 6, then evenly spaced up
// to size - 7 (an even step; version 32 has its own). Version 1 has none.
std::vector<int> alignmentCentres(int version) {
    if (version == 1) return {};
    const int count = version / 7 + 2;
    const int size = sizeOf(version);
    const int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
    std::vector<int> centres(count);
    centres[0] = 6;
    for (int i = count - 1, centre = size - 7; i >= 1; --i, centre -= step) centres[i] = centre;
    return centres;
}

// Marks the w x h modules from (left, top) as function modules (dark bits).
void markRect(ModuleSquare& square, int left, int top, int w, int h) {
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x) square.set(x, y, true);
}

}  // namespace

ModuleSquare dataModules(int version) {
    const int size = sizeOf(version);
    ModuleSquare function;
    function.size = size;
    // Finders with their separators, and the format information beside them
    // (row 8 and column 8 next to each finder, the fixed dark module included).
    markRect(function, 0, 0, 9, 9);
    markRect(function, size - 8, 0, 8, 9);
    markRect(function, 0, size - 8, 9, 8);
    // Timing patterns.
    markRect(function, 6, 0, 1, size);
    markRect(function, 0, 6, size, 1);
    // Alignment patterns, except where a finder stands.
    const std::vector<int> centres = alignmentCentres(version);
    const int last = static_cast<int>(centres.size()) - 1;
    for (int i = 0; i <= last; ++i)
        for (int j = 0; j <= last; ++j) {
            const bool onFinder = (i == 0 && j == 0) || (i == 0 && j == last) || (i == last && j == 0);
            if (!onFinder) markRect(function, centres[i] - 2, centres[j] - 2, 5, 5);
        }
    // Version information, from version 7 on.
    if (version >= 7) {
        markRect(function, size - 11, 0, 3, 6);
        markRect(function, 0, size - 11, 6, 3);
    }

    ModuleSquare data;
    data.size = size;
    Line inside{};
    for (int i = 0; i < size; ++i) setBit(inside, i, true);
    for (int i = 0; i < size; ++i)
        for (int w = 0; w < kLineWords; ++w) {
            data.rows[i][w] = ~function.rows[i][w] & inside[w];
            data.columns[i][w] = ~function.columns[i][w] & inside[w];
        }
    return data;
}

int formatBits(int levelCode, int mask) {
    const int data = levelCode << 3 | mask;
    // Remainder of data x^10 divided by the generator x^10+x^8+x^5+x^4+x^2+x+1.
    int remainder = data << 10;
    for (int bitIndex = 14; bitIndex >= 10; --bitIndex)
        if (remainder >> bitIndex & 1) remainder ^= 0x537 << (bitIndex - 10);
    return (data << 10 | remainder) ^ 0x5412;
}

void writeFormatBits(ModuleSquare& square, int bits) {
    const int size = square.size;
    const auto bitAt = [bits](int i) { return (bits >> i & 1) != 0; };
    // First copy, around the top-left finder: down column 8 (skipping the
    // timing row), then leftwards along row 8 (skipping the timing column).
    for (int i = 0; i <= 5; ++i) square.set(8, i, bitAt(i));
    square.set(8, 7, bitAt(6));
    square.set(8, 8, bitAt(7));
    square.set(7, 8, bitAt(8));
    for (int i = 9; i < 15; ++i) square.set(14 - i, 8, bitAt(i));
    // Second copy: bits 0-7 along row 8 from the right edge, bits 8-14 down
    // column 8 to the bottom edge.
    for (int i = 0; i < 8; ++i) square.set(size - 1 - i, 8, bitAt(i));
    for (int i = 8; i < 15; ++i) square.set(8, size - 15 + i, bitAt(i));
}

}  // namespace vellumark::detail
