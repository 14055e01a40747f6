#include "PictureKeys.hpp"

namespace vellumark {

PictureKeyAction pictureKeyAction(std::uint16_t key, ShiftState shift) {
    const bool noModifier = !shift.shift && !shift.control && !shift.alt && !shift.meta;
    if ((key == kVkReturn || key == kVkSpace) && noModifier) return PictureKeyAction::Click;
    const bool shiftAlone = shift.shift && !shift.control && !shift.alt && !shift.meta;
    const bool controlAlone = !shift.shift && shift.control && !shift.alt && !shift.meta;
    if (key == kVkC && controlAlone) return PictureKeyAction::Copy;
    if (key == kVkApps || (key == kVkF10 && shiftAlone)) return PictureKeyAction::ContextMenu;
    if (key == kVkTab && !shift.control && !shift.alt) return PictureKeyAction::NextControl;
    return PictureKeyAction::None;
}

}  // namespace vellumark
