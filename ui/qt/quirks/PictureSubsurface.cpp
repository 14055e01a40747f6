#include "PictureSubsurface.hpp"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Detection.hpp"
#include "FocusFrame.hpp"
#include "viewporter-client-protocol.h"

namespace vellumark {
namespace {

// Products of a ratio such as 1.25 that miss a whole number by a rounding
// error are whole.
constexpr double kSlack = 1e-6;
bool whole(double value) { return std::abs(value - std::round(value)) < kSlack; }

// The panel's white beyond the view on each side that the subsurface covers,
// in logical pixels: inside the gap to the focus frame.
constexpr int kCover = 1;
static_assert(kCover < kFocusGap, "the subsurface would cover the focus frame");

// The globals, bound on a queue of the program's own on Qt's connection, so
// that their events never run inside Qt's dispatch, nor Qt's in this one's.
struct Globals {
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    wl_compositor* compositor = nullptr;
    wl_subcompositor* subcompositor = nullptr;
    wp_viewporter* viewporter = nullptr;
    wl_shm* shm = nullptr;
};

void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0)
        globals->compositor = static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, std::min(version, 4u)));
    else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0)
        globals->subcompositor =
            static_cast<wl_subcompositor*>(wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
    else if (std::strcmp(interface, wp_viewporter_interface.name) == 0)
        globals->viewporter =
            static_cast<wp_viewporter*>(wl_registry_bind(registry, name, &wp_viewporter_interface, 1));
    else if (std::strcmp(interface, wl_shm_interface.name) == 0)
        globals->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
}
void onGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener{onGlobal, onGlobalRemove};

// Bound at the first picture and kept for the program's life, as Qt keeps
// its connection; null where Qt's connection or a global is missing.
const Globals* globals() {
    static const Globals* const bound = []() -> const Globals* {
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        auto* display =
            native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
        if (!display) return nullptr;
        auto* found = new Globals;
        found->display = display;
        found->queue = wl_display_create_queue(display);
        auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), found->queue);
        wl_registry* registry = wl_display_get_registry(wrapped);
        wl_proxy_wrapper_destroy(wrapped);
        wl_registry_add_listener(registry, &kRegistryListener, found);
        const bool answered = wl_display_roundtrip_queue(display, found->queue) >= 0;
        wl_registry_destroy(registry);
        if (!answered || !found->compositor || !found->subcompositor || !found->viewporter || !found->shm)
            return nullptr;
        return found;
    }();
    return bound;
}

// A buffer of shared memory, freed when the compositor releases it.
struct Buffer {
    wl_buffer* proxy = nullptr;
    void* pixels = nullptr;
    std::size_t bytes = 0;
};

void onRelease(void* data, wl_buffer*) {
    auto* buffer = static_cast<Buffer*>(data);
    wl_buffer_destroy(buffer->proxy);
    munmap(buffer->pixels, buffer->bytes);
    delete buffer;
}
const wl_buffer_listener kBufferListener{onRelease};

// A width x height ARGB buffer, mapped; null where the memory is not had.
Buffer* newBuffer(const Globals& globals, int width, int height) {
    const int stride = width * 4;
    const std::size_t bytes = static_cast<std::size_t>(stride) * height;
    const int fd = memfd_create("vellumark-picture", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    void* pixels = MAP_FAILED;
    if (ftruncate(fd, static_cast<off_t>(bytes)) == 0)
        pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    wl_shm_pool* pool = wl_shm_create_pool(globals.shm, fd, static_cast<int32_t>(bytes));
    auto* buffer = new Buffer;
    buffer->proxy = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_ARGB8888);
    buffer->pixels = pixels;
    buffer->bytes = bytes;
    wl_buffer_add_listener(buffer->proxy, &kBufferListener, buffer);
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

// The smallest logical length from length up whose physical length is
// whole, or 0 where none is within a few pixels (a ratio such as 209/120).
int wholeLength(int length, qreal ratio) {
    for (int candidate = length; candidate < length + 8; ++candidate)
        if (whole(candidate * ratio)) return candidate;
    return 0;
}

// Fills the buffer: transparent, its first white.width() x white.height()
// pixels white, the bitmap at offset over them; all in physical pixels,
// clipped to the buffer.
void paint(const Buffer& buffer, int width, int height, QSize white, const QImage& bitmap, QPoint offset) {
    auto* pixels = static_cast<std::uint32_t*>(buffer.pixels);
    std::fill(pixels, pixels + static_cast<std::size_t>(width) * height, 0u);
    const int whiteWidth = std::min(width, white.width()), whiteHeight = std::min(height, white.height());
    for (int y = 0; y < whiteHeight; ++y)
        std::fill_n(pixels + static_cast<std::size_t>(y) * width, whiteWidth, 0xffffffffu);
    const int left = std::max(offset.x(), 0), right = std::min(offset.x() + bitmap.width(), whiteWidth);
    const int top = std::max(offset.y(), 0), bottom = std::min(offset.y() + bitmap.height(), whiteHeight);
    if (left >= right) return;
    for (int y = top; y < bottom; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(bitmap.constScanLine(y - offset.y()));
        // Format_RGB32 is 0xffRRGGBB: opaque ARGB as it is.
        std::copy(row + (left - offset.x()), row + (right - offset.x()),
                  pixels + static_cast<std::size_t>(y) * width + left);
    }
}

}  // namespace

// The subsurface over one window surface of Qt's.
struct PictureSubsurface::Surface {
    wl_surface* parent = nullptr;  // Qt's
    wl_surface* surface = nullptr;
    wl_subsurface* subsurface = nullptr;
    wp_viewport* viewport = nullptr;

    Surface(const Globals& globals, wl_surface* under) : parent(under) {
        surface = wl_compositor_create_surface(globals.compositor);
        // An empty input region: the pointer goes to Qt's surface below.
        wl_region* nothing = wl_compositor_create_region(globals.compositor);
        wl_surface_set_input_region(surface, nothing);
        wl_region_destroy(nothing);
        subsurface = wl_subcompositor_get_subsurface(globals.subcompositor, surface, parent);
        wl_subsurface_set_sync(subsurface);
        viewport = wp_viewporter_get_viewport(globals.viewporter, surface);
    }
    ~Surface() {
        wp_viewport_destroy(viewport);
        wl_subsurface_destroy(subsurface);
        wl_surface_destroy(surface);
    }
};

PictureSubsurface::PictureSubsurface() = default;
PictureSubsurface::~PictureSubsurface() { hide(); }

bool PictureSubsurface::applies(qreal ratio) {
    return !whole(ratio) && onQtPlatform("wayland") && waylandGlobalOffered("wl_subcompositor") &&
           waylandGlobalOffered("wp_viewporter") && globals();
}

void PictureSubsurface::hide() {
    if (!surface_) return;
    surface_.reset();
    wl_display_flush(globals()->display);
}

void PictureSubsurface::show(const QWidget& view, const QImage& bitmap, QPointF corner, qreal ratio) {
    const Globals* bound = globals();
    if (!bound) return;
    // The buffers the compositor has released since.
    wl_display_dispatch_queue_pending(bound->display, bound->queue);
    QWindow* window = view.window()->windowHandle();
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* parent = window ? static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window)) : nullptr;
    // The white reaches kCover beyond the view: where the compositor squeezes
    // Qt's buffer into a tile, Qt's own picture lies up to a pixel off.
    const QSize covered = view.size() + QSize(2 * kCover, 2 * kCover);
    const int destinationWidth = wholeLength(covered.width(), ratio);
    const int destinationHeight = wholeLength(covered.height(), ratio);
    if (!parent || destinationWidth == 0 || destinationHeight == 0) {
        hide();
        return;
    }
    if (!surface_ || surface_->parent != parent) {
        surface_.reset();
        surface_ = std::make_unique<Surface>(*bound, parent);
    }
    const int width = static_cast<int>(std::lround(destinationWidth * ratio));
    const int height = static_cast<int>(std::lround(destinationHeight * ratio));
    Buffer* buffer = newBuffer(*bound, width, height);
    if (!buffer) {
        hide();
        return;
    }
    // Every physical pixel the covered rectangle touches, a partly covered
    // last one too, and the bitmap's corner in them.
    const QSize white(static_cast<int>(std::ceil(covered.width() * ratio - kSlack)),
                      static_cast<int>(std::ceil(covered.height() * ratio - kSlack)));
    const QPoint offset = ((corner + QPointF(kCover, kCover)) * ratio).toPoint();
    paint(*buffer, width, height, white, bitmap, offset);
    // Surface coordinates of Qt's window surface start at its decoration
    // where Qt draws one.
    const QMargins decoration = window->frameMargins();
    const QPoint at = view.mapTo(view.window(), QPoint(0, 0)) +
                      QPoint(decoration.left() - kCover, decoration.top() - kCover);
    wl_subsurface_set_position(surface_->subsurface, at.x(), at.y());
    wp_viewport_set_destination(surface_->viewport, destinationWidth, destinationHeight);
    wl_surface_attach(surface_->surface, buffer->proxy, 0, 0);
    wl_surface_damage(surface_->surface, 0, 0, destinationWidth, destinationHeight);
    wl_surface_commit(surface_->surface);
}

}  // namespace vellumark
