// The modules of a QR symbol in one flat array, ready for painting.
#pragma once

#include <cstdint>
#include <vector>

#include "qrcodegen.hpp"

namespace vellumark {

// Each getModule call goes out of line into the encoder's library and checks
// its bounds twice; a 177-module symbol takes 31,329 of them, several times
// the cost of clearing a large picture. A grid reads them once per symbol so
// that every later paint of that symbol reads plain bytes.
class ModuleGrid {
public:
    // No modules (size 0).
    ModuleGrid() = default;

    // The modules of symbol, read once.
    explicit ModuleGrid(const qrcodegen::QrCode& symbol);

    // size x size modules given row by row, nonzero for a dark one; dark
    // must hold exactly that many (std::invalid_argument otherwise). For
    // shapes no symbol has, as tests draw them.
    ModuleGrid(int size, std::vector<std::uint8_t> dark);

    // Modules per side, as symbol.getSize(); 0 for an empty grid.
    int size() const { return size_; }

    // Row y (0 <= y < size()): size() bytes, 1 for a dark module, 0 for a light one.
    const std::uint8_t* row(int y) const { return dark_.data() + static_cast<std::size_t>(y) * size_; }

    // As symbol.getModule(x, y) for 0 <= x, y < size().
    bool dark(int x, int y) const { return row(y)[x] != 0; }

private:
    int size_ = 0;
    std::vector<std::uint8_t> dark_;
};

}  // namespace vellumark
