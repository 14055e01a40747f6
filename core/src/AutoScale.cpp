/*
 * Picks a square window side for a symbol of the given module count, centred in the work area, and
 * the bottom panel's height.
 */
#include "vellumark/AutoScale.hpp"

#include <algorithm>

namespace vellumark {

int desiredSide(int modules) {
    const int side = kPixelsPerModule * modules;
    return side <= kMinimumDesiredSide - 1 ? kMinimumDesiredSide : side;
}

AutoScaleResult autoScale(int modules, Bounds workArea, int statusBarHeight) {
    const int desired = desiredSide(modules);
    const int w = workArea.width;
    const int h = workArea.height;
    const int side = std::min({desired, h, w});
    // Only when the unclipped side fits both ways does the panel get the tall text area.
    const bool fits = desired <= h && desired <= w;
    AutoScaleResult result;
    result.bottomPanelHeight = statusBarHeight + (fits ? kTallTextArea : kShortTextArea);
    result.window = {workArea.left + (w - side) / 2, workArea.top + (h - side) / 2, side, side};
    return result;
}

}  // namespace vellumark
