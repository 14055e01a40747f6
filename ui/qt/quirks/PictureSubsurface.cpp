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
#include "PhysicalPixels.hpp"
#include "viewporter-client-protocol.h"

namespace vellumark {
namespace {

using physical_pixels_detail::down;
using physical_pixels_detail::up;

bool whole(double value) { return down(value) == up(value); }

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

// The smallest logical length whose physical length at ratio is whole, or 0
// where none is within a few pixels (a ratio such as 209/120).
int wholeStep(qreal ratio) {
    for (int step = 1; step <= 8; ++step)
        if (whole(step * ratio)) return step;
    return 0;
}

// value rounded down, and length rounded up, to multiples of step.
int downTo(int value, int step) { return value >= 0 ? value / step * step : -((-value + step - 1) / step * step); }
int upTo(int length, int step) { return (length + step - 1) / step * step; }

// Fills the buffer, width pixels a row: transparent, white over white, the
// bitmap at offset over that; clipped to the white.
void paint(const Buffer& buffer, int width, QRect white, const QImage& bitmap, QPoint offset) {
    auto* pixels = static_cast<std::uint32_t*>(buffer.pixels);
    std::fill_n(pixels, buffer.bytes / 4, 0u);
    const QRect inside = white & QRect(0, 0, width, static_cast<int>(buffer.bytes / 4 / width));
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        std::fill_n(pixels + static_cast<std::size_t>(y) * width + inside.left(), inside.width(), 0xffffffffu);
    const QRect shown = inside & QRect(offset, bitmap.size());
    for (int y = shown.top(); y <= shown.bottom(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(bitmap.constScanLine(y - offset.y()));
        // Format_RGB32 is 0xffRRGGBB: opaque ARGB as it is.
        std::copy_n(row + (shown.left() - offset.x()), shown.width(),
                    pixels + static_cast<std::size_t>(y) * width + shown.left());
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
    return !whole(ratio) && onQtPlatform("wayland") && !onDesktop("GNOME") &&
           waylandGlobalOffered("wl_subcompositor") && waylandGlobalOffered("wp_viewporter") && globals();
}

void PictureSubsurface::hide() {
    if (!surface_) return;
    surface_.reset();
    wl_display_flush(globals()->display);
}

std::optional<PictureSubsurface::Placement> PictureSubsurface::place(QRect view, QPointF corner, qreal ratio) {
    const int step = wholeStep(ratio);
    if (step == 0 || view.isEmpty()) return std::nullopt;
    // The white reaches kCover beyond the view: where the compositor squeezes
    // Qt's buffer into a tile, Qt's own picture lies up to a pixel off. The
    // subsurface starts on a whole physical pixel of the parent: a
    // compositor that lays the parent on whole pixels lays it so too.
    const QRect covered = view.adjusted(-kCover, -kCover, kCover, kCover);
    Placement placement;
    placement.at = {downTo(covered.left(), step), downTo(covered.top(), step)};
    placement.destination = {upTo(covered.right() + 1 - placement.at.x(), step),
                             upTo(covered.bottom() + 1 - placement.at.y(), step)};
    placement.buffer = {static_cast<int>(std::lround(placement.destination.width() * ratio)),
                        static_cast<int>(std::lround(placement.destination.height() * ratio))};
    // Every physical pixel the covered rectangle touches, partly covered
    // edge pixels too.
    const QPoint from = covered.topLeft() - placement.at;
    const QPoint to = covered.bottomRight() + QPoint(1, 1) - placement.at;
    const int left = down(from.x() * ratio), top = down(from.y() * ratio);
    const int right = up(to.x() * ratio), bottom = up(to.y() * ratio);
    placement.white = QRect(left, top, right - left, bottom - top);
    placement.bitmap = ((QPointF(view.topLeft() - placement.at) + corner) * ratio).toPoint();
    return placement;
}

void PictureSubsurface::show(const QWidget& view, const QImage& bitmap, QPointF corner, qreal ratio) {
    const Globals* bound = globals();
    if (!bound) return;
    // The buffers the compositor has released since.
    wl_display_dispatch_queue_pending(bound->display, bound->queue);
    QWindow* window = view.window()->windowHandle();
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* parent = window ? static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window)) : nullptr;
    // Surface coordinates of Qt's window surface start at its decoration
    // where Qt draws one.
    const QMargins decoration = window ? window->frameMargins() : QMargins();
    const QRect inSurface(view.mapTo(view.window(), QPoint(0, 0)) + QPoint(decoration.left(), decoration.top()),
                          view.size());
    const std::optional<Placement> placement = place(inSurface, corner, ratio);
    Buffer* buffer = parent && placement ? newBuffer(*bound, placement->buffer.width(), placement->buffer.height())
                                         : nullptr;
    if (!buffer) {
        hide();
        return;
    }
    if (!surface_ || surface_->parent != parent) {
        surface_.reset();
        surface_ = std::make_unique<Surface>(*bound, parent);
    }
    paint(*buffer, placement->buffer.width(), placement->white, bitmap, placement->bitmap);
    wl_subsurface_set_position(surface_->subsurface, placement->at.x(), placement->at.y());
    wp_viewport_set_destination(surface_->viewport, placement->destination.width(),
                                placement->destination.height());
    wl_surface_attach(surface_->surface, buffer->proxy, 0, 0);
    wl_surface_damage(surface_->surface, 0, 0, placement->destination.width(), placement->destination.height());
    wl_surface_commit(surface_->surface);
}

}  // namespace vellumark
