/*
 * Appends a full stop to a message whose last character sorts above '.'.
 */
#include "vellumark/ExceptionText.hpp"

namespace vellumark {

std::u16string exceptionBoxText(std::u16string message) {
    if (!message.empty() && message.back() > u'.') message += u'.';
    return message;
}

}  // namespace vellumark
