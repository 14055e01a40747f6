// The status-bar text: the count prefix while typing, then the picture's width
// appended behind it once the picture has been painted.
#pragma once

#include <cstdint>
#include <string>

namespace vellumark {

// Writes n in plain decimal digits: no sign, grouping or leading zeros.
// Throws std::invalid_argument for a negative n.
std::u16string decimal(std::int64_t n);

// Count label + n in decimal + width label, for the language langId.
// Example, English, n = 5: u"Symbols: 5, image width: " (25 code units).
std::u16string statusPrefix(std::int32_t langId, std::int64_t characterCount);

// The first prefixLength code units of status (all of it when it is shorter)
// followed by width in decimal.
std::u16string statusWithWidth(const std::u16string& status, std::size_t prefixLength,
                               std::int64_t width);

}  // namespace vellumark
