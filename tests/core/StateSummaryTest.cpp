#include <gtest/gtest.h>

#include <stdexcept>

#include "vellumark/StateSummary.hpp"
#include "vellumark/Texts.hpp"
#include "vellumark/Utf.hpp"

namespace vellumark {
namespace {

struct SummaryCase {
    std::int32_t langId;
    std::int64_t count;
    const char* description;  // none for a text without a symbol
    const char* expected;
};

const SummaryCase kCases[] = {
    {0x09, 5, "Version 1, 21 × 21 modules, 244 pixels", "Symbols: 5. Version 1, 21 × 21 modules, 244 pixels"},
    {kLangRussian, 1234, "Версия 2, 25 × 25 модулей, 222 пикселя",
     "Количество символов: 1234. Версия 2, 25 × 25 модулей, 222 пикселя"},
    // A text with no symbol: the count alone, since the error box says the rest.
    {0x09, 3000, nullptr, "Symbols: 3000."},
    {kLangRussian, 3000, nullptr, "Количество символов: 3000."},
    // An empty memo is told by its prompt, whatever the picture.
    {0x09, 0, "No symbol: the picture is blank", "Type text"},
    {kLangRussian, 0, "Кода нет: изображение пустое", "Введите текст"},
};

TEST(StateSummary, CountThenPictureOrThePrompt) {
    for (const SummaryCase& c : kCases) {
        SCOPED_TRACE(c.expected);
        const auto description =
            c.description ? std::optional(fromUtf8(c.description)) : std::nullopt;
        EXPECT_EQ(toUtf8(stateSummary(c.langId, c.count, description)), c.expected);
    }
}

TEST(StateSummary, NegativeCountIsAnError) {
    EXPECT_THROW(stateSummary(0x09, -1, u"x"), std::invalid_argument);
}

}  // namespace
}  // namespace vellumark
