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

}  // namespace

std::u16string clipboardUnicodeText() {
    // An owner that never answers is a clipboard that cannot be opened.
    if (X11ClipboardOwner::applies() &&
        askX11ClipboardOwner(kClipboardOwnerDeadline) == ClipboardOwnerAnswer::Silent)
        throw PlatformError(kClipboardOwnerDoesNotAnswer);
    const QMimeData* data = clipboard().mimeData(QClipboard::Clipboard);
    if (!data) throw PlatformError("Cannot open clipboard: the clipboard is not available");
    if (!data->hasText()) return {};
    if (WaylandOwnerGiveUp::applies()) return WaylandOwnerGiveUp::text(*data);
    return data->text().toStdU16String();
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
