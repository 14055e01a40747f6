/*
 * Converts between UTF-16 and UTF-8, putting U+FFFD in place of each unpaired surrogate or
 * malformed byte. It also cuts a text at its first NUL, and compares texts with CR, LF and CRLF
 * counted as the same line break. The two append helpers encode one code point, and the public
 * functions scan their input once, left to right.
 */
#include "vellumark/Utf.hpp"

namespace vellumark {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Expects a code point of at most 0x10FFFF. For example U+044F gives 0xC0|0x11 = 0xD1, then
// 0x80|0x0F = 0x8F.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// U+1F600 minus 0x10000 is 0xF600; its top bits 0x3D give 0xD83D and its low ten bits 0x200 give
// 0xDE00.
void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

}  // namespace

std::string toUtf8(std::u16string_view text) {
    std::string out;
    // Three bytes per unit is the most needed, since a BMP unit takes at most three and a
    // surrogate pair takes four bytes for two units.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A pair forms only when a high surrogate is followed by a low one; a lone surrogate of
        // either kind becomes U+FFFD.
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            const char32_t cp = 0x10000 + ((char32_t(unit) - 0xD800) << 10) +
                                (char32_t(text[i + 1]) - 0xDC00);
            appendUtf8(out, cp);
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string fromUtf8(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        int length = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        // Leads 0xC0, 0xC1 and 0xF5 to 0xFF, and stray continuation bytes, leave length at 0 and
        // so are invalid.
        if (lead < 0x80) {
            length = 1, cp = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, cp = lead & 0x1F, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, cp = lead & 0x0F, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, cp = lead & 0x07, minimum = 0x10000;
        }
        // The bounds check comes first, so the loop never reads past the end of bytes.
        bool valid = length > 0 && i + length <= bytes.size();
        for (int k = 1; valid && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        // minimum rejects overlong forms; E0 80 80 decodes to 0, which is below 0x800. Encoded
        // surrogates and values above 0x10FFFF fail too.
        valid = valid && cp >= minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (valid) {
            appendUtf16(out, cp);
            i += length;
        } else {
            out += static_cast<char16_t>(kReplacement);
            ++i;
        }
    }
    return out;
}

std::u16string_view untilFirstNul(std::u16string_view text) {
    // When there is no NUL, find returns npos and substr clamps it, so the whole text is returned.
    return text.substr(0, text.find(u'\0'));
}

namespace {

// The code unit at i, a line break read as LF; advances i past it.
char16_t nextUnit(std::u16string_view text, std::size_t& i) {
    // Expects i < text.size(). A CR swallows a following LF, so CRLF counts as one unit.
    const char16_t unit = text[i++];
    if (unit != u'\r') return unit;
    if (i < text.size() && text[i] == u'\n') ++i;
    return u'\n';
}

}  // namespace

// "a\r\nb", "a\rb" and "a\nb" all compare equal. Both texts must run out together, so an extra
// trailing unit on either side makes them differ.
bool sameTextAcrossLineBreaks(std::u16string_view a, std::u16string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
        if (nextUnit(a, i) != nextUnit(b, j)) return false;
    return i == a.size() && j == b.size();
}

}  // namespace vellumark
