// Painting a QR symbol into a picture, black modules on white.
#pragma once

#include "qrcodegen.hpp"
#include "vellumark/ModuleGrid.hpp"
#include "vellumark/PixelView.hpp"

namespace vellumark {

// Makes every pixel of the picture white.
void fillWhite(const PixelView& picture);

// Paints every module of symbol into the picture, light ones too, with the
// module edges of ModuleEdges(picture.width, size): the pixels are exactly
// those of one filled rectangle per module over a white picture, and whatever
// lies right of or below the last edge is white. The work goes by whole row
// spans, so it costs about as much as clearing the picture.
// Throws std::invalid_argument unless the picture is square.
void paintSymbol(const qrcodegen::QrCode& symbol, const PixelView& picture);

// The same from modules read beforehand: what a caller that paints one symbol
// many times uses, since reading the modules costs more than painting them.
// An empty grid paints the picture white.
void paintSymbol(const ModuleGrid& modules, const PixelView& picture);

}  // namespace vellumark
