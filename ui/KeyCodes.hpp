// Keys as the form's handlers take them: Windows virtual-key codes, which the
// Win32 front end gets as they are and the Qt one maps its keys to, and the
// modifier keys held with a key.
#pragma once

#include <cstdint>

namespace vellumark {

constexpr std::uint16_t kVkTab = 0x09;
constexpr std::uint16_t kVkReturn = 0x0D;
constexpr std::uint16_t kVkEscape = 0x1B;
constexpr std::uint16_t kVkSpace = 0x20;
constexpr std::uint16_t kVkC = 0x43;     // the letter keys are their capitals
constexpr std::uint16_t kVkApps = 0x5D;  // the Menu key
constexpr std::uint16_t kVkF1 = 0x70;
constexpr std::uint16_t kVkF10 = 0x79;

// Modifier keys held with a key. AltGr counts as Ctrl and Alt together, as
// Windows reports it. Meta (the Super key) only Qt reports: on Windows the
// shell keeps the Windows key's combinations for itself.
struct ShiftState {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool meta = false;
};

}  // namespace vellumark
