// Replaces the global operator new of the engine's test program (and of the libraries it loads)
// with one that counts what it is asked for.
#include <atomic>
#include <cstdlib>
#include <new>

#include "allocation_counter.h"

namespace {
std::atomic<size_t> engineTestRequested{0};
}  // namespace

size_t engineTestBytesRequested() {
    return engineTestRequested.load(std::memory_order_relaxed);
}

void* operator new(size_t bytes) {
    engineTestRequested.fetch_add(bytes, std::memory_order_relaxed);
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
