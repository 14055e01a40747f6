#include "LiveHeap.hpp"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELLUMARK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELLUMARK_ASAN 1
#endif

#ifdef VELLUMARK_ASAN

// From the sanitizer's runtime; gcc ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

std::size_t vellumark::testing::liveHeapBytes() { return __sanitizer_get_current_allocated_bytes(); }

#else

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> liveBytes{0};
}

std::size_t vellumark::testing::liveHeapBytes() { return liveBytes.load(); }

// The other forms of new and delete (arrays, nothrow) end up in these in
// libstdc++; the aligned ones keep their own and are not counted.
void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    liveBytes += malloc_usable_size(p);
    return p;
}

void operator delete(void* p) noexcept {
    if (!p) return;
    liveBytes -= malloc_usable_size(p);
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

#endif
