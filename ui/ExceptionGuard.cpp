#include "ExceptionGuard.hpp"

#include "vellumark/ExceptionText.hpp"
#include "vellumark/Texts.hpp"
#include "vellumark/Utf.hpp"

namespace vellumark {

void showExceptionBox(Platform& platform, const char* message) {
    platform.showMessageBox(exceptionBoxText(fromUtf8(message)), kProductName,
                            MessageIcon::Error);
}

}  // namespace vellumark
