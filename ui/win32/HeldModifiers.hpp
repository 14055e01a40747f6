// The modifier keys held with the key being handled.
#pragma once

#include <windows.h>

#include "KeyCodes.hpp"

namespace vellumark::win32 {

// Shift, Ctrl and Alt as the thread's key state has them when the key's
// message arrived. The Windows key is not read: the shell keeps its
// combinations for itself.
inline ShiftState heldModifiers() {
    return {GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0};
}

}  // namespace vellumark::win32
