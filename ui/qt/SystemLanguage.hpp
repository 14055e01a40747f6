// The user's language as the window system reports it.
#pragma once

#include <cstdint>

namespace vellumark {

// A Windows language identifier for the system locale as Qt reads it (LC_ALL,
// LC_MESSAGES, LANG, LANGUAGE): 0x0419 for Russian, 0x0409 for every other
// language, since the form tells only Russian from the rest.
std::int32_t systemLanguageId();

}  // namespace vellumark
