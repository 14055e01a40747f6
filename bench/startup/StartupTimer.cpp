// Times one start of a program, from its launch to the moment the preloaded
// probe reports (the first frame with the picture sent to the X server).
//
// Usage: vellumark_startup_timer <probe.so> <program> [arguments...]
// Prints the milliseconds; exits 1 when the program ended without a report.
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// One launch; the milliseconds to the probe's report, or a negative number
// when the program ended without one.
double timeOneStart(const std::string& probe, char** argv) {
    int channel[2];
    if (pipe(channel) != 0) return -1;
    std::vector<std::string> settings{"LD_PRELOAD=" + probe,
                                      "VELLUMARK_PROBE_FD=" + std::to_string(channel[1])};
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    for (std::string& s : settings) env.push_back(s.data());
    env.push_back(nullptr);

    const std::int64_t launched = monotonicNs();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], nullptr, nullptr, argv, env.data());
    close(channel[1]);
    std::int64_t painted = 0;
    const bool got = spawned == 0 && read(channel[0], &painted, sizeof painted) == sizeof painted;
    close(channel[0]);
    if (spawned == 0) waitpid(child, nullptr, 0);
    return got ? (painted - launched) / 1e6 : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <probe.so> <program> [arguments...]\n", argv[0]);
        return 2;
    }
    const double ms = timeOneStart(argv[1], argv + 2);
    if (ms < 0) {
        std::fprintf(stderr, "the program ended before its picture was shown\n");
        return 1;
    }
    std::printf("%.1f\n", ms);
    return 0;
}
