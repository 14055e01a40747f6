/*
 * Maps a key and its modifiers to what the memo, or the picture while focused, does with it; both
 * use one Tab rule, so Tab leads each way.
 */
#include "PictureKeys.hpp"

namespace vellumark {
namespace {

// Tab moves the focus on, either way; with Ctrl or Alt it is another key's.
bool movesFocusOn(std::uint16_t key, ShiftState shift) {
    return key == kVkTab && !shift.control && !shift.alt;
}

}  // namespace

MemoKeyAction memoKeyAction(std::uint16_t key, ShiftState shift) {
    return movesFocusOn(key, shift) ? MemoKeyAction::FocusPicture : MemoKeyAction::Typed;
}

PictureKeyAction pictureKeyAction(std::uint16_t key, ShiftState shift) {
    const bool noModifier = !shift.shift && !shift.control && !shift.alt && !shift.meta;
    if ((key == kVkReturn || key == kVkSpace) && noModifier) return PictureKeyAction::Click;
    const bool shiftAlone = shift.shift && !shift.control && !shift.alt && !shift.meta;
    const bool controlAlone = !shift.shift && shift.control && !shift.alt && !shift.meta;
    if (key == kVkC && controlAlone) return PictureKeyAction::Copy;
    // The Menu key ignores modifiers, but F10 counts only with Shift alone: plain F10 or
    // Ctrl+Shift+F10 gives None.
    if (key == kVkApps || (key == kVkF10 && shiftAlone)) return PictureKeyAction::ContextMenu;
    // Shift and Meta do not matter here, so Meta+Tab also moves on.
    if (movesFocusOn(key, shift)) return PictureKeyAction::NextControl;
    return PictureKeyAction::None;
}

}  // namespace vellumark
