/*
 * Builds each message box with the product's name as its caption: the help and encoding-error
 * texts in langId's language, and an exception's UTF-8 message after conversion to UTF-16.
 */
#include "MessageBoxes.hpp"

#include "vellumark/ExceptionText.hpp"
#include "vellumark/Texts.hpp"
#include "vellumark/Utf.hpp"

namespace vellumark {

MessageBoxContent helpBox(std::int32_t langId) {
    return {helpText(langId), kProductName, MessageIcon::Information};
}

MessageBoxContent encodingErrorBox(std::int32_t langId) {
    return {errorText(langId), kProductName, MessageIcon::Error};
}

MessageBoxContent exceptionBox(const char* message) {
    return {exceptionBoxText(fromUtf8(message)), kProductName, MessageIcon::Error};
}

}  // namespace vellumark
