#include "vellumark/ModuleGrid.hpp"

namespace vellumark {

ModuleGrid::ModuleGrid(const qrcodegen::QrCode& symbol)
    : size_(symbol.getSize()), dark_(static_cast<std::size_t>(size_) * size_) {
    std::uint8_t* cell = dark_.data();
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) *cell++ = symbol.getModule(x, y) ? 1 : 0;
}

}  // namespace vellumark
