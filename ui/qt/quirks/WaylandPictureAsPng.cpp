/*
 * Encodes the picture as PNG into an in-memory buffer and sets those bytes as the image/png data,
 * instead of giving the data an image for Qt to encode.
 */
#include "WaylandPictureAsPng.hpp"

#include <QBuffer>
#include <QImage>
#include <QMimeData>

#include "Detection.hpp"

namespace vellumark {

bool WaylandPictureAsPng::applies() { return onQtPlatform("wayland"); }

void WaylandPictureAsPng::put(QMimeData& data, const QImage& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    data.setData(QStringLiteral("image/png"), png);
}

}  // namespace vellumark
