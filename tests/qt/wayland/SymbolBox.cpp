// Where a screenshot shows the QR symbol of a given text, found by zxing-cpp:
// the box around the corners it gives, grown by 2 pixels (the corners are
// within a pixel of the symbol's; its margin in the panel may be only a few
// pixels wide). Debian 12's zbarimg gives no corners, so the Wayland scale
// test asks this instead.
// Usage: wayland_symbol_box IMAGE TEXTFILE; prints "X Y W H" and exits 0, or
// prints nothing and exits 1 where no symbol in IMAGE holds the file's bytes
// (at scale 2 the window's icon, a symbol too, decodes to something else).
#include <QFile>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <string>

#include "ZxingReader.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IMAGE TEXTFILE\n", argv[0]);
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_Grayscale8);
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (image.isNull() || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    const QByteArray text = file.readAll();
    ReaderOptions options;
    options.setFormats(ZXing::BarcodeFormat::QRCode);
    options.setTryHarder(true);
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(image.bytesPerLine()));
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, options)) {
        const ZXing::ByteArray& bytes = result.bytes();
        if (std::string(bytes.begin(), bytes.end()) != text.toStdString()) continue;
        int left = image.width(), top = image.height(), right = 0, bottom = 0;
        for (const ZXing::PointI& corner : result.position()) {
            left = std::min(left, corner.x);
            top = std::min(top, corner.y);
            right = std::max(right, corner.x);
            bottom = std::max(bottom, corner.y);
        }
        std::printf("%d %d %d %d\n", left - 2, top - 2, right - left + 5, bottom - top + 5);
        return 0;
    }
    return 1;
}
