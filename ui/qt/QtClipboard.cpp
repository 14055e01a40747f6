#include "QtClipboard.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "Platform.hpp"

namespace vellumark {
namespace {

QClipboard& clipboard() {
    QClipboard* board = QGuiApplication::clipboard();
    if (!board) throw PlatformError("Cannot open clipboard: no clipboard");
    return *board;
}

}  // namespace

std::u16string clipboardUnicodeText() {
    const QMimeData* data = clipboard().mimeData(QClipboard::Clipboard);
    if (!data) throw PlatformError("Cannot open clipboard: the clipboard is not available");
    if (!data->hasText()) return {};
    return data->text().toStdU16String();
}

void putPictureOnClipboard(const QImage& picture) {
    // A deep copy: the picture's pixels belong to the control and change
    // with the next paint, while the clipboard must keep these.
    clipboard().setImage(picture.copy(), QClipboard::Clipboard);
}

}  // namespace vellumark
