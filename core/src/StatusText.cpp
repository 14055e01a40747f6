/*
 * Writes non-negative numbers as decimal UTF-16 text, and builds the status line (count label,
 * count, width label) whose width part can later be swapped.
 */
#include "vellumark/StatusText.hpp"

#include <stdexcept>

#include "vellumark/Texts.hpp"

namespace vellumark {

std::u16string decimal(std::int64_t n) {
    if (n < 0) throw std::invalid_argument("decimal: negative number");
    std::u16string digits;
    do {
        // Digits come out lowest first, so each is put in front; 305 goes "5", "05", "305". The
        // do-while makes 0 give "0".
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + n % 10));
        n /= 10;
    } while (n != 0);
    return digits;
}

std::u16string statusPrefix(std::int32_t langId, std::int64_t characterCount) {
    return countLabel(langId) + decimal(characterCount) + widthLabel(langId);
}

std::u16string statusWithWidth(const std::u16string& status, std::size_t prefixLength,
                               std::int64_t width) {
    // Keeps just the first prefixLength units, dropping any earlier width, then appends the new
    // one.
    return status.substr(0, prefixLength) + decimal(width);
}

}  // namespace vellumark
