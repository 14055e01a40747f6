// A pointer for a headless compositor, which has none: one virtual pointer
// device that lives as long as this program, so that clients keep their
// pointer between clicks. wlroots' virtual-pointer protocol where the
// compositor offers it (sway), otherwise KWin's fake-input protocol, which
// also has a keyboard. Reads commands from standard input, one a line,
// until its end:
//   click X Y BUTTON   move to (X, Y) of the output and press and release
//                      BUTTON (evdev code: 272 left, 273 right)
//   move X Y           move only
//   key CODE...        press the keys CODE in order, then release them in
//                      the reverse order (evdev codes: 28 Return, 29 Ctrl
//                      and 30 A make Ctrl+A); fake input only
// Usage: wayland_virtual_pointer WIDTH HEIGHT (the output's size)
#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fake-input-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

struct Globals {
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* wlrPointers = nullptr;
    org_kde_kwin_fake_input* fakeInput = nullptr;
};

void announce(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        globals->wlrPointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    // Absolute motion came with version 3, the keyboard with 4.
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        globals->fakeInput = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
}

void withdraw(void*, wl_registry*, uint32_t) {}

uint32_t now() {
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The one device, through whichever protocol the compositor offers.
class Device {
public:
    Device(const Globals& globals, uint32_t width, uint32_t height)
        : fakeInput_(globals.fakeInput), width_(width), height_(height) {
        if (globals.wlrPointers) {
            wlrPointer_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.wlrPointers,
                                                                                 globals.seat);
            fakeInput_ = nullptr;
        } else if (fakeInput_) {
            org_kde_kwin_fake_input_authenticate(fakeInput_, "Vellumark tests",
                                                 "a pointer for a headless test");
        }
    }

    bool exists() const { return wlrPointer_ || fakeInput_; }
    bool hasKeyboard() const { return fakeInput_ != nullptr; }

    void moveTo(uint32_t x, uint32_t y) {
        if (wlrPointer_) {
            zwlr_virtual_pointer_v1_motion_absolute(wlrPointer_, now(), x, y, width_, height_);
            zwlr_virtual_pointer_v1_frame(wlrPointer_);
        } else {
            org_kde_kwin_fake_input_pointer_motion_absolute(fakeInput_, wl_fixed_from_int(x),
                                                            wl_fixed_from_int(y));
        }
    }

    void button(uint32_t button, bool pressed) {
        const uint32_t state =
            pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED;
        if (wlrPointer_) {
            zwlr_virtual_pointer_v1_button(wlrPointer_, now(), button, state);
            zwlr_virtual_pointer_v1_frame(wlrPointer_);
        } else {
            org_kde_kwin_fake_input_button(fakeInput_, button, state);
        }
    }

    void key(uint32_t code, bool pressed) {
        org_kde_kwin_fake_input_keyboard_key(
            fakeInput_, code, pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    }

private:
    zwlr_virtual_pointer_v1* wlrPointer_ = nullptr;
    org_kde_kwin_fake_input* fakeInput_;
    uint32_t width_, height_;
};

// Pressed and released apart in time, as a hand would, so that the client
// sees the press before the release.
template <class Press>
void pressAndRelease(wl_display* display, Press press) {
    wl_display_roundtrip(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    press(true);
    wl_display_roundtrip(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    press(false);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const uint32_t width = std::stoul(argv[1]);
    const uint32_t height = std::stoul(argv[2]);
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot connect to the Wayland display\n");
        return 1;
    }
    Globals globals;
    const wl_registry_listener listener{announce, withdraw};
    wl_registry_add_listener(wl_display_get_registry(display), &listener, &globals);
    wl_display_roundtrip(display);
    Device device(globals, width, height);
    if (!device.exists()) {
        std::fprintf(stderr, "the compositor offers no virtual pointers\n");
        return 1;
    }
    wl_display_roundtrip(display);

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        uint32_t x = 0, y = 0, code = 0;
        words >> command;
        std::vector<uint32_t> chord;
        if (command == "key") {
            while (words >> code) chord.push_back(code);
        }
        if (!chord.empty() && device.hasKeyboard()) {
            pressAndRelease(display, [&](bool pressed) {
                if (pressed) {
                    for (uint32_t key : chord) device.key(key, true);
                } else {
                    for (auto key = chord.rbegin(); key != chord.rend(); ++key) device.key(*key, false);
                }
            });
        } else if ((command == "move" || command == "click") && words >> x >> y) {
            device.moveTo(x, y);
            if (command == "click" && words >> code)
                pressAndRelease(display, [&](bool pressed) { device.button(code, pressed); });
        } else {
            std::fprintf(stderr, "cannot do: %s\n", line.c_str());
        }
        wl_display_roundtrip(display);
    }
    wl_display_disconnect(display);
    return 0;
}
