// Where the picture stands in its panel and where each module's edges fall.
#pragma once

#include "vellumark/Geometry.hpp"

namespace vellumark {

// The picture's share of the panel's smaller side.
constexpr double kPictureShare = 0.95;

// The square picture centred in a panel of the given size: its side is
// trunc(min(width, height) x 0.95); the odd pixel of a margin goes to the
// right and bottom. A panel under 2 pixels either way gives side 0.
Bounds pictureBounds(Size panel);

// Module edges of an s-module symbol painted into a picture side pixels wide:
// the edge in front of module i (0..s) is trunc(scale x i) with the double
// scale = side / s. Neighbouring modules share an edge, so they meet without
// gap or overlap; when side < s, some modules are zero pixels wide.
class ModuleEdges {
public:
    // Throws std::invalid_argument unless modules > 0 and side >= 0.
    ModuleEdges(int side, int modules);

    // The first pixel of module i, and one past the last pixel of module i - 1.
    int operator[](int i) const { return static_cast<int>(scale_ * i); }

    int modules() const { return modules_; }

private:
    double scale_;
    int modules_;
};

}  // namespace vellumark
