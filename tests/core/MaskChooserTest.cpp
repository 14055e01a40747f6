#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ModuleLines.hpp"
#include "PenaltyScore.hpp"
#include "ReferencePenalty.hpp"
#include "vellumark/MaskChooser.hpp"

namespace vellumark {
namespace {

using qrcodegen::QrCode;
using qrcodegen::QrSegment;
using testing::Grid;
using testing::gridOf;
using testing::referencePenalty;

QrCode buildAt(const std::vector<QrSegment>& segments, QrCode::Ecc level, int version, int mask) {
    return QrCode::encodeSegments(segments, level, version, version, mask, false);
}

std::vector<std::uint8_t> randomBytes(std::mt19937& engine, std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(engine());
    return bytes;
}

// Every version at a level that changes with it: each candidate the chooser
// makes from one build scores as the encoder's own build with that mask, so
// the data area, the format bits and the four rules all agree with qrcodegen.
TEST(MaskPenalties, EachCandidateScoresAsTheSymbolBuiltWithItsMask) {
    const QrCode::Ecc levels[] = {QrCode::Ecc::LOW, QrCode::Ecc::MEDIUM, QrCode::Ecc::QUARTILE,
                                  QrCode::Ecc::HIGH};
    std::mt19937 engine(11);
    for (int version = 1; version <= 40; ++version) {
        const QrCode::Ecc level = levels[version % 4];
        // A few bytes per hundred modules: within even level High's room,
        // so that padding follows the data.
        const std::size_t side = 4 * version + 17;
        const std::vector<QrSegment> segments{QrSegment::makeBytes(randomBytes(engine, side * side / 80))};
        const int ownMask = version % kMaskCount;
        const std::array<long, kMaskCount> penalties =
            maskPenalties(buildAt(segments, level, version, ownMask));
        for (int mask = 0; mask < kMaskCount; ++mask)
            EXPECT_EQ(penalties[mask], referencePenalty(gridOf(buildAt(segments, level, version, mask))))
                << "version " << version << ", mask " << mask;
    }
}

// Whatever mask the symbol came with, the choice is the encoder's own.
TEST(ChooseMask, IsTheEncodersChoiceWhicheverMaskTheSymbolCarries) {
    for (const char* text : {"hello", "HTTPS://VELLUMARK.EXAMPLE/1234", "0123456789012345678901",
                             "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80"}) {
        const std::vector<QrSegment> segments = QrSegment::makeSegments(text);
        const QrCode chosen = QrCode::encodeText(text, QrCode::Ecc::MEDIUM);
        for (int own = 0; own < kMaskCount; ++own) {
            const QrCode symbol = QrCode::encodeSegments(segments, QrCode::Ecc::MEDIUM, 1, 40, own, true);
            EXPECT_EQ(chooseMask(symbol), chosen.getMask()) << text << ", built with mask " << own;
        }
    }
}

// The bitwise scoring against the plain one on squares that are not symbols:
// long runs, and finder-like patterns of widths 1 to 5 planted against the
// edges and with light margins just short of and just at n and 4n, in rows
// and columns, on sides that end inside a word and at its edge.
class PenaltyOfSquares : public ::testing::TestWithParam<int> {};

Grid plantedSquare(int size, std::mt19937& engine) {
    Grid grid{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size)};
    // Runs of one colour, often long: each module repeats the last one with
    // probability 3/4.
    std::uint8_t colour = 0;
    for (std::uint8_t& module : grid.dark) {
        if (engine() % 4 == 0) colour ^= 1;
        module = colour;
    }
    const auto put = [&grid](bool inRow, int line, int at, bool dark) {
        if (at < 0 || at >= grid.size) return;
        const int x = inRow ? at : line, y = inRow ? line : at;
        grid.dark[static_cast<std::size_t>(y) * grid.size + x] = dark;
    };
    const int widths[] = {1, 2, 3, 5};
    for (int k = 0; k < size / 2; ++k) {
        const int n = widths[engine() % 4];
        if (7 * n > size) continue;
        const bool inRow = engine() % 2 == 0;
        const int line = static_cast<int>(engine() % size);
        // Start flush with either edge, or anywhere.
        const int choice = static_cast<int>(engine() % 3);
        const int start = choice == 0 ? 0 : choice == 1 ? size - 7 * n
                                                        : static_cast<int>(engine() % (size - 7 * n + 1));
        const int runs[] = {n, n, 3 * n, n, n};
        int at = start;
        for (int r = 0; r < 5; ++r)
            for (int i = 0; i < runs[r]; ++i) put(inRow, line, at++, r % 2 == 0);
        // Light margins of n - 1, n, 4n - 1 or 4n, then one dark module.
        const int margins[] = {n - 1, n, 4 * n - 1, 4 * n};
        const int before = margins[engine() % 4], after = margins[engine() % 4];
        for (int i = 1; i <= before; ++i) put(inRow, line, start - i, false);
        put(inRow, line, start - before - 1, true);
        for (int i = 0; i < after; ++i) put(inRow, line, at + i, false);
        put(inRow, line, at + after, true);
    }
    return grid;
}

TEST_P(PenaltyOfSquares, BitwiseScoreEqualsThePlainOne) {
    const int size = GetParam();
    std::mt19937 engine(static_cast<std::uint32_t>(size));
    for (int round = 0; round < 20; ++round) {
        const Grid grid = plantedSquare(size, engine);
        detail::ModuleSquare square;
        square.size = size;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) square.set(x, y, grid.at(x, y));
        ASSERT_EQ(detail::penaltyScore(square), referencePenalty(grid)) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, PenaltyOfSquares, ::testing::Values(21, 61, 64, 65, 125, 128, 129, 177));

}  // namespace
}  // namespace vellumark
