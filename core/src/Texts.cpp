/*
 * Holds each user-visible text as a Russian and English pair, and gives out the one for a language
 * id. isRussian decides; whenever it is false the English text is returned. The pairs are
 * namespace-scope constants, so the references the accessors return stay valid for the life of the
 * program.
 */
#include "vellumark/Texts.hpp"

namespace vellumark {
namespace {

// Each constant below lists the Russian text first and the English second, in the order of these
// two fields.
struct TextPair {
    std::u16string russian;
    std::u16string english;

    // Returns a reference into the pair, not a copy.
    const std::u16string& pick(std::int32_t langId) const {
        return isRussian(langId) ? russian : english;
    }
};

const TextPair kPrompt{u"Введите текст", u"Type text"};

// Ends in a blank because statusPrefix and stateSummary append the count straight after it.
const TextPair kCountLabel{u"Количество символов: ", u"Symbols: "};

// Starts with a comma so it reads after the count in statusPrefix. stateSummary does not use it,
// because its picture description already gives the width.
const TextPair kWidthLabel{u", ширина изображения: ", u", image width: "};

// Lines are split by "\n", and an empty line separates the groups, in both languages alike.
const TextPair kHelp{
    u"При запуске кодируется текст из буфера обмена.\n"
    u"Нажатие л.к. мыши по QR-коду - автомасштаб.\n"
    u"Нажатие п.к. мыши по QR-коду - контекстное меню.\n"
    u"Esc - выход из программы.\n"
    u"\n"
    u"Программа не требует установки, и работает оффлайн.\n"
    u"\n"
    u"Библиотека QR-кодов: qrcodegen\n"
    u"https://www.nayuki.io/page/qr-code-generator-library\n"
    u"\n"
    u"MIT License\n"
    u"\n"
    u"Vellumark developers\n"
    u"Декабрь 2026",

    u"Encoding text from clipboard on startup.\n"
    u"Pressing the left mouse button on the QR code - auto scale.\n"
    u"Pressing the right mouse button on the QR code - context menu.\n"
    u"Esc - exit from the program.\n"
    u"\n"
    u"The program does not require installation, and it works offline.\n"
    u"\n"
    u"QR code library: qrcodegen\n"
    u"https://www.nayuki.io/page/qr-code-generator-library\n"
    u"\n"
    u"MIT License\n"
    u"\n"
    u"Vellumark developers\n"
    u"December 2026"};

// The character figures here are only text shown to the user; nothing in this file reads or checks
// them.
const TextPair kError{
    u"Ошибка. Возможно, текст слишком большой.\n"
    u"\n"
    u"Примерный максимальный размер текста, символов:\n"
    u" - кириллица 1280\n"
    u" - латиница 2310\n"
    u" - цифры 5590",

    u"Error. The text may be too long.\n"
    u"\n"
    u"Approximate maximum text size, characters:\n"
    u" - cyrillic and other 1280\n"
    u" - latin 2310\n"
    u" - digits 5590"};

// Accessible names for the text box and the picture, returned by memoAccessibleName and
// pictureAccessibleName.
const TextPair kMemoName{u"Текст", u"Text"};

const TextPair kPictureName{u"QR-код", u"QR code"};

const TextPair kAutoScaleAction{u"Автомасштаб", u"Auto-scale"};

// Description paired with the auto-scale action name, returned by autoScaleActionDescription.
const TextPair kAutoScaleDescription{u"Подгоняет размер окна под QR-код",
                                     u"Sizes the window to the QR code"};

const TextPair kCopyDescription{u"Копирует изображение в буфер обмена",
                                u"Copies the picture to the clipboard"};

// Key names, returned by enterKeyName and spaceKeyName.
const TextPair kEnterKey{u"Ввод", u"Enter"};

const TextPair kSpaceKey{u"Пробел", u"Space"};

// One or the other is returned by pictureCopiedText or pictureNotCopiedText, depending on how the
// copy went.
const TextPair kPictureCopied{u"Изображение скопировано в буфер обмена.",
                              u"Picture copied to the clipboard."};

const TextPair kPictureNotCopied{u"Не удалось скопировать изображение.",
                                 u"The picture could not be copied."};

// Returned by noSymbolDescription.
const TextPair kNoSymbol{u"Кода нет: изображение пустое", u"No symbol: the picture is blank"};

}  // namespace

// Each accessor is a single pick on its pair, so adding a text needs a pair above and one line
// here.
const std::u16string& promptText(std::int32_t langId) { return kPrompt.pick(langId); }
const std::u16string& countLabel(std::int32_t langId) { return kCountLabel.pick(langId); }
const std::u16string& widthLabel(std::int32_t langId) { return kWidthLabel.pick(langId); }
const std::u16string& helpText(std::int32_t langId) { return kHelp.pick(langId); }
const std::u16string& errorText(std::int32_t langId) { return kError.pick(langId); }
const std::u16string& memoAccessibleName(std::int32_t langId) { return kMemoName.pick(langId); }
const std::u16string& pictureAccessibleName(std::int32_t langId) {
    return kPictureName.pick(langId);
}
const std::u16string& noSymbolDescription(std::int32_t langId) { return kNoSymbol.pick(langId); }
const std::u16string& autoScaleActionName(std::int32_t langId) {
    return kAutoScaleAction.pick(langId);
}
const std::u16string& autoScaleActionDescription(std::int32_t langId) {
    return kAutoScaleDescription.pick(langId);
}
const std::u16string& copyActionDescription(std::int32_t langId) {
    return kCopyDescription.pick(langId);
}
const std::u16string& enterKeyName(std::int32_t langId) { return kEnterKey.pick(langId); }
const std::u16string& spaceKeyName(std::int32_t langId) { return kSpaceKey.pick(langId); }
const std::u16string& pictureCopiedText(std::int32_t langId) { return kPictureCopied.pick(langId); }
const std::u16string& pictureNotCopiedText(std::int32_t langId) {
    return kPictureNotCopied.pick(langId);
}

}  // namespace vellumark
