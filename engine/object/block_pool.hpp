#pragma once

#include <cstddef>

namespace engine {

// Keeps the blocks that objects made and dropped during play (tweens, routine frames and their
// states) give back, by size, for the next object of the same size. Blocks of up to kLargest
// bytes are kept; a warmed pool serves play without touching the heap. Main thread only.
class BlockPool {
public:
    static constexpr std::size_t kLargest = 512;

    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;
    // Makes blocks until every kept size has had `count`, so the first objects of a size that
    // play makes (a routine's frame is known only once it runs) find one waiting.
    static void Prewarm(std::size_t count);
};

// An allocator over the block pool, for std::allocate_shared.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

}  // namespace engine
