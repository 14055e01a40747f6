#include <gtest/gtest.h>

#include "MessageBoxes.hpp"
#include "vellumark/Texts.hpp"

namespace vellumark {
namespace {

// Each box in each language: its text, the product's name as its caption in
// both, and the icon as MessageBoxW's flag for its kind.
TEST(MessageBoxes, EachBoxHasItsTextTheProductsNameAndItsIcon) {
    const struct {
        const char* name;
        MessageBoxContent box;
        std::u16string text;  // the whole text, or where wholeText is false its first line
        bool wholeText;
        unsigned flag;
    } rows[] = {
        {"help, English", helpBox(0x09), u"Encoding text from clipboard on startup.\n", false, 0x40},
        {"help, Russian", helpBox(kLangRussian), u"При запуске кодируется текст из буфера обмена.\n",
         false, 0x40},
        {"encoding error, English", encodingErrorBox(0x09), u"Error. The text may be too long.\n",
         false, 0x10},
        {"encoding error, Russian", encodingErrorBox(kLangRussian),
         u"Ошибка. Возможно, текст слишком большой.\n", false, 0x10},
        {"exception", exceptionBox("Cannot open clipboard: Access is denied"),
         u"Cannot open clipboard: Access is denied.", true, 0x10},
        {"exception in UTF-8", exceptionBox("Ошибка"), u"Ошибка.", true, 0x10},
        {"exception without a message", exceptionBox(""), u"", true, 0x10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.wholeText ? row.box.text : row.box.text.substr(0, row.text.size()), row.text);
        EXPECT_EQ(row.box.caption, u"Vellumark");
        EXPECT_EQ(static_cast<unsigned>(row.box.icon), row.flag);
    }
}

}  // namespace
}  // namespace vellumark
