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
    if (picture.width != picture.height)
        throw std::invalid_argument("paintSymbol: the picture is not square");
    const int side = picture.width;
    const int modules = symbol.getSize();
    const ModuleEdges edges(side, modules);

    std::vector<int> edge(modules + 1);
    for (int i = 0; i <= modules; ++i) edge[i] = edges[i];

    // One module row is one pixel row repeated: paint it once, copy it down.
    for (int my = 0; my < modules; ++my) {
        const int top = edge[my], bottom = edge[my + 1];
        if (top == bottom) continue;
        std::uint32_t* first = picture.row(top);
        for (int mx = 0; mx < modules; ++mx)
            std::fill(first + edge[mx], first + edge[mx + 1],
                      symbol.getModule(mx, my) ? kDarkPixel : kLightPixel);
        std::fill(first + edge[modules], first + side, kLightPixel);
        for (int y = top + 1; y < bottom; ++y)
            std::memcpy(picture.row(y), first, sizeof(std::uint32_t) * side);
    }
    for (int y = edge[modules]; y < side; ++y) std::fill_n(picture.row(y), side, kLightPixel);
}

}  // namespace vellumark
