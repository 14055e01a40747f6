/*
 * Centres the square picture in a panel, and checks the module count and pixel side from which
 * ModuleEdges scales module positions to pixels.
 */
#include "vellumark/PictureLayout.hpp"

#include <algorithm>
#include <stdexcept>

namespace vellumark {

Bounds pictureBounds(Size panel) {
    // A negative panel dimension is clamped to 0, so side is never negative; an odd leftover puts
    // the extra pixel right of or below the picture.
    const int smaller = std::max(0, std::min(panel.width, panel.height));
    const int side = static_cast<int>(smaller * kPictureShare);
    return {(panel.width - side) / 2, (panel.height - side) / 2, side, side};
}

ModuleEdges::ModuleEdges(int side, int modules)
    : scale_(modules > 0 ? static_cast<double>(side) / modules : 0.0), modules_(modules) {
    // scale_ is already set by the initializer, which guards against division by zero before these
    // checks can throw.
    if (modules <= 0) throw std::invalid_argument("ModuleEdges: no modules");
    if (side < 0) throw std::invalid_argument("ModuleEdges: negative side");
}

}  // namespace vellumark
