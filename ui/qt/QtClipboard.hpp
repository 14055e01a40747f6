// The system clipboard: text in at start-up, the picture out on Copy.
#pragma once

#include <QImage>
#include <string>

namespace vellumark {

// The clipboard's text, or an empty string when it holds none (a picture,
// say). Throws PlatformError when the clipboard cannot be reached.
std::u16string clipboardUnicodeText();

// Replaces the clipboard's contents with a copy of picture, which other
// programs can paste as an image (PNG, BMP and the other formats Qt offers).
void putPictureOnClipboard(const QImage& picture);

}  // namespace vellumark
