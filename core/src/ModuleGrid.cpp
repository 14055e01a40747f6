/*
 * Fills the flat byte array row by row, one byte per module, from a symbol's getModule or from
 * caller bytes.
 */
#include "vellumark/ModuleGrid.hpp"

#include <stdexcept>

namespace vellumark {

ModuleGrid::ModuleGrid(const qrcodegen::QrCode& symbol)
    : size_(symbol.getSize()), dark_(static_cast<std::size_t>(size_) * size_) {
    std::uint8_t* cell = dark_.data();
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) *cell++ = symbol.getModule(x, y) ? 1 : 0;
}

ModuleGrid::ModuleGrid(int size, std::vector<std::uint8_t> dark)
    : size_(size), dark_(std::move(dark)) {
    if (size < 0 || dark_.size() != static_cast<std::size_t>(size) * size)
        throw std::invalid_argument("ModuleGrid: not size x size modules");
    // Any nonzero byte, such as 255, becomes 1, so row() yields only 0 or 1.
    for (std::uint8_t& module : dark_) module = module ? 1 : 0;
}

}  // namespace vellumark
