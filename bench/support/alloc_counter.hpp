#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <thread>

// Counts heap allocations made on the program's main thread (a frame's own; a worker's are not
// the frame's). Include in exactly one source file of a benchmark executable: it replaces the
// global operator new.
namespace bench_support {
inline std::atomic<std::size_t> allocations{0};
inline const std::thread::id mainThread = std::this_thread::get_id();
}  // namespace bench_support

// GCC sees the replaced pair as new/free and warns; the pair is consistent by construction.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (std::this_thread::get_id() == bench_support::mainThread)
        bench_support::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
