// The clipboard as the main window uses it: its Unicode text in, the picture
// out as a device-independent bitmap.
#pragma once

#include <windows.h>

#include <string>

#include "vellumark/ModuleGrid.hpp"
#include "vellumark/PixelView.hpp"

namespace vellumark::win32 {

// The clipboard's CF_UNICODETEXT block as it stands, bounded by the block's
// size: its text, its NUL and whatever follows in the block; an empty string
// when it holds no text. Throws PlatformError("Cannot open clipboard: ...") when
// another program keeps the clipboard open.
std::u16string readClipboardText(HWND owner);

// Empties the clipboard and puts picture and modules on it in the formats of
// PictureRenderings, in its order: a CF_DIB, a 32-bit bottom-up BI_RGB
// bitmap of the picture's size with its exact pixels; beside it the same
// pixels as the registered format "PNG", and modules as CF_ENHMETAFILE of the
// picture's size (symbolMetafile). Throws PlatformError when the clipboard
// cannot be opened or take the data.
void putClipboardPicture(HWND owner, const PixelView& picture, const ModuleGrid& modules);

}  // namespace vellumark::win32
