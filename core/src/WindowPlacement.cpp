/*
 * Centres a window of the outer size in the work area; an oversized window starts at its top-left
 * corner.
 */
#include "vellumark/WindowPlacement.hpp"

#include <algorithm>

namespace vellumark {

Point centredInWorkArea(Bounds workArea, Size outer) {
    return {workArea.left + std::max(0, (workArea.width - outer.width) / 2),
            workArea.top + std::max(0, (workArea.height - outer.height) / 2)};
}

}  // namespace vellumark
