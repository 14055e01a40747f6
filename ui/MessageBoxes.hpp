// The program's message boxes and what each shows, decided once: the front
// ends show a box as it is given, modal, with one OK button. The caption is
// the product's name in every language.
#pragma once

#include <cstdint>
#include <string>

namespace vellumark {

// The icon of a message box; the values are those of MessageBoxW's flags.
enum class MessageIcon : unsigned {
    Error = 0x10,        // MB_ICONERROR
    Information = 0x40,  // MB_ICONINFORMATION
};

struct MessageBoxContent {
    std::u16string text;  // plain text, its lines separated as given
    std::u16string caption;
    MessageIcon icon;
};

// F1's box: the help text in the language of langId, with the information icon.
MessageBoxContent helpBox(std::int32_t langId);

// The box of a text that cannot be encoded: the error text in the language
// of langId, with the error icon.
MessageBoxContent encodingErrorBox(std::int32_t langId);

// The standard exception box for an exception's message (UTF-8, empty for an
// exception without one): the message with the full-stop rule, with the
// error icon.
MessageBoxContent exceptionBox(const char* message);

}  // namespace vellumark
