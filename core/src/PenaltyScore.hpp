// The penalty by which the encoder ranks the eight masks of a symbol, worked
// out on lines of bits.
#pragma once

#include "ModuleLines.hpp"

namespace vellumark::detail {

// The penalty of the modules in square, by the encoder's four rules:
//  - each run of five or more modules of one colour in a row or column,
//    3 + (length - 5);
//  - each 2 x 2 block of one colour, 3 (blocks may overlap);
//  - each dark-light-dark-light-dark run sequence of widths n, n, 3n, n, n
//    with light of at least 4n on one side and n on the other, 40, counted
//    once for each side that has the 4n; outside the symbol counts as light;
//  - 10 for each full 5 % by which the dark share lies outside 45-55 %.
long penaltyScore(const ModuleSquare& square);

}  // namespace vellumark::detail
