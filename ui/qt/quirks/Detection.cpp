/*
 * Answers each detection question at run time: Qt's platform name, the entries of
 * XDG_CURRENT_DESKTOP, the Qt library actually loaded, and the interfaces a Wayland compositor
 * advertises, listed once on a private connection and kept for the process's life.
 */
#include "Detection.hpp"

#include <QByteArray>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QVersionNumber>
#include <set>
#include <string>

#include <wayland-client.h>

namespace vellumark {

bool onQtPlatform(const char* name) {
    return QGuiApplication::platformName() == QLatin1String(name);
}

bool onDesktop(const char* name) {
    // Only the variable is upper-cased, so name must be given upper-case: "ubuntu:GNOME" gives
    // UBUNTU and GNOME, and onDesktop("GNOME") is true.
    const QList<QByteArray> desktops = qgetenv("XDG_CURRENT_DESKTOP").toUpper().split(':');
    return desktops.contains(QByteArray(name));
}

bool qtAtLeast(int major, int minor) {
    // A loaded 6.8.2 compares as at least 6.8, so qtAtLeast(6, 8) is true.
    return QLibraryInfo::version() >= QVersionNumber(major, minor);
}

namespace {

void onGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
    // An interface advertised twice, such as two seats, is stored once.
    static_cast<std::set<std::string>*>(data)->insert(interface);
}
void onGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kGlobalsListener{onGlobal, onGlobalRemove};

// The interfaces of the compositor's globals, listed once; none without a
// compositor.
const std::set<std::string>& waylandGlobals() {
    static const std::set<std::string> globals = [] {
        std::set<std::string> found;
        wl_display* display = wl_display_connect(nullptr);
        if (!display) return found;
        wl_registry* registry = wl_display_get_registry(display);
        wl_registry_add_listener(registry, &kGlobalsListener, &found);
        // A failed roundtrip reports no globals rather than a partial list.
        if (wl_display_roundtrip(display) < 0) found.clear();
        wl_registry_destroy(registry);
        wl_display_disconnect(display);
        return found;
    }();
    return globals;
}

}  // namespace

bool waylandGlobalOffered(const char* interface) { return waylandGlobals().count(interface) != 0; }

}  // namespace vellumark
