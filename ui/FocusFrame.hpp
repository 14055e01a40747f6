// The focus frame: while the picture has the keyboard focus, its panel draws
// a frame around it in the white margin, in the theme's highlight colour, so
// that the symbol's own pixels stay untouched. In the panel's pixels.
#pragma once

#include <array>

#include "vellumark/Geometry.hpp"

namespace vellumark {

// Pixels between the picture and the frame, and the frame's width.
constexpr int kFocusGap = 2;
constexpr int kFocusWidth = 2;

// The frame's outer edge around a picture placed at picture: what a change of
// focus must repaint.
Bounds focusFrameBounds(Bounds picture);

// The frame as four filled strips, top, bottom, left and right, each
// kFocusWidth thick; the corners belong to two strips.
std::array<Bounds, 4> focusFrameStrips(Bounds picture);

}  // namespace vellumark
