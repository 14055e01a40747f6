#include "OutputScale.hpp"

#include <poll.h>
#include <wayland-client.h>

#include <QRect>
#include <QScreen>
#include <QString>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Detection.hpp"

namespace vellumark {
namespace {

struct Output {
    wl_output* proxy = nullptr;
    std::string name;  // wl_output 4; empty before
    int modeWidth = 0, modeHeight = 0;
    bool sideways = false;  // turned by 90 or 270 degrees: the mode's sides swap
};

struct Connection {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    std::vector<std::unique_ptr<Output>> outputs;
    // The screen the compositor was last waited for, by name and geometry.
    QString askedName;
    QRect askedGeometry;

    ~Connection() {
        for (const auto& output : outputs) wl_output_destroy(output->proxy);
        if (registry) wl_registry_destroy(registry);
        if (display) wl_display_disconnect(display);
    }
};

void onGeometry(void* data, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t,
                const char*, const char*, int32_t transform) {
    static_cast<Output*>(data)->sideways = (transform & WL_OUTPUT_TRANSFORM_90) != 0;
}
void onMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
    if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
    auto* output = static_cast<Output*>(data);
    output->modeWidth = width;
    output->modeHeight = height;
}
void onDone(void*, wl_output*) {}
void onScale(void*, wl_output*, int32_t) {}
void onName(void* data, wl_output*, const char* name) { static_cast<Output*>(data)->name = name; }
void onDescription(void*, wl_output*, const char*) {}
const wl_output_listener kOutputListener{onGeometry, onMode, onDone, onScale, onName, onDescription};

void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    auto* connection = static_cast<Connection*>(data);
    if (std::strcmp(interface, wl_output_interface.name) == 0) {
        auto output = std::make_unique<Output>();
        output->proxy = static_cast<wl_output*>(
            wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 4u)));
        wl_output_add_listener(output->proxy, &kOutputListener, output.get());
        connection->outputs.push_back(std::move(output));
    }
}
// An output unplugged is kept: no screen of Qt's has its name any more, and
// one plugged in again is bound anew and found first.
void onGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener{onGlobal, onGlobalRemove};

// The program's own connection, made at the first question and kept for the
// program's life (never closed: at exit the socket goes with the process,
// and nothing is left to tell the compositor). Null where there is no
// compositor to ask.
Connection* connection() {
    static Connection* const made = []() -> Connection* {
        auto connection = std::make_unique<Connection>();
        connection->display = wl_display_connect(nullptr);
        if (!connection->display) return nullptr;
        connection->registry = wl_display_get_registry(connection->display);
        wl_registry_add_listener(connection->registry, &kRegistryListener, connection.get());
        // The globals, then each output's first events.
        if (wl_display_roundtrip(connection->display) < 0 || wl_display_roundtrip(connection->display) < 0)
            return nullptr;
        return connection.release();
    }();
    return made;
}

// Reads the events the compositor has sent already, without waiting for
// more; false when the connection failed.
bool readSentEvents(wl_display* display) {
    while (wl_display_prepare_read(display) != 0)
        if (wl_display_dispatch_pending(display) < 0) return false;
    wl_display_flush(display);
    pollfd socket{wl_display_get_fd(display), POLLIN, 0};
    if (poll(&socket, 1, 0) > 0) {
        if (wl_display_read_events(display) < 0) return false;
    } else {
        wl_display_cancel_read(display);
    }
    return wl_display_dispatch_pending(display) >= 0;
}

const Output* outputNamed(const Connection& connection, const std::string& name) {
    for (auto output = connection.outputs.rbegin(); output != connection.outputs.rend(); ++output)
        if ((*output)->name == name) return output->get();
    // Outputs before wl_output 4 have no name; one output is the screen.
    if (connection.outputs.size() == 1 && connection.outputs.front()->name.empty())
        return connection.outputs.front().get();
    return nullptr;
}

}  // namespace

std::optional<double> OutputScale::of(const QScreen& screen) {
    if (!onQtPlatform("wayland") ||
        (qtAtLeast(6, 5) && waylandGlobalOffered("wp_fractional_scale_manager_v1")))
        return std::nullopt;
    Connection* const compositor = connection();
    if (!compositor) return std::nullopt;
    // The output's current mode as the compositor has it now: waited for on
    // a screen not asked about before, read as sent otherwise.
    const QRect geometry = screen.geometry();
    if (screen.name() != compositor->askedName || geometry != compositor->askedGeometry) {
        if (wl_display_roundtrip(compositor->display) < 0) return std::nullopt;
        compositor->askedName = screen.name();
        compositor->askedGeometry = geometry;
    } else if (!readSentEvents(compositor->display)) {
        return std::nullopt;
    }
    const Output* output = outputNamed(*compositor, screen.name().toStdString());
    const int logicalWidth = geometry.width();
    if (!output || logicalWidth <= 0) return std::nullopt;
    const int modeWidth = output->sideways ? output->modeHeight : output->modeWidth;
    if (modeWidth <= 0) return std::nullopt;
    return static_cast<double>(modeWidth) / logicalWidth;
}

}  // namespace vellumark
