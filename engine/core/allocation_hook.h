// Counts heap allocations for benchmarks. Include in exactly one source file of a benchmark
// binary: it replaces the global operator new and delete of that program.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace engine {
inline std::atomic<long> heapAllocations{0};
}  // namespace engine

// GCC sees malloc and free through the inlined replacements and warns of a mismatch that is not one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
[[gnu::noinline]] void* operator new(std::size_t size) {
    engine::heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
