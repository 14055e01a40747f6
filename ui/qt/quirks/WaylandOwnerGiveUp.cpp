/*
 * Reads the clipboard text through one Qt data read of a single text type, and times that read to
 * tell an owner that Qt gave up on from a clipboard that really holds empty text.
 */
#include "WaylandOwnerGiveUp.hpp"

#include <QElapsedTimer>
#include <QMimeData>

#include "ClipboardOwnerDeadline.hpp"
#include "Detection.hpp"
#include "Platform.hpp"

namespace vellumark {

static_assert(kClipboardOwnerDeadline == WaylandOwnerGiveUp::kQtWait,
              "a silent owner is reported after the same wait on every display");

bool WaylandOwnerGiveUp::applies() { return onQtPlatform("wayland"); }

std::u16string WaylandOwnerGiveUp::text(const QMimeData& data) {
    const QString utf8Type = QStringLiteral("text/plain;charset=utf-8");
    const QString plainType = QStringLiteral("text/plain");
    const QString type = data.hasFormat(utf8Type) ? utf8Type : plainType;
    // Neither text type is listed, so QMimeData::text() gives the text, and this read is not
    // timed.
    if (!data.hasFormat(type)) return data.text().toStdU16String();
    QElapsedTimer waited;
    waited.start();
    const QByteArray bytes = data.data(type);
    // With kQtWait at 1000 ms the bar is 1000 * 9 / 10 = 900 ms. Empty bytes after that long mean
    // Qt's wait ran out, while a quicker empty read is taken as empty text.
    if (bytes.isEmpty() && waited.elapsed() >= kQtWait.count() * 9 / 10)
        throw PlatformError(kClipboardOwnerDoesNotAnswer);
    return QString::fromUtf8(bytes).toStdU16String();
}

}  // namespace vellumark
