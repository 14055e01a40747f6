// The PNG writer, read back by ImageMagick: the same pixels, and a symbol
// picture, compressed, that zxing-cpp decodes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>
#include <unistd.h>

#include "Picture.hpp"
#include "CommandPipe.hpp"
#include "QrDecoder.hpp"
#include "Symbols.hpp"
#include "vellumark/PngEncoder.hpp"
#include "vellumark/SymbolPainter.hpp"

namespace vellumark {
namespace {

// ImageMagick's reading of png as 0x00RRGGBB pixels (RGB ppm), or nothing.
std::optional<std::vector<std::uint32_t>> readBack(const std::string& png, int& width, int& height) {
    // Named by process: CTest runs the cases of this file side by side.
    const std::string file =
        ::testing::TempDir() + "picture-" + std::to_string(getpid()) + ".png";
    std::ofstream(file, std::ios::binary) << png;
    const std::string command = "convert 'png:" + file + "' -depth 8 ppm:-";
    const vellumark::testing::CommandPipe pipe = vellumark::testing::readCommand(command);
    int maximum = 0;
    if (!pipe || std::fscanf(pipe.get(), "P6 %d %d %d", &width, &height, &maximum) != 3 ||
        maximum != 255 || std::fgetc(pipe.get()) == EOF)
        return std::nullopt;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (auto& pixel : pixels) {
        unsigned char rgb[3];
        if (std::fread(rgb, 1, 3, pipe.get()) != 3) return std::nullopt;
        pixel = (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
    }
    return pixels;
}

// Pixels of one of two kinds: noise, which leaves the compressor nothing to
// repeat, or blocks of two colours, 7 pixels wide and 5 high, which repeat the
// byte, the pixel and the row before.
std::vector<std::uint32_t> pixelsOf(bool noise, int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::size_t x = i % width, y = i / width;
        pixels[i] = 0xFF000000u | (noise ? static_cast<std::uint32_t>(i * 2654435761u >> 8)
                                         : ((x / 7 + y / 5) % 2 ? 0x1F2F3Fu : 0xFFFFFFu));
    }
    return pixels;
}

TEST(PngEncoder, KeepsEveryPixelOfPicturesOfManySizes) {
    struct Case {
        bool noise;
        int width, height;
    };
    // 1 x 1, odd sizes, more than one 64 KiB window, and rows longer than
    // deflate's 32 KiB reach (so the row above cannot be repeated).
    for (const auto& [noise, width, height] :
         {Case{true, 1, 1}, Case{true, 23, 7}, Case{true, 300, 300}, Case{false, 1, 1},
          Case{false, 23, 7}, Case{false, 300, 300}, Case{false, 11000, 12}}) {
        SCOPED_TRACE((noise ? "noise " : "blocks ") + std::to_string(width) + "x" + std::to_string(height));
        std::vector<std::uint32_t> pixels = pixelsOf(noise, width, height);
        int readWidth = 0, readHeight = 0;
        const auto read = readBack(encodePng({pixels.data(), width, height, width}),
                                   readWidth, readHeight);
        ASSERT_TRUE(read) << "ImageMagick cannot read the PNG";
        EXPECT_EQ(readWidth, width);
        EXPECT_EQ(readHeight, height);
        std::vector<std::uint32_t> expected;
        for (std::uint32_t p : pixels) expected.push_back(p & 0x00FFFFFFu);
        EXPECT_EQ(*read, expected);
    }
}

TEST(PngEncoder, ASymbolPictureDecodes) {
    testing::Picture picture(230);
    paintSymbol(testing::symbolOfSize(25, "PNG for Windows"), picture.view());
    int width = 0, height = 0;
    const std::string png = encodePng(picture.view());
    // 230 x 230 pixels are 158,930 bytes as rows; the symbol's 25 x 25
    // modules need a small part of that.
    EXPECT_LT(png.size(), 8000u);
    auto read = readBack(png, width, height);
    ASSERT_TRUE(read);
    for (auto& pixel : *read) pixel |= 0xFF000000u;
    EXPECT_EQ(testing::decodeQr({read->data(), width, height, width}, 20), "PNG for Windows");
}

}  // namespace
}  // namespace vellumark
