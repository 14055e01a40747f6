// What the workarounds in this folder tell a desktop by, each asked at run
// time: Qt's platform plugin, the session's desktop, the Qt library the
// program runs with (which may be newer than the one it was built with), and
// the globals a Wayland compositor advertises. One is a fact of the build,
// for what the program cannot name otherwise.
#pragma once

#include <QtGlobal>

// Whether Qt announces a text to a screen reader itself, by announcement
// events (QAccessibleAnnouncementEvent, Qt 6.8). The Qt the program is built
// with decides, not the one it runs with: a program built with an older Qt
// cannot send them, and one built with 6.8 runs only with 6.8 or later.
// Function-like, so that an #if without this header fails to compile rather
// than reading 0.
#define VELLUMARK_QT_HAS_ANNOUNCEMENTS() (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0))

namespace vellumark {

// Whether Qt runs on the platform plugin name: "wayland", "xcb" (X11 and
// XWayland) or "offscreen" (the tests).
bool onQtPlatform(const char* name);

// Whether XDG_CURRENT_DESKTOP, a list separated by colons, names the desktop
// (upper case: "KDE" for Plasma, "GNOME"), in any case, as Qt reads it.
bool onDesktop(const char* name);

// Whether the Qt library loaded is major.minor or later.
bool qtAtLeast(int major, int minor);

// Whether the Wayland compositor the program runs on (WAYLAND_DISPLAY)
// advertises a global of the interface, such as "weston_desktop_shell";
// false without one. The compositor is asked once, on a connection of its
// own, apart from Qt's.
bool waylandGlobalOffered(const char* interface);

}  // namespace vellumark
