// The symbol's SVG, drawn by librsvg (rsvg-convert) and read back: module for
// module the symbol, at its nominal size a picture that zxing-cpp decodes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

#include "CommandPipe.hpp"
#include "QrDecoder.hpp"
#include "Symbols.hpp"
#include "vellumark/SymbolSvg.hpp"

namespace vellumark {
namespace {

// An 8-bit gray raster as read from a binary PGM; a pixel counts as dark below 128, the middle of
// the 0 to 255 range.
struct Gray {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    bool dark(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] < 128; }
};

// Rasterises svg with rsvg-convert, at width x width pixels when width is
// given, else at its nominal size; the PNG becomes 8-bit gray through
// ImageMagick.
std::optional<Gray> rasterise(const std::string& svg, std::optional<int> width = std::nullopt) {
    // Named by process: CTest runs the cases of this file side by side.
    const std::string file =
        ::testing::TempDir() + "symbol-" + std::to_string(getpid()) + ".svg";
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before rsvg-convert reads it.
    std::ofstream(file, std::ios::binary) << svg;
    std::string command = "rsvg-convert";
    if (width) command += " -w " + std::to_string(*width) + " -h " + std::to_string(*width);
    // The file name is single-quoted for the shell; convert turns the PNG on its stdin into a
    // binary PGM on its stdout.
    command += " '" + file + "' | convert png:- -colorspace gray -depth 8 pgm:-";
    const vellumark::testing::CommandPipe pipe = vellumark::testing::readCommand(command);
    if (!pipe) return std::nullopt;
    Gray gray;
    int maximum = 0;
    // The header must give width, height and a maximum of 255 so that each pixel is one byte. The
    // fgetc consumes the single whitespace byte between the header and the raster.
    if (std::fscanf(pipe.get(), "P5 %d %d %d", &gray.width, &gray.height, &maximum) != 3 ||
        maximum != 255 || std::fgetc(pipe.get()) == EOF)
        return std::nullopt;
    gray.pixels.resize(static_cast<std::size_t>(gray.width) * gray.height);
    // A short read means a tool failed part-way, so the picture is refused rather than left partly
    // zero.
    if (std::fread(gray.pixels.data(), 1, gray.pixels.size(), pipe.get()) != gray.pixels.size())
        return std::nullopt;
    return gray;
}

class SvgModules : public ::testing::TestWithParam<int> {};

TEST_P(SvgModules, OnePixelPerModuleIsTheSymbolInsideItsQuietZone) {
    const ModuleGrid modules(testing::symbolOfSize(GetParam()));
    const int extent = modules.size() + 2 * kQuietZone;
    // Asking for the module count plus twice the quiet zone in pixels makes each module exactly
    // one pixel, overriding the nominal 300.
    const std::optional<Gray> drawn = rasterise(symbolSvg(modules, 300), extent);
    ASSERT_TRUE(drawn) << "rsvg-convert or convert failed";
    ASSERT_EQ(drawn->width, extent);
    ASSERT_EQ(drawn->height, extent);
    int wrong = 0;
    for (int y = 0; y < extent; ++y)
        for (int x = 0; x < extent; ++x) {
            const int mx = x - kQuietZone;
            const int my = y - kQuietZone;
            const bool inside = mx >= 0 && my >= 0 && mx < modules.size() && my < modules.size();
            // A pixel is expected dark only inside the symbol on a dark module, so the whole quiet
            // zone must come out light.
            wrong += drawn->dark(x, y) != (inside && modules.dark(mx, my));
        }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SvgModules, ::testing::Values(21, 57, 177));

TEST(SymbolSvg, AtItsNominalSizeDecodesToTheText) {
    const std::string text = "Vellumark SVG: 1234";
    const ModuleGrid modules(testing::symbolOfSize(25, text));
    const std::optional<Gray> drawn = rasterise(symbolSvg(modules, 230));
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->width, 230);
    EXPECT_EQ(drawn->height, 230);
    std::vector<std::uint32_t> pixels;
    for (unsigned char value : drawn->pixels) pixels.push_back(value < 128 ? kDarkPixel : kLightPixel);
    // The margin is 0 because the drawn SVG already contains its quiet zone.
    EXPECT_EQ(testing::decodeQr({pixels.data(), drawn->width, drawn->height, drawn->width}, 0), text);
}

TEST(SymbolSvg, NoSymbolIsALightSquareOfTheNominalSize) {
    const std::optional<Gray> drawn = rasterise(symbolSvg(ModuleGrid(), 180));
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->width, 180);
    EXPECT_EQ(drawn->height, 180);
    for (unsigned char value : drawn->pixels) ASSERT_EQ(value, 255);
}

}  // namespace
}  // namespace vellumark
