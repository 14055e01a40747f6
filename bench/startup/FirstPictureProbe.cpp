// Preloaded into the unchanged Qt program (LD_PRELOAD) to time its start-up:
// notes when the picture is first drawn into the window's backing store, and
// at the next flush of the X connection, the one that sends that frame to the
// X server, writes the CLOCK_MONOTONIC time in nanoseconds (8 bytes) to the
// descriptor named by VELLUMARK_PROBE_FD and ends the process at once.
// With VELLUMARK_PROBE_HOLD=1 it stops itself there instead (SIGSTOP), so that
// a screenshot can confirm that the picture is on the screen at that moment.
#include <dlfcn.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

std::atomic<bool> pictureDrawn{false};
std::atomic<bool> reported{false};

template <class Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void report() {
    if (reported.exchange(true)) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::int64_t ns = std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
    if (const char* fd = std::getenv("VELLUMARK_PROBE_FD"))
        if (write(std::atoi(fd), &ns, sizeof ns) != sizeof ns) _exit(3);
    if (const char* hold = std::getenv("VELLUMARK_PROBE_HOLD"); hold && *hold == '1') {
        raise(SIGSTOP);
        return;
    }
    _exit(0);
}

}  // namespace

// void QPainter::drawImage(const QPointF&, const QImage&): how the picture
// control paints its bitmap. `self` is the painter.
extern "C" void probeDrawImage(void* self, const void* point, const void* image) __asm__(
    "_ZN8QPainter9drawImageERK7QPointFRK6QImage");
extern "C" void probeDrawImage(void* self, const void* point, const void* image) {
    using Real = void (*)(void*, const void*, const void*);
    static const Real real = next<Real>("_ZN8QPainter9drawImageERK7QPointFRK6QImage");
    real(self, point, image);
    pictureDrawn = true;
}

// int xcb_flush(xcb_connection_t*): sends the queued requests to the server.
extern "C" int xcb_flush(void* connection) {
    using Real = int (*)(void*);
    static const Real real = next<Real>("xcb_flush");
    const int result = real(connection);
    if (pictureDrawn) report();
    return result;
}
