#include "engine/object/block_pool.hpp"

#include <algorithm>
#include <array>
#include <new>

namespace engine {

namespace {

// Sizes are kept in steps of the default alignment, so every block suits any object.
constexpr std::size_t kStep = alignof(std::max_align_t);
// Objects of play come in a handful of sizes; any further size goes to the heap as it is.
constexpr std::size_t kSizes = 32;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    std::size_t size = 0;
    FreeBlock* free = nullptr;
};

std::array<SizeClass, kSizes> classes;

std::size_t Rounded(std::size_t size) {
    return (std::max(size, sizeof(FreeBlock)) + kStep - 1) / kStep * kStep;
}

// The class of `size`, made when there is room; null when every class is taken.
SizeClass* ClassOf(std::size_t size) {
    for (SizeClass& c : classes) {
        if (c.size == size) return &c;
        if (c.size == 0) {
            c.size = size;
            return &c;
        }
    }
    return nullptr;
}

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
    size = Rounded(size);
    if (SizeClass* c = ClassOf(size); c && c->free) {
        FreeBlock* block = c->free;
        c->free = block->next;
        return block;
    }
    return ::operator new(size);
}

void BlockPool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    size = Rounded(size);
    SizeClass* c = ClassOf(size);
    if (!c) {
        ::operator delete(block, size);
        return;
    }
    c->free = new (block) FreeBlock{c->free};
}

}  // namespace engine
