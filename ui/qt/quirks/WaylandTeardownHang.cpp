/*
 * On Wayland only, closes the window and ends at once, skipping Qt's teardown.
 */
#include "WaylandTeardownHang.hpp"

#include <cstdio>
#include <cstdlib>

#include "Detection.hpp"

namespace vellumark {

bool WaylandTeardownHang::applies() { return onQtPlatform("wayland"); }

void WaylandTeardownHang::endBeforeQtTeardown(const std::function<void()>& closeWindow) {
    if (!applies()) return;
    closeWindow();
    // quick_exit need not flush streams, so buffered output goes out first.
    std::fflush(nullptr);
    std::quick_exit(0);
}

}  // namespace vellumark
