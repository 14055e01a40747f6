// The system clipboard: text in at start-up, the picture out on Copy.
#pragma once

#include <QImage>
#include <chrono>
#include <string>

#include "vellumark/ModuleGrid.hpp"

class QMimeData;

namespace vellumark {

// How long the clipboard's owner may take to answer before the clipboard
// counts as one that cannot be opened.
constexpr std::chrono::milliseconds kClipboardOwnerDeadline{1000};
// What PlatformError says of an owner that does not answer in that time.
constexpr const char* kClipboardOwnerDoesNotAnswer =
    "Cannot open clipboard: its owner does not answer";

// The clipboard's text, or an empty string when it holds none (a picture,
// say). Throws PlatformError when the clipboard cannot be reached or its
// owner does not answer within kClipboardOwnerDeadline.
std::u16string clipboardUnicodeText();

// Replaces the clipboard's contents with a copy of picture, which other
// programs can paste as an image (PNG, BMP and the other formats Qt offers),
// and beside it modules as image/svg+xml of the picture's width.
void putPictureOnClipboard(const QImage& picture, const ModuleGrid& modules);

// The picture and its symbol in the formats of putPictureOnClipboard, for
// the clipboard or a drag.
QMimeData* pictureMimeData(const QImage& picture, const ModuleGrid& modules);

}  // namespace vellumark
