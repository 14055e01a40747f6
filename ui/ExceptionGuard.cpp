/*
 * Shows an exception that nothing else caught in the standard exception box.
 */
#include "ExceptionGuard.hpp"

#include "MessageBoxes.hpp"

namespace vellumark {

void showExceptionBox(Platform& platform, const char* message) {
    platform.showMessageBox(exceptionBox(message));
}

}  // namespace vellumark
