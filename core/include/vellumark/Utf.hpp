// Conversions between the window system's UTF-16 strings and UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace vellumark {

// UTF-16 to UTF-8. Every unpaired surrogate becomes U+FFFD (EF BF BD); every
// other code unit, NUL and CR LF included, is kept as it stands.
std::string toUtf8(std::u16string_view text);

// UTF-8 to UTF-16. Every malformed, overlong or truncated sequence becomes
// U+FFFD, so any bytes (an exception's message, say) can be shown.
std::u16string fromUtf8(std::string_view bytes);

// The text up to, not including, its first NUL: what the clipboard's text
// means to the window system.
std::u16string_view untilFirstNul(std::u16string_view text);

// Whether two texts read the same once every line break (CR LF, a lone CR or
// a lone LF) counts as one: a memo gives its line breaks back as CR LF,
// whatever the text it was given had.
bool sameTextAcrossLineBreaks(std::u16string_view a, std::u16string_view b);

}  // namespace vellumark
