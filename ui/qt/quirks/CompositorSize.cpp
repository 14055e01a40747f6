#include "CompositorSize.hpp"

#include <dlfcn.h>

#include <QWidget>
#include <QWindow>
#include <qpa/qplatformwindow.h>

#include "Detection.hpp"

namespace vellumark {
namespace {

// Qt's wayland platform keeps the tiled edges of the xdg_toplevel's last
// configure (since Qt 6.2) but tells them only through its private
// QtWaylandClient::QWaylandWindow::toplevelWindowTilingStates(), whose header
// Debian 12 does not ship. The function is taken from the platform's client
// library as the platform loaded it (none is loaded otherwise), and called
// as the Itanium C++ ABI calls a member function, the object first; its
// result, QFlags of the edges (left 1, right 2, top 4, bottom 8, 0 when not
// tiled), comes back as an int. Checked with Qt 6.4.2 and 6.8.2.
using TiledEdgesFunction = int (*)(const void* waylandWindow);

TiledEdgesFunction tiledEdgesFunction() {
    static const TiledEdgesFunction function = [] {
        void* library = dlopen("libQt6WaylandClient.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (!library) return TiledEdgesFunction(nullptr);
        return reinterpret_cast<TiledEdgesFunction>(
            dlsym(library, "_ZNK15QtWaylandClient14QWaylandWindow26toplevelWindowTilingStatesEv"));
    }();
    return function;
}

bool tiled(const QWindow& window) {
    QPlatformWindow* platformWindow = window.handle();
    if (!platformWindow) return false;
    const TiledEdgesFunction edges = tiledEdgesFunction();
    if (!edges) return false;
    // The platform's window classes (shared memory, EGL) derive from
    // QWaylandWindow alone, whose first base is a QObject: the whole object
    // is the QWaylandWindow, and begins with its QObject. A cast to void*
    // finds the whole object without the type information of
    // QPlatformWindow, which only Qt's private ABI exports: a reference to
    // it would tie the package to the one Qt build it was made with (Debian
    // then makes it depend on qt6-base-abi of that version).
    const void* whole = dynamic_cast<const void*>(platformWindow);
    const auto* object = static_cast<const QObject*>(whole);
    if (!object->inherits("QtWaylandClient::QWaylandWindow")) return false;
    return edges(whole) != 0;
}

}  // namespace

bool CompositorSize::applies() { return onQtPlatform("wayland"); }

bool sizedByCompositor(const QWidget& window) {
    if (!CompositorSize::applies() || !window.isVisible()) return false;
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return true;
    const QWindow* handle = window.windowHandle();
    return handle && tiled(*handle);
}

}  // namespace vellumark
