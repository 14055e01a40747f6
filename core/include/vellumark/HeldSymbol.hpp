// The symbol a window holds: the encoder's result and its modules read out
// once, so that each repaint of the same symbol (every resize step) paints
// from plain bytes. The two cannot drift apart: both come from one encoding.
#pragma once

#include <utility>

#include "qrcodegen.hpp"
#include "vellumark/ModuleGrid.hpp"

namespace vellumark {

class HeldSymbol {
public:
    // Takes the symbol and reads its modules.
    explicit HeldSymbol(qrcodegen::QrCode symbol) : symbol_(std::move(symbol)), modules_(symbol_) {}

    // The symbol as the encoder made it.
    const qrcodegen::QrCode& symbol() const { return symbol_; }

    // Its modules, for painting.
    const ModuleGrid& modules() const { return modules_; }

    // Modules per side, 21 to 177.
    int getSize() const { return symbol_.getSize(); }

private:
    qrcodegen::QrCode symbol_;
    ModuleGrid modules_;
};

}  // namespace vellumark
