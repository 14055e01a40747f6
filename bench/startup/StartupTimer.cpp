// Times the start-up of a program from its launch to the moment the preloaded
// probe reports (the first frame with the picture sent to the X server).
//
// Usage: vellumark_startup_timer <probe.so> <runs> <program> [arguments...]
// Prints one line: the median, the fastest and the slowest run, in ms.
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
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
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <probe.so> <runs> <program> [arguments...]\n", argv[0]);
        return 2;
    }
    const std::string probe = argv[1];
    const int runs = std::atoi(argv[2]);
    timeOneStart(probe, argv + 3);  // warm the file cache; not counted
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const double t = timeOneStart(probe, argv + 3);
        if (t < 0) {
            std::fprintf(stderr, "run %d: the program ended before its picture was shown\n", i + 1);
            return 1;
        }
        ms.push_back(t);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("median %.1f ms, fastest %.1f ms, slowest %.1f ms (%d runs)\n", ms[ms.size() / 2],
                ms.front(), ms.back(), runs);
    return 0;
}
