// The encoding step against qrcodegen's encodeText: for seeded random texts
// over every version and every mask, and for hand-picked texts that give each
// mask or tie between masks, encodeSymbol must make the very same symbol:
// version, level, mask and every module.
//
// VELLUMARK_IDENTITY_TEXTS sets how many random texts, spread over the shards;
// without it each shard runs kRounds times through every length stratum (8,760
// texts in all), which is what ctest runs on every build and under the
// sanitizers. scripts/test runs the optimised build's shards with 100,000.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "RandomTexts.hpp"
#include "SameSymbol.hpp"
#include "vellumark/MaskChooser.hpp"
#include "vellumark/SymbolEncoder.hpp"
#include "vellumark/Utf.hpp"

namespace vellumark {
namespace {

using qrcodegen::QrCode;
using testing::Alphabet;
using testing::RandomTexts;
using testing::symbolDifference;

constexpr std::uint32_t kSeed = 20261216;
constexpr int kShards = 8;
constexpr int kStrata = 40;
// Rounds through the strata that meet every version in every shard: a
// stratum spans about one version, and which one varies with the alphabet.
constexpr int kRounds = 3;

QrCode encodeTextOf(const std::string& utf8) {
    return QrCode::encodeText(utf8.c_str(), QrCode::Ecc::MEDIUM);
}


// The length strata in the order texts take them: stratum k of 40 (about
// version k + 1) comes (177 / side)^2 times, side = 4k + 21, so that every
// version costs about the same time: 71 short texts for each one of version
// 40. Every 365 texts run through all 40.
const std::vector<int>& strataSchedule() {
    static const std::vector<int> schedule = [] {
        std::vector<int> order;
        for (int k = 0; k < kStrata; ++k) {
            const double side = 4 * k + 21;
            const int times = std::max(1, static_cast<int>(177.0 * 177.0 / (side * side) + 0.5));
            order.insert(order.end(), times, k);
        }
        return order;
    }();
    return schedule;
}

// A mixed text: runs of digits, capitals, ASCII, Cyrillic and astral
// characters, so that no single segment mode fits; its UTF-8 length falls in
// stratum k of the 2,331 bytes that fit.
std::u16string mixedText(std::mt19937& engine, int stratum) {
    const double r = (stratum + (engine() >> 5) / 134217728.0) / kStrata;
    const std::size_t bytes = std::max<std::size_t>(1, static_cast<std::size_t>(2331 * r * r));
    std::u16string text;
    std::size_t used = 0;
    while (true) {
        const std::uint32_t kind = engine() % 5, run = 1 + engine() % 12;
        for (std::uint32_t i = 0; i < run; ++i) {
            std::u16string c;
            switch (kind) {
                case 0: c = static_cast<char16_t>(u'0' + engine() % 10); break;
                case 1: c = static_cast<char16_t>(u'A' + engine() % 26); break;
                case 2: c = static_cast<char16_t>(0x20 + engine() % 95); break;
                case 3: c = static_cast<char16_t>(0x0400 + engine() % 0x100); break;
                default: {
                    const std::uint32_t cp = 0x10000 + engine() % 0x100000;
                    c = {static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)),
                         static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF))};
                }
            }
            const std::size_t size = toUtf8(c).size();
            if (used + size > bytes) return text;
            text += c;
            used += size;
        }
    }
}

long textsPerShard() {
    const char* set = std::getenv("VELLUMARK_IDENTITY_TEXTS");
    if (!set) return kRounds * static_cast<long>(strataSchedule().size());
    return (std::max(std::atol(set), 1L) + kShards - 1) / kShards;
}

class RandomIdentity : public ::testing::TestWithParam<int> {};

TEST_P(RandomIdentity, EncodeSymbolMakesEncodeTextsSymbol) {
    const int shard = GetParam();
    RandomTexts texts(kSeed + shard);
    std::mt19937 mixed(kSeed + kShards + shard);
    const std::vector<int>& schedule = strataSchedule();
    const long count = textsPerShard();
    std::set<int> versions, masks;
    int failures = 0;
    for (long i = 0; i < count && failures < 5; ++i) {
        const int stratum = schedule[i % schedule.size()];
        const int kind = static_cast<int>(i % (testing::kAlphabetCount + 1));
        const std::u16string text = kind < testing::kAlphabetCount
                                        ? texts.text(static_cast<Alphabet>(kind), stratum, kStrata)
                                        : mixedText(mixed, stratum);
        const std::string utf8 = toUtf8(text);
        const QrCode expected = encodeTextOf(utf8);
        const std::string difference = symbolDifference(encodeSymbol(utf8), expected);
        if (!difference.empty()) {
            ++failures;
            ADD_FAILURE() << "text " << i << " of shard " << shard << " ("
                          << (kind < testing::kAlphabetCount ? alphabetName(static_cast<Alphabet>(kind)) : "mixed")
                          << ", " << utf8.size() << " bytes): " << difference;
        }
        versions.insert(expected.getVersion());
        masks.insert(expected.getMask());
    }
    // The spread the texts are made for: every version and every mask.
    if (count >= kRounds * static_cast<long>(schedule.size())) {
        EXPECT_EQ(versions.size(), 40u) << "versions " << *versions.begin() << " to " << *versions.rbegin();
        EXPECT_EQ(masks.size(), 8u);
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomIdentity, ::testing::Range(0, kShards));

// Texts chosen because the encoder gives them each mask, in version 1 and in
// version 40.
struct MaskCase {
    std::string text;
    int mask;
};

// 5,596 digits from a linear congruential sequence started at seed: the
// version-40 texts of the table.
std::string digits(std::uint32_t seed) {
    std::uint32_t state = seed * 2654435761u + 1;
    std::string text;
    while (text.size() < 5596) {
        state = state * 1664525u + 1013904223u;
        text += static_cast<char>('0' + (state >> 16) % 10);
    }
    return text;
}

TEST(HandPickedIdentity, EachMaskInVersion1And40) {
    const MaskCase cases[] = {
        {"Vellumark 9", 0},  {"Vellumark 1", 1},  {"Vellumark 6", 2},  {"Vellumark 31", 3},
        {"Vellumark 11", 4}, {"Vellumark 33", 5}, {"Vellumark 0", 6},  {"Vellumark 3", 7},
        {digits(14), 0},     {digits(13), 1},     {digits(0), 2},      {digits(7), 3},
        {digits(1), 4},      {digits(6), 5},      {digits(8), 6},      {digits(35), 7},
    };
    for (const MaskCase& c : cases) {
        const QrCode made = encodeSymbol(c.text);
        EXPECT_EQ(made.getMask(), c.mask) << c.text.substr(0, 20);
        EXPECT_EQ(symbolDifference(made, encodeTextOf(c.text)), "") << c.text.substr(0, 20);
    }
}

// Texts whose least penalty is shared by several masks: the lowest of them wins.
struct TieCase {
    std::string text;
    std::vector<int> tied;  // ascending
};

TEST(HandPickedIdentity, TiesGoToTheLowestMask) {
    const TieCase cases[] = {
        {"Vellumark 509", {0, 3}},    {"Vellumark 245", {1, 6}}, {"Vellumark 62", {2, 7}},
        {"Vellumark 620", {3, 6}},    {"Vellumark 367", {4, 5}}, {"Vellumark 1542", {0, 2, 6}},
    };
    for (const TieCase& c : cases) {
        const QrCode made = encodeSymbol(c.text);
        const std::array<long, kMaskCount> penalties = maskPenalties(made);
        const long least = *std::min_element(penalties.begin(), penalties.end());
        std::vector<int> tied;
        for (int mask = 0; mask < kMaskCount; ++mask)
            if (penalties[mask] == least) tied.push_back(mask);
        EXPECT_EQ(tied, c.tied) << c.text;
        EXPECT_EQ(made.getMask(), c.tied.front()) << c.text;
        EXPECT_EQ(symbolDifference(made, encodeTextOf(c.text)), "") << c.text;
    }
}

// A text with an embedded NUL goes as its whole byte string, as encodeBinary
// makes it.
TEST(HandPickedIdentity, EmbeddedNulGivesEncodeBinarysSymbol) {
    for (const std::string& text : {std::string("a\0b", 3), std::string(40, '\0'),
                                    std::string("\0", 1) + digits(3).substr(0, 2000)}) {
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        EXPECT_EQ(symbolDifference(encodeSymbol(text), QrCode::encodeBinary(bytes, QrCode::Ecc::MEDIUM)), "")
            << text.size() << " bytes";
    }
}

}  // namespace
}  // namespace vellumark
