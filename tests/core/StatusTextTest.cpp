/*
 * Checks how the status line is built. statusPrefix gives the count part ending in the width
 * label, and statusWithWidth keeps a given number of leading characters and appends the width in
 * decimal, so a repaint can swap only the width. decimal, which writes the numbers, rejects
 * negatives.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "vellumark/StatusText.hpp"
#include "vellumark/Texts.hpp"

namespace vellumark {
namespace {

struct PrefixCase {
    std::int32_t langId;
    std::int64_t count;
    std::u16string expected;
};

TEST(StatusText, PrefixIsLabelCountLabel) {
    const PrefixCase cases[] = {
        {0x09, 5, u"Symbols: 5, image width: "},
        {0x09, 0, u"Symbols: 0, image width: "},
        {0x09, 12345, u"Symbols: 12345, image width: "},
        {0x09, 1000000, u"Symbols: 1000000, image width: "},
        {kLangRussian, 7, u"Количество символов: 7, ширина изображения: "},
    };
    for (const PrefixCase& c : cases) {
        EXPECT_EQ(statusPrefix(c.langId, c.count), c.expected);
    }
    // Lengths are in UTF-16 units: nine for the label, then the digits, then fifteen for the width
    // label. So 5 gives 25 and 12345 gives 29.
    EXPECT_EQ(statusPrefix(0x09, 5).size(), 25u);
    EXPECT_EQ(statusPrefix(0x09, 12345).size(), 29u);
}

TEST(StatusText, WidthReplacesWhateverFollowsThePrefix) {
    const std::u16string prefix = statusPrefix(0x09, 5);
    const std::u16string painted = statusWithWidth(prefix, prefix.size(), 230);
    EXPECT_EQ(painted, u"Symbols: 5, image width: 230");
    // Because the prefix length is passed, the old width 230 is cut off before 1040 is written.
    EXPECT_EQ(statusWithWidth(painted, prefix.size(), 1040), u"Symbols: 5, image width: 1040");
    EXPECT_EQ(statusWithWidth(painted, prefix.size(), 0), u"Symbols: 5, image width: 0");
    // A status shorter than the prefix length is kept whole.
    EXPECT_EQ(statusWithWidth(u"ab", 25, 9), u"ab9");
}

TEST(StatusText, DecimalRefusesNegativeNumbers) {
    EXPECT_EQ(decimal(0), u"0");
    EXPECT_EQ(decimal(2147483647), u"2147483647");
    EXPECT_THROW(decimal(-1), std::invalid_argument);
}

}  // namespace
}  // namespace vellumark
