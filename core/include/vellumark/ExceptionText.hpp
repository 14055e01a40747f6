// The text of the standard exception box.
#pragma once

#include <string>

namespace vellumark {

// The message as the standard exception box shows it: a full stop is appended
// when the message is not empty and its last character sorts above '.'.
std::u16string exceptionBoxText(std::u16string message);

}  // namespace vellumark
