// The system's own description of an error code, for messages shown to the user.
#pragma once

#include <windows.h>

#include <string>

namespace vellumark::win32 {

// FormatMessageW's text for code, in UTF-8, without the trailing blanks, line
// breaks and full stops (the standard error box adds its own full stop).
// An unknown code gives "System error code N".
std::string systemMessage(DWORD code);

}  // namespace vellumark::win32
