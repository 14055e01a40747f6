// Runs an action once a given window has the keyboard focus: a popup menu's
// window takes it a moment after it is shown, and the main window gets it
// back a moment after the menu closes.
#pragma once

#include <chrono>
#include <functional>

class QObject;
class QWindow;

namespace vellumark {

// Calls action once: at once when window already has the focus, when it gets
// it, or after wait where the window system gives it none. Nothing is called
// when context is destroyed first.
void whenFocusWindowIs(QObject* context, QWindow* window, std::chrono::milliseconds wait,
                       std::function<void()> action);

}  // namespace vellumark
