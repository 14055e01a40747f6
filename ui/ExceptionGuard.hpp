// The outermost guard of the program and of every event it handles: an
// exception that nothing else caught is shown in the standard exception box.
#pragma once

#include <exception>
#include <utility>

#include "Platform.hpp"

namespace vellumark {

// Shows the standard exception box for message (UTF-8): exceptionBox.
void showExceptionBox(Platform& platform, const char* message);

// Runs action; any exception that leaves it is shown by showExceptionBox, its
// what() for a std::exception and an empty message for anything else. Returns
// true when action ran to its end.
template <class Action>
bool runGuarded(Platform& platform, Action&& action) {
    try {
        std::forward<Action>(action)();
        return true;
    } catch (const std::exception& e) {
        showExceptionBox(platform, e.what());
    } catch (...) {
        showExceptionBox(platform, "");
    }
    return false;
}

}  // namespace vellumark
