#include "QtClipboard.hpp"

#include <QBuffer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>

#include "Platform.hpp"
#include "quirks/X11ClipboardOwner.hpp"
#include "vellumark/SymbolSvg.hpp"

namespace vellumark {
namespace {

QClipboard& clipboard() {
    QClipboard* board = QGuiApplication::clipboard();
    if (!board) throw PlatformError("Cannot open clipboard: no clipboard");
    return *board;
}

// Qt's Wayland read gives up on an owner that sends nothing after 1 s and
// returns no data, once for each text type it tries (UTF-8, then plain).
// One read of one text type tells a silent owner by that wait, without
// waiting a second time: the UTF-8 type where Qt lists it (Qt 6.4), else
// plain text, which Qt reads as UTF-8 where the owner offers that (Qt 6.8.2
// lists the offered types without the UTF-8 one). Both are decoded as
// UTF-8, as QMimeData::text() does.
std::u16string waylandText(const QMimeData& data) {
    const QString utf8Type = QStringLiteral("text/plain;charset=utf-8");
    const QString plainType = QStringLiteral("text/plain");
    const QString type = data.hasFormat(utf8Type) ? utf8Type : plainType;
    if (!data.hasFormat(type)) return data.text().toStdU16String();
    QElapsedTimer waited;
    waited.start();
    const QByteArray bytes = data.data(type);
    if (bytes.isEmpty() && waited.elapsed() >= kClipboardOwnerDeadline.count() * 9 / 10)
        throw PlatformError(kClipboardOwnerDoesNotAnswer);
    return QString::fromUtf8(bytes).toStdU16String();
}

}  // namespace

std::u16string clipboardUnicodeText() {
    // Qt's X11 read would wait 5 s per request on an owner that never
    // answers; such an owner is a clipboard that cannot be opened. Our own
    // data Qt reads without asking, and this blocked thread could not answer.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !clipboard().ownsClipboard() &&
        askX11ClipboardOwner(kClipboardOwnerDeadline) == ClipboardOwnerAnswer::Silent)
        throw PlatformError(kClipboardOwnerDoesNotAnswer);
    const QMimeData* data = clipboard().mimeData(QClipboard::Clipboard);
    if (!data) throw PlatformError("Cannot open clipboard: the clipboard is not available");
    if (!data->hasText()) return {};
    if (QGuiApplication::platformName() == QLatin1String("wayland")) return waylandText(*data);
    return data->text().toStdU16String();
}

QMimeData* pictureMimeData(const QImage& picture, const ModuleGrid& modules) {
    auto* data = new QMimeData;
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        // Qt's Wayland clipboard answers a request for any image/ type of
        // data that holds an image by encoding that image (as PNG where it
        // knows no writer), so the SVG would arrive as PNG bytes: the
        // picture goes as encoded PNG instead.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        data->setData(QStringLiteral("image/png"), png);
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
