// Where the main window goes when it is first shown.
#pragma once

#include "vellumark/Geometry.hpp"

namespace vellumark {

// The top left corner of a window of the given outer size (frame and caption
// included) centred in workArea, all in one unit. On an axis where the window
// is larger than the work area it starts at the work area's edge instead, so
// that its caption, and with it the means to move the window, stays there.
// The odd pixel of a margin goes to the right and bottom.
Point centredInWorkArea(Bounds workArea, Size outer);

}  // namespace vellumark
