#include <gtest/gtest.h>

#include "PictureKeys.hpp"

namespace vellumark {
namespace {

constexpr ShiftState kNone{};
constexpr ShiftState kShift{true, false, false, false};
constexpr ShiftState kControl{false, true, false, false};
constexpr ShiftState kAlt{false, false, true, false};
constexpr ShiftState kMeta{false, false, false, true};
constexpr ShiftState kAltGr{false, true, true, false};  // as Windows reports it
constexpr ShiftState kShiftControl{true, true, false, false};
constexpr ShiftState kShiftAlt{true, false, true, false};
constexpr ShiftState kShiftMeta{true, false, false, true};

struct KeyRow {
    const char* name;
    std::uint16_t key;
    ShiftState shift;
    PictureKeyAction action;
};

const KeyRow kKeys[] = {
    {"Enter", kVkReturn, kNone, PictureKeyAction::Click},
    {"Space", kVkSpace, kNone, PictureKeyAction::Click},
    {"Shift+Enter", kVkReturn, kShift, PictureKeyAction::None},
    {"Ctrl+Enter", kVkReturn, kControl, PictureKeyAction::None},
    {"Alt+Enter", kVkReturn, kAlt, PictureKeyAction::None},
    {"Meta+Enter", kVkReturn, kMeta, PictureKeyAction::None},
    {"Shift+Space", kVkSpace, kShift, PictureKeyAction::None},
    {"Ctrl+Space", kVkSpace, kControl, PictureKeyAction::None},
    {"AltGr+Space", kVkSpace, kAltGr, PictureKeyAction::None},
    {"Ctrl+C", kVkC, kControl, PictureKeyAction::Copy},
    {"C", kVkC, kNone, PictureKeyAction::None},
    {"Ctrl+Shift+C", kVkC, kShiftControl, PictureKeyAction::None},
    {"AltGr+C", kVkC, kAltGr, PictureKeyAction::None},
    {"Menu", kVkApps, kNone, PictureKeyAction::ContextMenu},
    {"Shift+Menu", kVkApps, kShift, PictureKeyAction::ContextMenu},
    {"Ctrl+Menu", kVkApps, kControl, PictureKeyAction::ContextMenu},
    {"Shift+F10", kVkF10, kShift, PictureKeyAction::ContextMenu},
    {"F10", kVkF10, kNone, PictureKeyAction::None},
    {"Ctrl+Shift+F10", kVkF10, kShiftControl, PictureKeyAction::None},
    {"Alt+Shift+F10", kVkF10, kShiftAlt, PictureKeyAction::None},
    {"Meta+Shift+F10", kVkF10, kShiftMeta, PictureKeyAction::None},
    {"Tab", kVkTab, kNone, PictureKeyAction::NextControl},
    {"Shift+Tab", kVkTab, kShift, PictureKeyAction::NextControl},
    {"Ctrl+Tab", kVkTab, kControl, PictureKeyAction::None},
    {"Alt+Tab", kVkTab, kAlt, PictureKeyAction::None},
    // The form's own keys pass the picture by: its key preview has them.
    {"Esc", kVkEscape, kNone, PictureKeyAction::None},
    {"F1", kVkF1, kNone, PictureKeyAction::None},
    {"A", 'A', kNone, PictureKeyAction::None},
    {"no key", 0, kNone, PictureKeyAction::None},
};

TEST(PictureKeys, EachKeyAndModifiersToItsAction) {
    for (const KeyRow& row : kKeys)
        EXPECT_EQ(pictureKeyAction(row.key, row.shift), row.action) << row.name;
}

struct MemoKeyRow {
    const char* name;
    std::uint16_t key;
    ShiftState shift;
    MemoKeyAction action;
};

const MemoKeyRow kMemoKeys[] = {
    {"Tab", kVkTab, kNone, MemoKeyAction::FocusPicture},
    {"Shift+Tab", kVkTab, kShift, MemoKeyAction::FocusPicture},
    {"Meta+Tab", kVkTab, kMeta, MemoKeyAction::FocusPicture},
    {"Ctrl+Tab", kVkTab, kControl, MemoKeyAction::Typed},
    {"Ctrl+Shift+Tab", kVkTab, kShiftControl, MemoKeyAction::Typed},
    {"Alt+Tab", kVkTab, kAlt, MemoKeyAction::Typed},
    {"Alt+Shift+Tab", kVkTab, kShiftAlt, MemoKeyAction::Typed},
    {"AltGr+Tab", kVkTab, kAltGr, MemoKeyAction::Typed},
    // The picture's own keys are the memo's to type.
    {"Enter", kVkReturn, kNone, MemoKeyAction::Typed},
    {"Space", kVkSpace, kNone, MemoKeyAction::Typed},
    {"Ctrl+C", kVkC, kControl, MemoKeyAction::Typed},
    {"Shift+F10", kVkF10, kShift, MemoKeyAction::Typed},
    {"Menu", kVkApps, kNone, MemoKeyAction::Typed},
    {"Esc", kVkEscape, kNone, MemoKeyAction::Typed},
    {"A", 'A', kNone, MemoKeyAction::Typed},
    {"no key", 0, kNone, MemoKeyAction::Typed},
};

TEST(MemoKeys, OnlyTabWithoutCtrlOrAltLeavesTheMemo) {
    for (const MemoKeyRow& row : kMemoKeys)
        EXPECT_EQ(memoKeyAction(row.key, row.shift), row.action) << row.name;
}

// The keys that lead from the memo to the picture lead back, and no others.
TEST(MemoKeys, TheRoadBackIsTheRoadThere) {
    for (const KeyRow& row : kKeys)
        EXPECT_EQ(memoKeyAction(row.key, row.shift) == MemoKeyAction::FocusPicture,
                  row.action == PictureKeyAction::NextControl)
            << row.name;
    for (const MemoKeyRow& row : kMemoKeys)
        EXPECT_EQ(pictureKeyAction(row.key, row.shift) == PictureKeyAction::NextControl,
                  row.action == MemoKeyAction::FocusPicture)
            << row.name;
}

}  // namespace
}  // namespace vellumark
