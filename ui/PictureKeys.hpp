// The keyboard's road to the picture and back: what a key does in the memo
// and while the picture has the focus, and how the context menu opens for a
// keyboard user.
#pragma once

#include <cstdint>

#include "KeyCodes.hpp"

namespace vellumark {

enum class MemoKeyAction {
    Typed,         // the memo's own: typed or edited as the memo does it
    FocusPicture,  // the focus moves to the picture; nothing is typed
};

// The memo's action for key (a virtual-key code) pressed with shift held:
// Tab or Shift+Tab without Ctrl or Alt leaves for the picture, as it leaves
// a memo that wants no tabs (the key that leads back from the picture, too).
// Every other key is Typed, Ctrl+Tab included.
MemoKeyAction memoKeyAction(std::uint16_t key, ShiftState shift);

enum class PictureKeyAction {
    None,         // not the picture's: the key goes on as usual
    Click,        // what a left click does (auto-scale)
    Copy,         // what the menu's Copy does
    ContextMenu,  // the context menu, at the picture's top left corner
    NextControl,  // the focus moves on to the memo
};

// The picture's action for key (a virtual-key code) pressed with shift held:
// Enter or Space with no modifier is the click; Ctrl+C is Copy; the Menu
// key, with any, or Shift+F10 is the context menu; Tab or Shift+Tab without
// Ctrl or Alt moves on. Every other key is None.
PictureKeyAction pictureKeyAction(std::uint16_t key, ShiftState shift);

// Whether the picture's context menu opens with Copy ready for Enter: when
// the picture has the keyboard focus. Only the keyboard gives it the focus
// (a click leaves the focus where it was), so a keyboard user finds Copy
// ready, and a right click finds nothing chosen.
constexpr bool menuHasCopyReady(bool pictureHasFocus) { return pictureHasFocus; }

}  // namespace vellumark
