// Memory over a long session: many edits of the longest texts through the
// form, alternating between the four segment modes' longest texts, each one
// changed in one character so that every edit is a real change. Prints the
// resident memory and the heap in use after the first 100 edits, every 1,000
// edits, and at the end, with the peak resident memory of the process.
//
// Usage: vellumark_memory [edits]   (10,000 when not given)
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "HeadlessPlatform.hpp"
#include "TextCases.hpp"
#include "Unit1.hpp"

namespace {

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
long statusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    return -1;
}

struct Sample {
    long edits;
    long residentKb;
    long heapInUseKb;
};

Sample sample(long edits) {
    // Small blocks in the arenas plus large ones (the picture) mapped apart.
    const struct mallinfo2 heap = mallinfo2();
    return {edits, statusKilobytes("VmRSS"), static_cast<long>((heap.uordblks + heap.hblkhd) / 1024)};
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vellumark;
    const long edits = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
    if (edits < 100) {
        std::fprintf(stderr, "usage: %s [edits >= 100]\n", argv[0]);
        return 2;
    }

    std::vector<std::u16string> texts;
    for (const bench::TextCase& c : bench::textCases())
        if (c.fullSize) texts.push_back(c.text);

    testing::HeadlessPlatform platform;
    platform.topPanel = {1095, 1095};  // a 1,040-pixel picture
    TFormVellumark form(platform);
    form.FormCreate();

    std::vector<Sample> samples;
    for (long i = 1; i <= edits; ++i) {
        std::u16string text = texts[i % texts.size()];
        // Replace one character by one of the same segment mode, so that
        // the text keeps its length and its symbol its version.
        const std::size_t at = static_cast<std::size_t>(i) % text.size();
        std::swap(text[at], text[(at + 1) % text.size()]);
        platform.memo = std::move(text);
        form.Memo1Change();
        if (!form.symbol() || form.symbol()->getSize() != 177 || platform.messageBoxCount != 0) {
            std::fprintf(stderr, "edit %ld did not give a version-40 symbol\n", i);
            return 1;
        }
        if (i == 100 || i % 1000 == 0 || i == edits) samples.push_back(sample(i));
    }
    form.FormDestroy();

    std::printf("%8s %14s %16s\n", "edits", "resident kB", "heap in use kB");
    for (const Sample& s : samples) std::printf("%8ld %14ld %16ld\n", s.edits, s.residentKb, s.heapInUseKb);
    const Sample& first = samples.front();
    const Sample& last = samples.back();
    std::printf("peak resident: %ld kB\n", statusKilobytes("VmHWM"));
    std::printf("growth after the first 100 edits: resident %+ld kB, heap in use %+ld kB\n",
                last.residentKb - first.residentKb, last.heapInUseKb - first.heapInUseKb);
    return 0;
}
