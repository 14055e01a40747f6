// The window size that suits a symbol: eight screen pixels per module, at
// least 512, within the work area, as a centred square.
#pragma once

#include "vellumark/Geometry.hpp"

namespace vellumark {

constexpr int kPixelsPerModule = 8;
constexpr int kMinimumDesiredSide = 512;
constexpr int kTallTextArea = 211;   // when the desired side fits the work area
constexpr int kShortTextArea = 50;   // when it does not

struct AutoScaleResult {
    int bottomPanelHeight = 0;  // the status bar's height plus the text area's
    Bounds window;              // outer bounds, frame and caption included
    friend bool operator==(const AutoScaleResult& a, const AutoScaleResult& b) {
        return a.bottomPanelHeight == b.bottomPanelHeight && a.window == b.window;
    }
};

// The side the window aims at for an s-module symbol: 8 x s, raised to 512.
int desiredSide(int modules);

// The bottom panel's height and the window's bounds for an s-module symbol
// (s > 0) on the given work area. Halvings truncate toward zero.
AutoScaleResult autoScale(int modules, Bounds workArea, int statusBarHeight);

}  // namespace vellumark
