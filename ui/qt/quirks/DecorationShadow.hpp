// DecorationShadow: the shadow of Qt's GNOME-style decoration is no frame.
// What: Qt 6.8 on GNOME's Wayland draws a GNOME-style decoration and counts
//   its shadow as frame (10 pixels a side around a 1-pixel border), so the
//   window a user sees was smaller than the form's bounds.
// Measured: mutter 48 with Qt 6.8 (Debian 13): 492 x 492 visible for bounds
//   of 512 x 512. Qt 6.4's decoration (Debian 12, mutter 43) has no shadow.
// Detection: Qt's wayland platform, and either QT_WAYLAND_DECORATION=adwaita
//   or, with that unset, a GNOME session (XDG_CURRENT_DESKTOP names GNOME)
//   with Qt 6.8 or later, where Qt picks that decoration itself.
// Test: qt_wayland_desktop_start.mutter.
#pragma once

#include <QMargins>

namespace vellumark {

struct DecorationShadow {
    // Whether Qt draws its GNOME-style decoration.
    static bool applies();

    // The part of frame, the frame Qt reports around a window, that is the
    // decoration's shadow: empty where !applies(), and for a maximized or
    // tiled window, which has no shadow.
    static QMargins of(const QMargins& frame);
};

}  // namespace vellumark
