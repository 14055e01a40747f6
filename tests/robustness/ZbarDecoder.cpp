/*
 * Copies the picture into an 8-bit grey image framed by a white border of margin pixels, taking
 * each pixel's low byte as its grey level, and gives it to a zbar scanner set to read only QR
 * symbols as raw bytes. The first symbol's data comes back, or nothing when the scan finds none.
 * Scanner and image are released by their deleters on every return.
 */
#include "ZbarDecoder.hpp"

#include <zbar.h>

#include <memory>
#include <vector>

namespace vellumark::testing {

std::optional<std::string> decodeQrWithZbar(const PixelView& picture, int margin) {
    const int width = picture.width + 2 * margin;
    const int height = picture.height + 2 * margin;
    // Every byte starts white, so the border stays white: a picture 100 pixels wide with margin 12
    // gives rows of 124.
    std::vector<unsigned char> grey(static_cast<std::size_t>(width) * height, 0xFF);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            grey[static_cast<std::size_t>(y + margin) * width + x + margin] =
                static_cast<unsigned char>(picture.at(x, y) & 0xFF);

    const std::unique_ptr<zbar::zbar_image_scanner_t, void (*)(zbar::zbar_image_scanner_t*)>
        scanner(zbar::zbar_image_scanner_create(), zbar::zbar_image_scanner_destroy);
    // All symbologies are switched off first, so only QR is then switched on.
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    // Raw bytes: zbar otherwise guesses a character set and converts.
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);

    const std::unique_ptr<zbar::zbar_image_t, void (*)(zbar::zbar_image_t*)> image(
        zbar::zbar_image_create(), zbar::zbar_image_destroy);
    // Y800 is one grey byte per pixel, the layout of grey.
    zbar::zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image.get(), width, height);
    // grey is declared before image, so it outlives it.
    zbar::zbar_image_set_data(image.get(), grey.data(), grey.size(), nullptr);
    // Zero symbols and a negative error both give nothing.
    if (zbar::zbar_scan_image(scanner.get(), image.get()) <= 0) return std::nullopt;
    const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image.get());
    if (!symbol) return std::nullopt;
    return std::string(zbar::zbar_symbol_get_data(symbol), zbar::zbar_symbol_get_data_length(symbol));
}

}  // namespace vellumark::testing
