/*
 * Checks that pictureDescription states a symbol's version, module count and pixel width in
 * Russian and in English, with Russian nouns in the form their number's last digits call for. It
 * also checks that a negative width throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "vellumark/PictureDescription.hpp"
#include "vellumark/Texts.hpp"
#include "vellumark/Utf.hpp"

namespace vellumark {
namespace {

// One row holds the arguments and the exact UTF-8 text each language must give for them.
struct DescriptionCase {
    int version;
    int modules;
    int width;
    const char* russian;
    const char* english;
};

// The Russian nouns follow their number's last digits: 1 and 21 take one
// form, 2 to 4 and 22 to 24 another, 5 to 20 and 11 to 14 (also 111 to 114)
// the third.
const DescriptionCase kCases[] = {
    {4, 33, 267, "Версия 4, 33 × 33 модуля, 267 пикселей", "Version 4, 33 × 33 modules, 267 pixels"},
    {1, 21, 201, "Версия 1, 21 × 21 модуль, 201 пиксель", "Version 1, 21 × 21 modules, 201 pixels"},
    {2, 25, 222, "Версия 2, 25 × 25 модулей, 222 пикселя", "Version 2, 25 × 25 modules, 222 pixels"},
    {40, 177, 1111, "Версия 40, 177 × 177 модулей, 1111 пикселей",
     "Version 40, 177 × 177 modules, 1111 pixels"},
    {10, 57, 112, "Версия 10, 57 × 57 модулей, 112 пикселей", "Version 10, 57 × 57 modules, 112 pixels"},
    {23, 109, 1004, "Версия 23, 109 × 109 модулей, 1004 пикселя",
     "Version 23, 109 × 109 modules, 1004 pixels"},
    {1, 21, 1, "Версия 1, 21 × 21 модуль, 1 пиксель", "Version 1, 21 × 21 modules, 1 pixel"},
    {1, 21, 0, "Версия 1, 21 × 21 модуль, 0 пикселей", "Version 1, 21 × 21 modules, 0 pixels"},
};

TEST(PictureDescription, BothLanguages) {
    for (const DescriptionCase& c : kCases) {
        SCOPED_TRACE(c.english);
        // The description comes back as UTF-16, so it is converted with toUtf8 before being
        // compared with the UTF-8 literals.
        EXPECT_EQ(toUtf8(pictureDescription(kLangRussian, c.version, c.modules, c.width)), c.russian);
        // In English only a count of exactly 1 takes the singular "pixel"; 21 modules stay plural.
        EXPECT_EQ(toUtf8(pictureDescription(0x09, c.version, c.modules, c.width)), c.english);
    }
}

TEST(PictureDescription, NegativeWidthIsAnError) {
    EXPECT_THROW(pictureDescription(0x09, 1, 21, -1), std::invalid_argument);
}

}  // namespace
}  // namespace vellumark
