#include <gtest/gtest.h>

#include "AccessibleChange.hpp"

namespace vellumark {
namespace {

// Each painting gives the description again: the reader hears of the first,
// and then only of one that differs.
TEST(AccessibleChange, OnlyARealChangeIsTold) {
    std::u16string current;
    const struct {
        const char16_t* text;
        bool told;
    } paintings[] = {
        {u"Blank picture", true},
        {u"Blank picture", false},
        {u"Version 1, 21 × 21 modules, 200 pixels", true},
        {u"Version 1, 21 × 21 modules, 200 pixels", false},
        {u"Version 1, 21 × 21 modules, 210 pixels", true},
        {u"", true},
        {u"", false},
    };
    for (const auto& painting : paintings) {
        EXPECT_EQ(changeAccessibleText(current, painting.text), painting.told);
        EXPECT_EQ(current, painting.text) << "the control holds the latest text either way";
    }
}

}  // namespace
}  // namespace vellumark
