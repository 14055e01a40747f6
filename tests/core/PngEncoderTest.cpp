// The PNG writer, read back by ImageMagick: the same pixels in the form the
// pixels call for (1-bit greyscale, 8-bit greyscale or RGB), and a symbol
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

// What ImageMagick reads from a PNG file: its pixels as 0x00RRGGBB, and the
// bit depth and colour type of its header as "1 0" (bits, type).
struct ReadPng {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::string form;
};

std::optional<ReadPng> readBack(const std::string& png) {
    // Named by process: CTest runs the cases of this file side by side.
    const std::string file =
        ::testing::TempDir() + "picture-" + std::to_string(getpid()) + ".png";
    std::ofstream(file, std::ios::binary) << png;
    ReadPng read;
    {
        const std::string command = "identify -format '%[png:IHDR.bit-depth-orig] "
                                    "%[png:IHDR.color-type-orig]' 'png:" + file + "'";
        const vellumark::testing::CommandPipe pipe = vellumark::testing::readCommand(command);
        char form[16] = {};
        if (!pipe || !std::fgets(form, sizeof form, pipe.get())) return std::nullopt;
        read.form = form;
    }
    const std::string command = "convert 'png:" + file + "' -depth 8 ppm:-";
    const vellumark::testing::CommandPipe pipe = vellumark::testing::readCommand(command);
    int maximum = 0;
    if (!pipe || std::fscanf(pipe.get(), "P6 %d %d %d", &read.width, &read.height, &maximum) != 3 ||
        maximum != 255 || std::fgetc(pipe.get()) == EOF)
        return std::nullopt;
    read.pixels.resize(static_cast<std::size_t>(read.width) * read.height);
    for (auto& pixel : read.pixels) {
        unsigned char rgb[3];
        if (std::fread(rgb, 1, 3, pipe.get()) != 3) return std::nullopt;
        pixel = (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
    }
    return read;
}

constexpr std::uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

// Pixels of one of two kinds: noise, which leaves the compressor nothing to
// repeat, or blocks of colours a and b, 7 pixels wide and 5 high, which
// repeat the byte, the pixel and the row before; then the middle pixel set
// to odd where odd is not zero.
struct Pixels {
    bool noise;
    std::uint32_t a, b, odd;
    int width, height;
    const char* form;  // the header that the pixels call for
};

std::vector<std::uint32_t> pixelsOf(const Pixels& kind) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kind.width) * kind.height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::size_t x = i % kind.width, y = i / kind.width;
        pixels[i] = kind.noise ? 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8)
                               : ((x / 7 + y / 5) % 2 ? kind.a : kind.b);
    }
    if (kind.odd) pixels[pixels.size() / 2] = kind.odd;
    return pixels;
}

TEST(PngEncoder, KeepsEveryPixelInTheSmallestFormThatHoldsThem) {
    // Two-colour rows narrower than a byte, of exactly one, and ending inside
    // one; more than one 64 KiB window; rows longer than deflate's 32 KiB
    // reach. A near-black or a near-grey pixel keeps the larger form.
    const Pixels cases[] = {
        {false, kBlack, kWhite, 0, 1, 1, "1 0"},
        {false, kBlack, kWhite, 0, 7, 3, "1 0"},
        {false, kWhite, kBlack, 0, 16, 2, "1 0"},
        {false, kBlack, kWhite, 0, 23, 7, "1 0"},
        {false, kBlack, kWhite, 0, 300, 300, "1 0"},
        {false, kBlack, kBlack, 0, 9, 9, "1 0"},
        {false, kWhite, kWhite, 0, 9, 9, "1 0"},
        // The alpha byte plays no part: transparent black and white are black
        // and white.
        {false, 0x00000000u, 0x00FFFFFFu, 0, 13, 4, "1 0"},
        {false, kBlack, kWhite, 0xFF010101u, 23, 7, "8 0"},
        {false, 0xFF808080u, kWhite, 0, 23, 7, "8 0"},
        {false, 0xFF808080u, kWhite, 0xFF808081u, 23, 7, "8 2"},
        {false, kBlack, kWhite, 0xFF000001u, 23, 7, "8 2"},
        {false, 0xFF1F2F3Fu, kWhite, 0, 23, 7, "8 2"},
        {false, 0xFF1F2F3Fu, kWhite, 0, 11000, 12, "8 2"},
        {true, 0, 0, 0, 2, 1, "8 2"},
        {true, 0, 0, 0, 23, 7, "8 2"},
        {true, 0, 0, 0, 300, 300, "8 2"},
    };
    for (const Pixels& kind : cases) {
        SCOPED_TRACE(std::string(kind.noise ? "noise " : "blocks ") + std::to_string(kind.width) +
                     "x" + std::to_string(kind.height) + ", expected form " + kind.form);
        std::vector<std::uint32_t> pixels = pixelsOf(kind);
        const auto read = readBack(encodePng({pixels.data(), kind.width, kind.height, kind.width}));
        ASSERT_TRUE(read) << "ImageMagick cannot read the PNG";
        EXPECT_EQ(read->form, kind.form);
        EXPECT_EQ(read->width, kind.width);
        EXPECT_EQ(read->height, kind.height);
        std::vector<std::uint32_t> expected;
        for (std::uint32_t p : pixels) expected.push_back(p & 0x00FFFFFFu);
        EXPECT_EQ(read->pixels, expected);
    }
}

// A view into a larger picture: the pixels right of its width, colours that
// the view does not hold, neither decide its form nor reach the PNG.
TEST(PngEncoder, ReadsOnlyTheViewOfAWiderPicture) {
    const int width = 11, height = 6, stride = 16;
    std::vector<std::uint32_t> storage(static_cast<std::size_t>(stride) * height, 0xFF3366CCu);
    std::vector<std::uint32_t> expected;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            storage[y * stride + x] = (x * y) % 3 ? kBlack : kWhite;
            expected.push_back(storage[y * stride + x] & 0x00FFFFFFu);
        }
    const auto read = readBack(encodePng({storage.data(), width, height, stride}));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->form, "1 0");
    EXPECT_EQ(read->width, width);
    EXPECT_EQ(read->pixels, expected);
}

TEST(PngEncoder, ASymbolPictureDecodesAndIsSmall) {
    testing::Picture picture(230);
    paintSymbol(testing::symbolOfSize(25, "PNG for Windows"), picture.view());
    const std::string png = encodePng(picture.view());
    // At one bit a pixel the rows are 230 x 30 bytes, 6,900; the symbol's
    // 25 x 25 modules, each a square of 8 or 9 pixels, repeat within and
    // across rows, which deflate keeps in a small part of that.
    EXPECT_LT(png.size(), 1000u);
    auto read = readBack(png);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->form, "1 0");
    for (auto& pixel : read->pixels) pixel |= 0xFF000000u;
    EXPECT_EQ(testing::decodeQr({read->pixels.data(), read->width, read->height, read->width}, 20),
              "PNG for Windows");
}

}  // namespace
}  // namespace vellumark
