// The picture's actions as a screen reader offers them, decided once for
// both front ends: what each does, its name, what it does in words, and the
// keys that do the same while the picture has the focus, each list in the
// user's language alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "KeyCodes.hpp"
#include "PictureKeys.hpp"

namespace vellumark {

// A key pressed with the modifiers held for it.
struct KeyChord {
    std::uint16_t key;
    ShiftState shift;
};

struct PictureAction {
    PictureKeyAction does;  // Click (auto-scale) or Copy
    std::u16string name;
    std::u16string description;
    // The keys that do it (pictureKeyAction maps each to does), and their
    // names, "Ctrl+C" or "Enter", in the same order.
    std::vector<KeyChord> chords;
    std::vector<std::u16string> keys;
};

// The actions in the order a reader lists them: auto-scale first, the one a
// reader performs by default and Windows' default action, then Copy.
std::vector<PictureAction> pictureActions(std::int32_t langId);

}  // namespace vellumark
