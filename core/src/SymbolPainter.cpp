#include "vellumark/SymbolPainter.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "vellumark/PictureLayout.hpp"

namespace vellumark {

void fillWhite(const PixelView& picture) {
    for (int y = 0; y < picture.height; ++y)
        std::fill_n(picture.row(y), picture.width, kLightPixel);
}

void paintSymbol(const qrcodegen::QrCode& symbol, const PixelView& picture) {
    paintSymbol(ModuleGrid(symbol), picture);
}

namespace {

// Modules at most this many pixels wide are painted with one fixed-size store
// each, which the compiler turns into a few vector stores.
constexpr int kNarrowModule = 8;

// The pixels of one module row into row, side pixels long. Each module but
// the last few writes kNarrowModule pixels from its left edge; the next
// module, further right, overwrites the excess. Those whose excess would pass
// the row's end are filled exactly.
void paintNarrowRow(const std::uint8_t* dark, const int* edge, int s, std::uint32_t* row, int side) {
    int mx = 0;
    for (; mx < s && edge[mx] + kNarrowModule <= side; ++mx) {
        const std::uint32_t colour = dark[mx] ? kDarkPixel : kLightPixel;
        std::uint32_t* at = row + edge[mx];
        for (int k = 0; k < kNarrowModule; ++k) at[k] = colour;
    }
    for (; mx < s; ++mx) std::fill(row + edge[mx], row + edge[mx + 1], dark[mx] ? kDarkPixel : kLightPixel);
}

// The same for wider modules: one fill per run of modules of one colour.
void paintWideRow(const std::uint8_t* dark, const int* edge, int s, std::uint32_t* row) {
    for (int mx = 0; mx < s;) {
        int end = mx + 1;
        while (end < s && dark[end] == dark[mx]) ++end;
        std::fill(row + edge[mx], row + edge[end], dark[mx] ? kDarkPixel : kLightPixel);
        mx = end;
    }
}

// Copies pixel row top into the rows below it, up to bottom (exclusive).
// Where rows lie back to back, the rows done so far go as one block, so the
// copies double in size: large copies write memory faster than many small ones.
void repeatRow(const PixelView& picture, int top, int bottom) {
    const std::size_t rowBytes = sizeof(std::uint32_t) * picture.width;
    if (picture.stride != picture.width) {
        for (int y = top + 1; y < bottom; ++y) std::memcpy(picture.row(y), picture.row(top), rowBytes);
        return;
    }
    for (int done = 1; top + done < bottom;) {
        const int rows = std::min(done, bottom - top - done);
        std::memcpy(picture.row(top + done), picture.row(top), rows * rowBytes);
        done += rows;
    }
}

}  // namespace

void paintSymbol(const ModuleGrid& modules, const PixelView& picture) {
    if (picture.width != picture.height)
        throw std::invalid_argument("paintSymbol: the picture is not square");
    const int side = picture.width;
    const int s = modules.size();
    if (s == 0) return fillWhite(picture);
    const ModuleEdges edges(side, s);

    std::vector<int> edge(s + 1);
    for (int i = 0; i <= s; ++i) edge[i] = edges[i];
    const bool narrow = (side + s - 1) / s <= kNarrowModule;  // the widest module

    // One module row is one pixel row repeated: paint its top row, copy it down.
    for (int my = 0; my < s; ++my) {
        const int top = edge[my], bottom = edge[my + 1];
        if (top == bottom) continue;
        std::uint32_t* first = picture.row(top);
        if (narrow)
            paintNarrowRow(modules.row(my), edge.data(), s, first, side);
        else
            paintWideRow(modules.row(my), edge.data(), s, first);
        std::fill(first + edge[s], first + side, kLightPixel);
        repeatRow(picture, top, bottom);
    }
    for (int y = edge[s]; y < side; ++y) std::fill_n(picture.row(y), side, kLightPixel);
}

}  // namespace vellumark
