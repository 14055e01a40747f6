// The Windows virtual-key code of a Qt key, as the form's key handler takes it.
#pragma once

#include <cstdint>

namespace vellumark {

// The virtual-key code for qtKey (a Qt::Key): letters and digits by their
// upper-case character, the function keys F1 to F24 from 112, and the
// editing keys the memo knows; 0 for a key with no such code.
std::uint16_t virtualKeyCode(int qtKey);

}  // namespace vellumark
