// The system clipboard: text in at start-up, the picture out on Copy.
#pragma once

#include <QImage>
#include <chrono>
#include <string>

namespace vellumark {

// How long the clipboard's owner may take to answer before the clipboard
// counts as one that cannot be opened.
constexpr std::chrono::milliseconds kClipboardOwnerDeadline{1000};

// The clipboard's text, or an empty string when it holds none (a picture,
// say). Throws PlatformError when the clipboard cannot be reached or its
// owner does not answer within kClipboardOwnerDeadline.
std::u16string clipboardUnicodeText();

// Replaces the clipboard's contents with a copy of picture, which other
// programs can paste as an image (PNG, BMP and the other formats Qt offers).
void putPictureOnClipboard(const QImage& picture);

}  // namespace vellumark
