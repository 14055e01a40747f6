// The system clipboard: text in at start-up, the picture out on Copy.
#pragma once

#include <QImage>
#include <QString>
#include <string>

#include "quirks/ClipboardOwnerDeadline.hpp"
#include "vellumark/ModuleGrid.hpp"

class QMimeData;

namespace vellumark {

// The clipboard's text, or an empty string when it holds none (a picture,
// say). Throws PlatformError when the clipboard cannot be reached or its
// owner does not answer within kClipboardOwnerDeadline.
std::u16string clipboardUnicodeText();

// The text that a paste or a drop of data brings into the memo, or an empty
// string when there is none. The clipboard's and the X11 selection's data
// are read as clipboardUnicodeText reads the clipboard: an owner that went
// away gives no text, and one that does not answer within
// kClipboardOwnerDeadline gives none either. Any other data (a drop) gives
// its text as Qt reads it.
QString pastedText(const QMimeData& data);

// Replaces the clipboard's contents with a copy of picture, which other
// programs can paste as an image (PNG, BMP and the other formats Qt offers),
// and beside it modules as image/svg+xml of the picture's width.
void putPictureOnClipboard(const QImage& picture, const ModuleGrid& modules);

// The picture and its symbol in the formats of putPictureOnClipboard, for
// the clipboard or a drag.
QMimeData* pictureMimeData(const QImage& picture, const ModuleGrid& modules);

}  // namespace vellumark
