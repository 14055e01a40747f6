// Every interface text of Vellumark, in Russian and in English, and the rule
// that picks one of the two languages.
#pragma once

#include <cstdint>
#include <string>

namespace vellumark {

// The primary-language part of a Windows language identifier (its low 10 bits).
constexpr std::int32_t kPrimaryLanguageMask = 0x3FF;

// LANG_RUSSIAN: the one primary language that selects the Russian texts.
constexpr std::int32_t kLangRussian = 0x19;

// The product name: window caption, application title and message-box caption
// in every language.
inline const std::u16string kProductName = u"Vellumark";

// The caption of the picture's one context-menu item, the same in every language.
inline const std::u16string kCopyCaption = u"Copy";

// Reduces a full language identifier (primary language and sublanguage) to
// its primary language, as the form stores it.
constexpr std::int32_t primaryLanguage(std::int32_t languageId) {
    return languageId & kPrimaryLanguageMask;
}

// True when langId (already reduced to its primary language) selects Russian;
// every other value, Ukrainian and Belarusian included, selects English.
constexpr bool isRussian(std::int32_t langId) { return langId == kLangRussian; }

// The full language identifier that a front end without Windows' own reports
// for the user's language: Russian (Russia), 0x0419, when it is Russian, and
// English (United States), 0x0409, for every other, since the texts tell
// only Russian from the rest.
constexpr std::int32_t languageIdFor(bool russian) {
    constexpr std::int32_t kSublangDefault = 0x0400;    // SUBLANG_DEFAULT << 10
    constexpr std::int32_t kLanguageEnglishUs = 0x0409;  // LANG_ENGLISH, SUBLANG_ENGLISH_US
    return russian ? (kLangRussian | kSublangDefault) : kLanguageEnglishUs;
}

// The prompt shown in the status bar while there is no text.
const std::u16string& promptText(std::int32_t langId);

// The label in front of the character count; ends in a blank.
const std::u16string& countLabel(std::int32_t langId);

// The label between the count and the picture's width; begins with ", ",
// ends in a blank.
const std::u16string& widthLabel(std::int32_t langId);

// The F1 help text: lines separated by a single LF, no trailing LF.
const std::u16string& helpText(std::int32_t langId);

// The text of the encoding-error box: lines separated by a single LF, no
// trailing LF. Its figures are fixed wording, not computed limits.
const std::u16string& errorText(std::int32_t langId);

// The accessible names that a screen reader says for the memo and for the
// picture.
const std::u16string& memoAccessibleName(std::int32_t langId);
const std::u16string& pictureAccessibleName(std::int32_t langId);

// The picture's accessible description while it shows no symbol (no text, or
// a text that failed to encode): a blank picture.
const std::u16string& noSymbolDescription(std::int32_t langId);

// The name of the picture's accessible action that a left click performs;
// its other action is Copy, named kCopyCaption as the menu writes it.
const std::u16string& autoScaleActionName(std::int32_t langId);

// What the picture's two actions do, in words a screen reader reads.
const std::u16string& autoScaleActionDescription(std::int32_t langId);
const std::u16string& copyActionDescription(std::int32_t langId);

// The names of the keys that carry a word rather than a letter, as a screen
// reader lists an action's keys.
const std::u16string& enterKeyName(std::int32_t langId);
const std::u16string& spaceKeyName(std::int32_t langId);

// What a screen reader says after Copy: the picture is on the clipboard, or
// it could not be put there. Sentences, each with its full stop.
const std::u16string& pictureCopiedText(std::int32_t langId);
const std::u16string& pictureNotCopiedText(std::int32_t langId);

}  // namespace vellumark
