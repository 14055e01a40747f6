/*
 * Frames the picture with a white margin in a luminance buffer and asks zxing-cpp for a QR symbol,
 * first with its finder-based detector and then as a pure symbol. The first valid reading's bytes
 * are returned.
 */
#include "QrDecoder.hpp"

#include <vector>

#include "ZxingReader.hpp"

namespace vellumark::testing {

std::optional<std::string> decodeQr(const PixelView& picture, int margin) {
    const int width = picture.width + 2 * margin;
    const int height = picture.height + 2 * margin;
    // Bytes start white so the margin reads as quiet zone.
    std::vector<std::uint8_t> luminance(static_cast<std::size_t>(width) * height, 0xFF);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            luminance[static_cast<std::size_t>(y + margin) * width + x + margin] =
                static_cast<std::uint8_t>(picture.at(x, y) & 0xFF);

    // The finder-based detector and the pure-symbol reader each miss some
    // large symbols with uneven module widths; either reading counts.
    for (bool pure : {false, true}) {
        ReaderOptions options;
        options.setFormats(ZXing::BarcodeFormat::QRCode);
        options.setTryHarder(true);
        // The second pass treats the image as the symbol and its quiet zone alone.
        options.setIsPure(pure);
        const ZXing::Result result =
            ZXing::ReadBarcode({luminance.data(), width, height, ZXing::ImageFormat::Lum}, options);
        // Only a valid result counts; otherwise the next pass runs.
        if (result.isValid()) {
            const ZXing::ByteArray& bytes = result.bytes();
            return std::string(bytes.begin(), bytes.end());
        }
    }
    return std::nullopt;
}

}  // namespace vellumark::testing
