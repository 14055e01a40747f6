/*
 * Reads the Wayland clipboard's text over a separate display connection through the wlr
 * data-control protocol, apart from Qt. connect binds the first seat and the data-control manager,
 * then makes a data device. After a second roundtrip, Connection holds the current selection's
 * offer with the MIME types the listeners below gathered. text asks that offer for UTF-8 or plain
 * text over a pipe and reads until end of file. It throws PlatformError if the compositor
 * connection fails or the owner stays quiet longer than the deadline.
 */
#include "DataControlClipboard.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "ClipboardOwnerDeadline.hpp"
#include "Detection.hpp"
#include "Platform.hpp"
#include "wlr-data-control-unstable-v1-client-protocol.h"

namespace vellumark {

// One offer the compositor introduced, with the types it announced.
struct DataControlOffer {
    zwlr_data_control_offer_v1* proxy;
    std::vector<std::string> types;
};

struct DataControlClipboard::Connection {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    zwlr_data_control_manager_v1* manager = nullptr;
    zwlr_data_control_device_v1* device = nullptr;
    // Owns every offer introduced on this connection until the connection ends; selection points
    // into it or is null.
    std::vector<std::unique_ptr<DataControlOffer>> offers;
    DataControlOffer* selection = nullptr;

    // Teardown runs in reverse order of creation: offers and the device go before the manager and
    // seat they came from, and the display is disconnected last.
    ~Connection() {
        for (const auto& offer : offers) zwlr_data_control_offer_v1_destroy(offer->proxy);
        if (device) zwlr_data_control_device_v1_destroy(device);
        if (manager) zwlr_data_control_manager_v1_destroy(manager);
        if (seat) wl_seat_destroy(seat);
        if (registry) wl_registry_destroy(registry);
        if (display) wl_display_disconnect(display);
    }
};

namespace {

using Connection = DataControlClipboard::Connection;

// Only the first announcement of each interface is bound, at version 1; later duplicates are
// ignored.
void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* connection = static_cast<Connection*>(data);
    // The first seat: a desktop session has one.
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !connection->seat) {
        connection->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0 &&
               !connection->manager) {
        connection->manager = static_cast<zwlr_data_control_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
    }
}
void onGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener{onGlobal, onGlobalRemove};

void onOfferType(void* data, zwlr_data_control_offer_v1*, const char* type) {
    static_cast<DataControlOffer*>(data)->types.emplace_back(type);
}
const zwlr_data_control_offer_v1_listener kOfferListener{onOfferType};

// Each offer gets its own DataControlOffer as listener data before its type events are dispatched,
// which is how onSelection later finds it through the proxy's user data.
void onDataOffer(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* proxy) {
    auto* connection = static_cast<Connection*>(data);
    connection->offers.push_back(std::make_unique<DataControlOffer>(DataControlOffer{proxy, {}}));
    zwlr_data_control_offer_v1_add_listener(proxy, &kOfferListener, connection->offers.back().get());
}
void onSelection(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* proxy) {
    auto* connection = static_cast<Connection*>(data);
    // A null offer means the selection was cleared, so text returns empty.
    connection->selection =
        proxy ? static_cast<DataControlOffer*>(zwlr_data_control_offer_v1_get_user_data(proxy)) : nullptr;
}
// After finished, the device delivers no more selections, so later reads return empty.
void onFinished(void* data, zwlr_data_control_device_v1*) {
    static_cast<Connection*>(data)->selection = nullptr;
}
const zwlr_data_control_device_v1_listener kDeviceListener{onDataOffer, onSelection, onFinished};

[[noreturn]] void connectionBroke() {
    throw PlatformError("Cannot open clipboard: the connection to the compositor failed");
}

// The type the text is read in: UTF-8 text where offered, else plain text,
// decoded as UTF-8 as Qt's read does; empty when the offer holds no text.
std::string textType(const DataControlOffer& offer) {
    // UTF-8 text is checked first, so an owner offering both types is read as UTF-8.
    for (const char* type : {"text/plain;charset=utf-8", "text/plain"})
        if (std::find(offer.types.begin(), offer.types.end(), type) != offer.types.end()) return type;
    return {};
}

}  // namespace

DataControlClipboard::DataControlClipboard(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

DataControlClipboard::~DataControlClipboard() = default;

std::unique_ptr<DataControlClipboard> DataControlClipboard::connect() {
    auto connection = std::make_unique<Connection>();
    connection->display = wl_display_connect(nullptr);
    if (!connection->display) return nullptr;
    connection->registry = wl_display_get_registry(connection->display);
    wl_registry_add_listener(connection->registry, &kRegistryListener, connection.get());
    // The first roundtrip delivers the registry's globals. Without a seat or the data-control
    // manager, null is returned and no device is made.
    if (wl_display_roundtrip(connection->display) < 0) return nullptr;
    if (!connection->seat || !connection->manager) return nullptr;
    connection->device =
        zwlr_data_control_manager_v1_get_data_device(connection->manager, connection->seat);
    zwlr_data_control_device_v1_add_listener(connection->device, &kDeviceListener, connection.get());
    // The compositor sends the current selection as the device is made.
    if (wl_display_roundtrip(connection->display) < 0) return nullptr;
    return std::unique_ptr<DataControlClipboard>(new DataControlClipboard(std::move(connection)));
}

std::u16string DataControlClipboard::text(std::chrono::milliseconds ownerDeadline) {
    const DataControlOffer* offer = connection_->selection;
    if (!offer) return {};
    const std::string type = textType(*offer);
    if (type.empty()) return {};
    int pipe[2];
    // O_CLOEXEC keeps both pipe ends out of any child process started meanwhile.
    if (pipe2(pipe, O_CLOEXEC) != 0) connectionBroke();
    zwlr_data_control_offer_v1_receive(offer->proxy, type.c_str(), pipe[1]);
    // Closing the write end here leaves the owner's copy as the only writer, so read returns 0
    // once the owner closes it. Without this, the read would never see end of file.
    close(pipe[1]);
    // This flush sends the receive request. If it fails, the loop is skipped and the failure is
    // reported as a broken connection once the read end is closed.
    const int flushed = wl_display_flush(connection_->display);
    std::string bytes;
    bool ended = false;
    while (flushed >= 0 && !ended) {
        // The deadline counts from the last data: a large text may take
        // longer as a whole, while an owner that sends nothing has gone quiet.
        pollfd readable{pipe[0], POLLIN, 0};
        const int ready = poll(&readable, 1, static_cast<int>(ownerDeadline.count()));
        if (ready < 0 && errno == EINTR) continue;
        // A timeout (0) or a poll error ends the loop with ended still false, which is reported as
        // a silent owner.
        if (ready <= 0) break;
        char chunk[65536];
        const ssize_t got = read(pipe[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        // A zero-byte read appends nothing and stops the loop as a complete transfer.
        if (got == 0) ended = true;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    close(pipe[0]);
    if (flushed < 0) connectionBroke();
    if (!ended) throw PlatformError(kClipboardOwnerDoesNotAnswer);
    // Invalid UTF-8 bytes are replaced by QString::fromUtf8 rather than rejected.
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdU16String();
}

// Applies on Wayland alone; whether the compositor offers data-control shows only in connect
// returning null.
bool DataControlClipboard::applies() { return onQtPlatform("wayland"); }

}  // namespace vellumark
