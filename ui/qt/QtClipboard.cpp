#include "QtClipboard.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "Platform.hpp"
#include "quirks/WaylandOwnerGiveUp.hpp"
#include "quirks/WaylandPictureAsPng.hpp"
#include "quirks/X11ClipboardOwner.hpp"
#include "vellumark/SymbolSvg.hpp"

namespace vellumark {
namespace {

QClipboard& clipboard() {
    QClipboard* board = QGuiApplication::clipboard();
    if (!board) throw PlatformError("Cannot open clipboard: no clipboard");
    return *board;
}

// The text of data, another program's clipboard (or selection) behind mode,
// read within kClipboardOwnerDeadline; throws PlatformError when the owner
// does not answer in that time.
std::u16string textFromOwner(const QMimeData& data, QClipboard::Mode mode) {
    // An owner that never answers is a clipboard that cannot be opened.
    if (X11ClipboardOwner::applies(mode) &&
        askX11ClipboardOwner(kClipboardOwnerDeadline, mode) == ClipboardOwnerAnswer::Silent)
        throw PlatformError(kClipboardOwnerDoesNotAnswer);
    // Data whose owner went away lists no formats, and so no text.
    if (!data.hasText()) return {};
    if (WaylandOwnerGiveUp::applies()) return WaylandOwnerGiveUp::text(data);
    return data.text().toStdU16String();
}

}  // namespace

std::u16string clipboardUnicodeText() {
    const QMimeData* data = clipboard().mimeData(QClipboard::Clipboard);
    if (!data) throw PlatformError("Cannot open clipboard: the clipboard is not available");
    return textFromOwner(*data, QClipboard::Clipboard);
}

QString pastedText(const QMimeData& data) {
    QClipboard& board = clipboard();
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        if (mode == QClipboard::Selection && !board.supportsSelection()) continue;
        if (board.mimeData(mode) != &data) continue;
        try {
            return QString::fromStdU16String(textFromOwner(data, mode));
        } catch (const PlatformError&) {
            // A paste that cannot be read leaves the memo as it was.
            return {};
        }
    }
    return data.text();
}

QMimeData* pictureMimeData(const QImage& picture, const ModuleGrid& modules) {
    auto* data = new QMimeData;
    if (WaylandPictureAsPng::applies()) {
        WaylandPictureAsPng::put(*data, picture);
    } else {
        // A deep copy: the picture's pixels belong to the control and change
        // with the next paint, while the clipboard must keep these.
        data->setImageData(picture.copy());
    }
    const std::string svg = symbolSvg(modules, picture.width());
    data->setData(QStringLiteral("image/svg+xml"), QByteArray(svg.data(), qsizetype(svg.size())));
    return data;
}

void putPictureOnClipboard(const QImage& picture, const ModuleGrid& modules) {
    clipboard().setMimeData(pictureMimeData(picture, modules), QClipboard::Clipboard);
}

}  // namespace vellumark
