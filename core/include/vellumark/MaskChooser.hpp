// The encoder's choice of mask, made without building the symbol eight times:
// the eight candidates come from one symbol and are scored as lines of bits.
#pragma once

#include <array>

#include "qrcodegen.hpp"

namespace vellumark {

constexpr int kMaskCount = 8;

// The penalty of each of the eight masks for symbol's data: the symbol with
// its own mask taken off its data modules, mask k put on instead and the
// format bits for its level and k written, scored by the encoder's rules
// (runs, 2 x 2 blocks, finder-like patterns, dark share). Entry k equals the
// penalty the encoder's automatic choice gives mask k for the same segments,
// version and level.
std::array<long, kMaskCount> maskPenalties(const qrcodegen::QrCode& symbol);

// The mask that qrcodegen::QrCode::encodeSegments with mask -1 would choose
// for symbol's segments, version and level, whichever mask symbol carries:
// the least penalty, the lowest mask number on a tie. 0 to 7.
int chooseMask(const qrcodegen::QrCode& symbol);

}  // namespace vellumark
