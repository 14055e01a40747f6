// Where a symbol of a given version keeps its data, and how its format
// information is written: what a mask may flip and what changes with it.
#pragma once

#include "ModuleLines.hpp"

namespace vellumark::detail {

// Modules per side of a version (1 to 40): 4 x version + 17.
constexpr int sizeOf(int version) { return 4 * version + 17; }

// The data modules of a version, which a mask flips, as dark bits; every
// function module (finders with their separators, timing, alignment
// patterns, format and version information, the fixed dark module) is light.
ModuleSquare dataModules(int version);

// The 15 format bits for an error-correction level (its two-bit code: Low 1,
// Medium 0, Quartile 3, High 2) and a mask 0-7: the five data bits, their
// BCH remainder, XOR 0x5412.
int formatBits(int levelCode, int mask);

// Writes both copies of the 15 format bits into square, as the symbol
// carries them around its finders.
void writeFormatBits(ModuleSquare& square, int bits);

}  // namespace vellumark::detail
