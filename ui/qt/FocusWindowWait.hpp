// Runs an action once a given window has the keyboard focus: a popup menu's
// window takes it a moment after it is shown, and the main window gets it
// back a moment after the menu closes.
#pragma once

#include <chrono>
#include <functional>

class QObject;
class QWindow;

namespace vellumark {

// The longest wait for the focus to reach the window: where the window
// system moves no focus (none reaches a menu's window, or none comes back),
// what waits runs after it all the same.
inline constexpr std::chrono::milliseconds kFocusWindowWait{300};

// Calls action once: at once when window already has the focus, when it gets
// it, or after kFocusWindowWait where the window system gives it none.
// Nothing is called when context is destroyed first.
void whenFocusWindowIs(QObject* context, QWindow* window, std::function<void()> action);

}  // namespace vellumark
