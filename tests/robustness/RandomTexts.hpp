// Random memo texts from a fixed seed, in five alphabets, with lengths spread
// so that every symbol version from 1 to 40 occurs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

namespace vellumark::testing {

enum class Alphabet { Numeric, Alphanumeric, Ascii, Cyrillic, Astral };
constexpr int kAlphabetCount = 5;

inline const char* alphabetName(Alphabet alphabet) {
    static const char* const kNames[] = {"numeric", "alphanumeric", "ASCII", "Cyrillic", "astral"};
    return kNames[static_cast<int>(alphabet)];
}

// The most characters of the alphabet that fit into version 40 at level
// Medium: 5,596 digits, 3,391 alphanumerics, 2,331 bytes, of which a Cyrillic
// letter takes 2 and an astral character 4.
inline int mostCharactersThatFit(Alphabet alphabet) {
    static const int kMost[] = {5596, 3391, 2331, 1165, 582};
    return kMost[static_cast<int>(alphabet)];
}

class RandomTexts {
public:
    explicit RandomTexts(std::uint32_t seed) : engine_(seed) {}

    // A text of the alphabet whose length falls in stratum k of strata: the
    // length is the largest that fits times r squared, r drawn from
    // [k / strata, (k + 1) / strata). A symbol's capacity grows with about the
    // square of its version, so equal strata of r give every version its share.
    std::u16string text(Alphabet alphabet, int stratum, int strata) {
        const double r = (stratum + unit()) / strata;
        const int length = std::max(1, static_cast<int>(mostCharactersThatFit(alphabet) * r * r));
        const std::size_t units = length * (alphabet == Alphabet::Astral ? 2 : 1);
        std::u16string out;
        while (out.size() < units) append(out, alphabet, units - out.size());
        return out;
    }

private:
    // Uniform in [0, 1), from the engine's raw output, which the standard fixes.
    double unit() { return (engine_() >> 5) / 134217728.0; }
    std::uint32_t below(std::uint32_t n) { return engine_() % n; }

    // Appends one character, or a line break where room is left for one.
    void append(std::u16string& out, Alphabet alphabet, std::size_t room) {
        static const char kAlphanumerics[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
        switch (alphabet) {
            case Alphabet::Numeric:
                out += static_cast<char16_t>(u'0' + below(10));
                break;
            case Alphabet::Alphanumeric:
                out += static_cast<char16_t>(kAlphanumerics[below(45)]);
                break;
            case Alphabet::Ascii:  // printable characters, now and then a line break
                if (below(40) == 0 && room >= 2)
                    out += u"\r\n";
                else
                    out += static_cast<char16_t>(0x20 + below(95));
                break;
            case Alphabet::Cyrillic:  // U+0400 to U+04FF
                out += static_cast<char16_t>(0x0400 + below(0x100));
                break;
            case Alphabet::Astral: {  // any code point of planes 1 to 16, as a surrogate pair
                const std::uint32_t cp = 0x10000 + below(0x100000);
                out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
                out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
                break;
            }
        }
    }

    std::mt19937 engine_;
};

}  // namespace vellumark::testing
