/*
 * Derives the focus frame's outer ring and its four strips from the picture's bounds, in panel
 * pixels.
 */
#include "FocusFrame.hpp"

namespace vellumark {

Bounds focusFrameBounds(Bounds picture) {
    // With an outset of 4, a picture at (10, 10) and 100 wide gives a ring at (6, 6) and 108 wide.
    const int outset = kFocusGap + kFocusWidth;
    return {picture.left - outset, picture.top - outset, picture.width + 2 * outset,
            picture.height + 2 * outset};
}

std::array<Bounds, 4> focusFrameStrips(Bounds picture) {
    const Bounds ring = focusFrameBounds(picture);
    const int w = kFocusWidth;
    return {Bounds{ring.left, ring.top, ring.width, w},
            Bounds{ring.left, ring.top + ring.height - w, ring.width, w},
            Bounds{ring.left, ring.top, w, ring.height},
            Bounds{ring.left + ring.width - w, ring.top, w, ring.height}};
}

}  // namespace vellumark
