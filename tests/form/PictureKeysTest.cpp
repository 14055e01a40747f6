/*
 * Table-driven checks that pictureKeyAction and memoKeyAction map each key code and modifier set
 * to the expected action for the picture and for the memo. Both tests walk the same kKeys table,
 * so each row checks both functions. A new key or modifier combination needs only a new row, which
 * must give both expected results.
 */
#include <gtest/gtest.h>

#include "PictureKeys.hpp"

namespace vellumark {
namespace {

constexpr ShiftState kNone{};
constexpr ShiftState kShift{true, false, false, false};
constexpr ShiftState kControl{false, true, false, false};
constexpr ShiftState kAlt{false, false, true, false};
constexpr ShiftState kMeta{false, false, false, true};
// Control and Alt set together. The rows expect Space, C and Tab with it to do nothing on the
// picture and to stay typed in the memo.
constexpr ShiftState kAltGr{false, true, true, false};  // as Windows reports it
constexpr ShiftState kShiftControl{true, true, false, false};
constexpr ShiftState kShiftAlt{true, false, true, false};
constexpr ShiftState kShiftMeta{true, false, false, true};

// Each key with the picture's action for it and the memo's: only the keys
// that lead from the picture on to the memo lead from the memo to the picture.
struct KeyRow {
    const char* name;
    std::uint16_t key;
    ShiftState shift;
    PictureKeyAction picture;
    MemoKeyAction memo;
};

constexpr MemoKeyAction kTyped = MemoKeyAction::Typed;
// Only the Tab rows with no modifier, Shift or Meta expect kLeaves. Any Ctrl or Alt, AltGr
// included, keeps Tab in the memo.
constexpr MemoKeyAction kLeaves = MemoKeyAction::FocusPicture;

// Menu gives ContextMenu with no modifier, Shift or Ctrl. F10 gives it only with Shift alone, so
// adding Ctrl, Alt or Meta gives None. The row "no key", with code 0, checks that an empty key
// gives None and Typed.
const KeyRow kKeys[] = {
    {"Enter", kVkReturn, kNone, PictureKeyAction::Click, kTyped},
    {"Space", kVkSpace, kNone, PictureKeyAction::Click, kTyped},
    {"Shift+Enter", kVkReturn, kShift, PictureKeyAction::None, kTyped},
    {"Ctrl+Enter", kVkReturn, kControl, PictureKeyAction::None, kTyped},
    {"Alt+Enter", kVkReturn, kAlt, PictureKeyAction::None, kTyped},
    {"Meta+Enter", kVkReturn, kMeta, PictureKeyAction::None, kTyped},
    {"Shift+Space", kVkSpace, kShift, PictureKeyAction::None, kTyped},
    {"Ctrl+Space", kVkSpace, kControl, PictureKeyAction::None, kTyped},
    {"AltGr+Space", kVkSpace, kAltGr, PictureKeyAction::None, kTyped},
    {"Ctrl+C", kVkC, kControl, PictureKeyAction::Copy, kTyped},
    {"C", kVkC, kNone, PictureKeyAction::None, kTyped},
    {"Ctrl+Shift+C", kVkC, kShiftControl, PictureKeyAction::None, kTyped},
    {"AltGr+C", kVkC, kAltGr, PictureKeyAction::None, kTyped},
    {"Menu", kVkApps, kNone, PictureKeyAction::ContextMenu, kTyped},
    {"Shift+Menu", kVkApps, kShift, PictureKeyAction::ContextMenu, kTyped},
    {"Ctrl+Menu", kVkApps, kControl, PictureKeyAction::ContextMenu, kTyped},
    {"Shift+F10", kVkF10, kShift, PictureKeyAction::ContextMenu, kTyped},
    {"F10", kVkF10, kNone, PictureKeyAction::None, kTyped},
    {"Ctrl+Shift+F10", kVkF10, kShiftControl, PictureKeyAction::None, kTyped},
    {"Alt+Shift+F10", kVkF10, kShiftAlt, PictureKeyAction::None, kTyped},
    {"Meta+Shift+F10", kVkF10, kShiftMeta, PictureKeyAction::None, kTyped},
    {"Tab", kVkTab, kNone, PictureKeyAction::NextControl, kLeaves},
    {"Shift+Tab", kVkTab, kShift, PictureKeyAction::NextControl, kLeaves},
    {"Meta+Tab", kVkTab, kMeta, PictureKeyAction::NextControl, kLeaves},
    {"Ctrl+Tab", kVkTab, kControl, PictureKeyAction::None, kTyped},
    {"Ctrl+Shift+Tab", kVkTab, kShiftControl, PictureKeyAction::None, kTyped},
    {"Alt+Tab", kVkTab, kAlt, PictureKeyAction::None, kTyped},
    {"Alt+Shift+Tab", kVkTab, kShiftAlt, PictureKeyAction::None, kTyped},
    {"AltGr+Tab", kVkTab, kAltGr, PictureKeyAction::None, kTyped},
    // The form's own keys pass the picture by: its key preview has them.
    {"Esc", kVkEscape, kNone, PictureKeyAction::None, kTyped},
    {"F1", kVkF1, kNone, PictureKeyAction::None, kTyped},
    {"A", 'A', kNone, PictureKeyAction::None, kTyped},
    {"no key", 0, kNone, PictureKeyAction::None, kTyped},
};

TEST(PictureKeys, EachKeyAndModifiersToItsAction) {
    // Streaming row.name names the failing combination, since one test covers every row.
    for (const KeyRow& row : kKeys)
        EXPECT_EQ(pictureKeyAction(row.key, row.shift), row.picture) << row.name;
}

TEST(MemoKeys, OnlyTabWithoutCtrlOrAltLeavesTheMemo) {
    // A row with kLeaves here always has NextControl in pictureKeyAction, so Tab moves focus both
    // ways between memo and picture.
    for (const KeyRow& row : kKeys)
        EXPECT_EQ(memoKeyAction(row.key, row.shift), row.memo) << row.name;
}

}  // namespace
}  // namespace vellumark
