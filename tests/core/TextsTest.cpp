/*
 * Checks the language rule and every localized text. primaryLanguage reduces a full identifier,
 * and only the Russian primary language selects Russian texts; any other, including zero, gives
 * English. Each text function is called for both languages and compared byte for byte after
 * toUtf8. The product name and copy caption are plain constants shared by both languages.
 */
#include <gtest/gtest.h>

#include "vellumark/Texts.hpp"
#include "vellumark/Utf.hpp"

namespace vellumark {
namespace {

struct LanguageCase {
    std::int32_t fullLanguageId;
    bool russian;
};

class LanguageRule : public ::testing::TestWithParam<LanguageCase> {};

// The Russian identifiers for Russia and for Moldova must both reach Russian after
// primaryLanguage, while Ukrainian and Belarusian must not.
TEST_P(LanguageRule, OnlyPrimaryRussianSelectsRussian) {
    const std::int32_t langId = primaryLanguage(GetParam().fullLanguageId);
    EXPECT_EQ(isRussian(langId), GetParam().russian);
    EXPECT_EQ(promptText(langId), GetParam().russian ? u"Введите текст" : u"Type text");
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageRule,
                         ::testing::Values(LanguageCase{0x0419, true},   // Russian, Russia
                                           LanguageCase{0x0819, true},   // Russian, Moldova
                                           LanguageCase{0x0019, true},   // neutral Russian
                                           LanguageCase{0x0422, false},  // Ukrainian
                                           LanguageCase{0x0423, false},  // Belarusian
                                           LanguageCase{0x0409, false},  // English
                                           LanguageCase{0x0009, false},
                                           LanguageCase{0x0000, false}));

// What a front end without Windows' own language identifiers reports: the
// identifiers Windows gives, each selecting the texts it names.
TEST(LanguageIdentifiers, ReportedForRussianAndForTheRest) {
    // languageIdFor is checked both for its raw value and for passing through the same
    // primaryLanguage and isRussian path that full identifiers take.
    const struct {
        bool russian;
        std::int32_t languageId;
    } rows[] = {{true, 0x0419}, {false, 0x0409}};
    for (const auto& row : rows) {
        EXPECT_EQ(languageIdFor(row.russian), row.languageId);
        EXPECT_EQ(isRussian(primaryLanguage(languageIdFor(row.russian))), row.russian);
    }
}

// The texts as UTF-8, byte for byte; each must come back exactly.
struct TextCase {
    const char* name;
    // A pointer to a function returning a const reference, so the table holds the text functions
    // themselves and the test can call each one with either language.
    const std::u16string& (*text)(std::int32_t);
    const char* russian;
    const char* english;
};

// Each row names a function and gives its expected UTF-8 in Russian, then in English; the name
// feeds SCOPED_TRACE so a failing row is identified.
const TextCase kTexts[] = {
    {"prompt", promptText, "Введите текст", "Type text"},
    {"countLabel", countLabel, "Количество символов: ", "Symbols: "},
    {"widthLabel", widthLabel, ", ширина изображения: ", ", image width: "},
    {"help", helpText,
     "При запуске кодируется текст из буфера обмена.\n"
     "Нажатие л.к. мыши по QR-коду - автомасштаб.\n"
     "Нажатие п.к. мыши по QR-коду - контекстное меню.\n"
     "Esc - выход из программы.\n"
     "\n"
     "Программа не требует установки, и работает оффлайн.\n"
     "\n"
     "Библиотека QR-кодов: qrcodegen\n"
     "https://www.nayuki.io/page/qr-code-generator-library\n"
     "\n"
     "MIT License\n"
     "\n"
     "Vellumark developers\n"
     "Декабрь 2026",
     "Encoding text from clipboard on startup.\n"
     "Pressing the left mouse button on the QR code - auto scale.\n"
     "Pressing the right mouse button on the QR code - context menu.\n"
     "Esc - exit from the program.\n"
     "\n"
     "The program does not require installation, and it works offline.\n"
     "\n"
     "QR code library: qrcodegen\n"
     "https://www.nayuki.io/page/qr-code-generator-library\n"
     "\n"
     "MIT License\n"
     "\n"
     "Vellumark developers\n"
     "December 2026"},
    {"error", errorText,
     "Ошибка. Возможно, текст слишком большой.\n"
     "\n"
     "Примерный максимальный размер текста, символов:\n"
     " - кириллица 1280\n"
     " - латиница 2310\n"
     " - цифры 5590",
     "Error. The text may be too long.\n"
     "\n"
     "Approximate maximum text size, characters:\n"
     " - cyrillic and other 1280\n"
     " - latin 2310\n"
     " - digits 5590"},
    {"memoName", memoAccessibleName, "Текст", "Text"},
    {"pictureName", pictureAccessibleName, "QR-код", "QR code"},
    {"noSymbol", noSymbolDescription, "Кода нет: изображение пустое",
     "No symbol: the picture is blank"},
    {"autoScaleAction", autoScaleActionName, "Автомасштаб", "Auto-scale"},
    {"autoScaleDescription", autoScaleActionDescription, "Подгоняет размер окна под QR-код",
     "Sizes the window to the QR code"},
    {"copyDescription", copyActionDescription, "Копирует изображение в буфер обмена",
     "Copies the picture to the clipboard"},
    {"enterKey", enterKeyName, "Ввод", "Enter"},
    {"spaceKey", spaceKeyName, "Пробел", "Space"},
    {"pictureCopied", pictureCopiedText, "Изображение скопировано в буфер обмена.",
     "Picture copied to the clipboard."},
    {"pictureNotCopied", pictureNotCopiedText, "Не удалось скопировать изображение.",
     "The picture could not be copied."},
};

TEST(Texts, BothLanguagesByteForByte) {
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.name);
        // 0x09 is a non-Russian identifier, which the language rule above shows selects English.
        EXPECT_EQ(toUtf8(c.text(kLangRussian)), c.russian);
        EXPECT_EQ(toUtf8(c.text(0x09)), c.english);
        // Every text, in both languages, must use LF alone and must not end in a line feed; the
        // checks run through pointers to the returned references.
        for (const std::u16string* text : {&c.text(kLangRussian), &c.text(0x09)}) {
            EXPECT_EQ(text->find(u'\r'), std::u16string::npos) << "lines end in LF alone";
            EXPECT_NE(text->back(), u'\n') << "no trailing line feed";
        }
    }
}

// These two are constants rather than functions of the language, so one value serves both.
TEST(Texts, NamesAreTheSameInBothLanguages) {
    EXPECT_EQ(kProductName, u"Vellumark");
    EXPECT_EQ(kCopyCaption, u"Copy");
}

}  // namespace
}  // namespace vellumark
