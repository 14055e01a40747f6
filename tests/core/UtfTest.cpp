/*
 * Tests the conversions between UTF-16 and UTF-8 and two string helpers. toUtf8 keeps CR LF and
 * NUL and replaces each unpaired surrogate, and fromUtf8 replaces malformed input. untilFirstNul
 * cuts at the first NUL, and sameTextAcrossLineBreaks compares texts whose line breaks are LF, CR
 * or CR LF.
 */
#include <gtest/gtest.h>

#include "vellumark/Utf.hpp"

namespace vellumark {
namespace {

struct ToUtf8Case {
    const char* name;
    std::u16string text;
    std::string bytes;
};

TEST(Utf, ToUtf8) {
    // Each unpaired unit becomes the same three-byte sequence, whether it is high or low and
    // whether it comes first or after text.
    const ToUtf8Case cases[] = {
        {"empty", u"", ""},
        {"ascii", u"abc", "abc"},
        {"CR LF kept", u"ab\r\ncd", std::string("ab\r\ncd")},
        {"cyrillic", u"Жы", "\xD0\x96\xD1\x8B"},
        {"three bytes", u"\u20AC", "\xE2\x82\xAC"},
        {"surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {"lone high", std::u16string(1, char16_t(0xD83D)), "\xEF\xBF\xBD"},
        {"lone low", std::u16string(1, char16_t(0xDE00)), "\xEF\xBF\xBD"},
        {"low then high", std::u16string{char16_t(0xDE00), char16_t(0xD83D)},
         "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"high at end after text", std::u16string{u'a', char16_t(0xD800)}, "a\xEF\xBF\xBD"},
        {"NUL kept", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
    };
    for (const ToUtf8Case& c : cases) {
        EXPECT_EQ(toUtf8(c.text), c.bytes) << c.name;
    }
}

TEST(Utf, FromUtf8RoundTripsAndReplacesMalformedBytes) {
    EXPECT_EQ(fromUtf8("Ab \xD0\x96 \xF0\x9F\x98\x80"), u"Ab Ж \U0001F600");
    const std::u16string fffd(1, char16_t(0xFFFD));
    EXPECT_EQ(fromUtf8("\xFF"), fffd);
    // Malformed input gets one replacement per rejected byte: two for the overlong pair, three for
    // the encoded surrogate and two for the truncated tail after a.
    EXPECT_EQ(fromUtf8("\xC0\xAF"), fffd + fffd) << "overlong";
    EXPECT_EQ(fromUtf8("\xED\xA0\x80"), fffd + fffd + fffd) << "encoded surrogate";
    EXPECT_EQ(fromUtf8("a\xE2\x82"), u"a" + fffd + fffd) << "truncated";
}

TEST(Utf, UntilFirstNul) {
    EXPECT_EQ(untilFirstNul(std::u16string(u"ab\0cd", 5)), u"ab");
    EXPECT_EQ(untilFirstNul(u"abc"), u"abc");
    EXPECT_EQ(untilFirstNul(std::u16string(u"\0x", 2)), u"");
}

TEST(Utf, SameTextAcrossLineBreaks) {
    struct Case {
        std::u16string_view a, b;
        bool same;
    };
    // CR LF, lone CR and lone LF each count as one break. So a\n\nb has two breaks against one in
    // a\r\nb, and two CRs are not one CR LF.
    const Case cases[] = {
        {u"a\nb\n", u"a\r\nb\r\n", true},
        {u"a\rb", u"a\r\nb", true},
        {u"a\r\n\nb", u"a\n\nb", true},
        {u"", u"", true},
        {u"a\n\nb", u"a\r\nb", false},
        {u"a\r\rb", u"a\r\nb", false},
        {u"ab", u"ab\n", false},
        {u"ab\r\n", u"ab", false},
        {u"a\nb", u"a b", false},
    };
    for (const Case& c : cases) {
        // Each case is also checked with its arguments swapped, so the comparison must be
        // symmetric.
        EXPECT_EQ(sameTextAcrossLineBreaks(c.a, c.b), c.same) << toUtf8(c.a) << " | " << toUtf8(c.b);
        EXPECT_EQ(sameTextAcrossLineBreaks(c.b, c.a), c.same) << toUtf8(c.b) << " | " << toUtf8(c.a);
    }
}

}  // namespace
}  // namespace vellumark
