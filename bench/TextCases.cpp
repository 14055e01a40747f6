/*
 * Builds the benchmark texts once, on the first call, into a function-local static vector. Each
 * text comes from a fixed seed, so every run types the same characters. textCase looks a name up
 * linearly in that vector.
 */
#include "TextCases.hpp"

#include <cstdint>
#include <stdexcept>

namespace vellumark::bench {
namespace {

// count characters drawn from alphabet by a fixed linear congruential sequence.
std::u16string drawn(const std::u16string& alphabet, std::size_t count, std::uint32_t seed) {
    std::u16string text;
    text.reserve(count);
    std::uint32_t state = seed;
    for (std::size_t i = 0; i < count; ++i) {
        // The upper bits of the state pick the character, because the lowest bits of this sequence
        // repeat with short periods.
        state = state * 1664525u + 1013904223u;
        text += alphabet[(state >> 16) % alphabet.size()];
    }
    return text;
}

std::u16string cyrillicLetters() {
    std::u16string letters;
    for (char16_t c = u'\u0410'; c <= u'\u044F'; ++c) letters += c;  // А..я
    return letters;
}

std::u16string url200() {
    const std::u16string head = u"https://vellumark.example/search?q=";
    // The head is 35 code units, so 165 are drawn and the URL is exactly 200 long.
    std::u16string url = head + drawn(u"abcdefghijklmnopqrstuvwxyz0123456789-_", 200 - head.size(), 7);
    return url;
}

}  // namespace

const std::vector<TextCase>& textCases() {
    static const std::vector<TextCase> cases{
        {"digits5596", drawn(u"0123456789", 5596, 1), true},
        {"alnum3391", drawn(u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:", 3391, 2), true},
        {"latin2331", drawn(u"abcdefghijklmnopqrstuvwxyz", 2331, 3), true},
        {"cyrillic1165", drawn(cyrillicLetters(), 1165, 4), true},
        {"url200", url200(), false},
        {"word5", u"hello", false},
    };
    return cases;
}

const TextCase& textCase(const std::string& name) {
    for (const TextCase& c : textCases())
        if (c.name == name) return c;
    throw std::out_of_range("no text case " + name);
}

}  // namespace vellumark::bench
