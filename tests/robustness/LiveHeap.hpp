// The bytes that C++ code holds on the heap right now: from the sanitizer's
// allocator in a sanitizer build, otherwise from a count kept by this test
// program's own operator new and delete (glibc's mallinfo counts the chunks in
// its per-thread caches as in use, which makes it wander).
#pragma once

#include <cstddef>

namespace vellumark::testing {

std::size_t liveHeapBytes();

}  // namespace vellumark::testing
