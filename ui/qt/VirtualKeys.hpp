// Qt's keys as the form's key handler takes them: Windows virtual-key codes
// and the modifiers held.
#pragma once

#include <Qt>
#include <cstdint>

#include "KeyCodes.hpp"

namespace vellumark {

// The virtual-key code for qtKey (a Qt::Key): letters and digits by their
// upper-case character, the function keys F1 to F24 from 112, the editing
// keys the memo knows (Backtab as the Tab it is) and the Menu key; 0 for a
// key with no such code.
std::uint16_t virtualKeyCode(int qtKey);

// The modifiers held, as Windows would report them: AltGr (Qt's group
// switch) as Ctrl and Alt together; the keypad's mark is no modifier.
ShiftState shiftStateOf(Qt::KeyboardModifiers modifiers);

}  // namespace vellumark
