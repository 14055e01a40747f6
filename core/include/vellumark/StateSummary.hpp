// What a screen reader announces once the user pauses: in words, what a
// sighted user reads at a glance in the status bar and the picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vellumark {

// For an empty memo (characterCount 0) the prompt; otherwise the count label
// and the count, then pictureDescription: "Symbols: 5. Version 1, 21 × 21
// modules, 244 pixels". A text that has no symbol (pictureDescription none)
// gets the count alone, "Symbols: 3000.": the error box that follows its
// change says that there is none. Throws std::invalid_argument for a
// negative count.
std::u16string stateSummary(std::int32_t langId, std::int64_t characterCount,
                            const std::optional<std::u16string>& pictureDescription);

}  // namespace vellumark
