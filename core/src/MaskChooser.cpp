#include "vellumark/MaskChooser.hpp"

#include <algorithm>

#include "ModuleLines.hpp"
#include "PenaltyScore.hpp"
#include "SymbolLayout.hpp"

namespace vellumark {
namespace {

using detail::Line;
using detail::ModuleSquare;

// Every mask pattern repeats after 12 modules, across and down.
constexpr int kMaskPeriod = 12;

// Whether mask flips the data module in column x of row y.
bool flips(int mask, int x, int y) {
    switch (mask) {
        case 0: return (x + y) % 2 == 0;
        case 1: return y % 2 == 0;
        case 2: return x % 3 == 0;
        case 3: return (x + y) % 3 == 0;
        case 4: return (x / 3 + y / 2) % 2 == 0;
        case 5: return (x * y) % 2 + (x * y) % 3 == 0;
        case 6: return ((x * y) % 2 + (x * y) % 3) % 2 == 0;
        default: return ((x + y) % 2 + (x * y) % 3) % 2 == 0;
    }
}

// Each mask's pattern over every module of a line, for each phase of the
// other coordinate: rows[mask][y % 12] has bit x, columns[mask][x % 12] bit y.
struct MaskPatterns {
    Line rows[kMaskCount][kMaskPeriod]{};
    Line columns[kMaskCount][kMaskPeriod]{};

    MaskPatterns() {
        for (int mask = 0; mask < kMaskCount; ++mask)
            for (int phase = 0; phase < kMaskPeriod; ++phase)
                for (int i = 0; i < detail::kLineWords * 64; ++i) {
                    detail::setBit(rows[mask][phase], i, flips(mask, i, phase));
                    detail::setBit(columns[mask][phase], i, flips(mask, phase, i));
                }
    }
};

const MaskPatterns& maskPatterns() {
    static const MaskPatterns patterns;
    return patterns;
}

// The two-bit code of a level in the format information.
int levelCode(qrcodegen::QrCode::Ecc level) {
    switch (level) {
        case qrcodegen::QrCode::Ecc::LOW: return 1;
        case qrcodegen::QrCode::Ecc::MEDIUM: return 0;
        case qrcodegen::QrCode::Ecc::QUARTILE: return 3;
        default: return 2;
    }
}

// Transposes a 64 x 64 bit matrix in place: bit c of word r trades places
// with bit r of word c. Halves, then quarters, and so on, swap as blocks.
void transpose(std::uint64_t (&m)[64]) {
    std::uint64_t low = 0x00000000FFFFFFFFu;
    for (int half = 32; half != 0; half >>= 1, low ^= low << half)
        for (int k = 0; k < 64; k = ((k | half) + 1) & ~half) {
            const std::uint64_t swap = ((m[k] >> half) ^ m[k | half]) & low;
            m[k] ^= swap << half;
            m[k | half] ^= swap;
        }
}

// The modules of symbol, read once: each through the encoder's bounds-checked
// getModule into the rows, and the columns from the rows by transposing 64 x
// 64 blocks, which costs less than scattering each module into its column.
void readModules(const qrcodegen::QrCode& symbol, ModuleSquare& square) {
    const int size = symbol.getSize();
    square.size = size;
    for (int y = 0; y < size; ++y)
        for (int w = 0; w < detail::wordsFor(size); ++w) {
            std::uint64_t word = 0;
            for (int x = w * 64; x < std::min(size, w * 64 + 64); ++x)
                word |= std::uint64_t{symbol.getModule(x, y)} << (x % 64);
            square.rows[y][w] = word;
        }
    for (int down = 0; down < detail::wordsFor(size); ++down)
        for (int across = 0; across < detail::wordsFor(size); ++across) {
            std::uint64_t block[64];
            for (int i = 0; i < 64; ++i) {
                const int y = down * 64 + i;
                block[i] = y < size ? square.rows[y][across] : 0;
            }
            transpose(block);
            for (int i = 0; i < 64 && across * 64 + i < size; ++i)
                square.columns[across * 64 + i][down] = block[i];
        }
}

// candidate = symbol with each data module flipped where exactly one of the
// two patterns flips it: its own mask off, the other on.
void remask(const ModuleSquare& symbol, const ModuleSquare& data, int from, int to,
            ModuleSquare& candidate) {
    const MaskPatterns& patterns = maskPatterns();
    const int size = symbol.size;
    candidate.size = size;
    for (int i = 0; i < size; ++i) {
        const Line& rowFrom = patterns.rows[from][i % kMaskPeriod];
        const Line& rowTo = patterns.rows[to][i % kMaskPeriod];
        const Line& columnFrom = patterns.columns[from][i % kMaskPeriod];
        const Line& columnTo = patterns.columns[to][i % kMaskPeriod];
        for (int w = 0; w < detail::kLineWords; ++w) {
            candidate.rows[i][w] = symbol.rows[i][w] ^ ((rowFrom[w] ^ rowTo[w]) & data.rows[i][w]);
            candidate.columns[i][w] =
                symbol.columns[i][w] ^ ((columnFrom[w] ^ columnTo[w]) & data.columns[i][w]);
        }
    }
}

}  // namespace

std::array<long, kMaskCount> maskPenalties(const qrcodegen::QrCode& symbol) {
    ModuleSquare read;
    readModules(symbol, read);
    const ModuleSquare data = detail::dataModules(symbol.getVersion());
    const int level = levelCode(symbol.getErrorCorrectionLevel());

    std::array<long, kMaskCount> penalties{};
    ModuleSquare candidate;
    for (int mask = 0; mask < kMaskCount; ++mask) {
        remask(read, data, symbol.getMask(), mask, candidate);
        detail::writeFormatBits(candidate, detail::formatBits(level, mask));
        penalties[mask] = detail::penaltyScore(candidate);
    }
    return penalties;
}

int chooseMask(const qrcodegen::QrCode& symbol) {
    const std::array<long, kMaskCount> penalties = maskPenalties(symbol);
    int best = 0;
    for (int mask = 1; mask < kMaskCount; ++mask)
        if (penalties[mask] < penalties[best]) best = mask;
    return best;
}

}  // namespace vellumark
