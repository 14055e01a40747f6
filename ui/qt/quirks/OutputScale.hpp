// OutputScale: the output's own scale where Qt draws at a whole-number one.
// What: a Qt without the fractional-scale protocol (Qt 6.4), or a compositor
//   without it, draws each window at the output's whole-number scale (2 for
//   1.5, told by wl_output), and the compositor resamples the buffer to the
//   output's fractional scale (by 0.75). Qt's device pixel ratio is then not
//   the screen's: a 332-pixel picture showed 249 px wide, its status bar
//   said 332. The output's scale is its mode's size over its logical size
//   (the screen's geometry, which Qt has from xdg-output); the mode comes
//   from wl_output on a Wayland connection of this program's own.
// Measured: sway 1.7 and mutter 43 with Qt 6.4 (Debian 12) at 1.25 and
//   1.5; sway offers wl_output 4 and xdg-output 3, no fractional scale.
//   The status number is then the width on screen; the pixels are the
//   picture's only where the two resamplings undo each other (sway, 1.5,
//   floating): docs/linux-desktops.md.
// Detection: Qt's wayland platform, Qt before 6.5 or a compositor without
//   wp_fractional_scale_manager_v1, and an output of the screen's name.
// Test: qt_wayland_scale_start.sway_floating_1_5, .sway_floating_1_25,
//   .mutter_1_5_2000 and .sway_floating_1_5_300_1_25 (a change of scale,
//   which Qt 6.4 tells only as the screen's new geometry) on Debian 12.
#pragma once

#include <optional>

class QScreen;

namespace vellumark {

struct OutputScale {
    // The physical pixels per device-independent pixel on screen, where Qt's
    // device pixel ratio for screen is not the output's own; nullopt where
    // Qt's ratio is the one (other platforms, Qt's fractional scale, no such
    // output). Called for every paint: the compositor is waited for only
    // when the screen's name or geometry is not the one last asked about
    // (Qt tells a change of scale as the screen's new geometry); otherwise
    // the events it has already sent, such as a new mode, are read.
    static std::optional<double> of(const QScreen& screen);
};

}  // namespace vellumark
