#include "engine/object/block_pool.hpp"

#include <algorithm>
#include <array>
#include <new>

namespace engine {

namespace {

// Sizes are kept in steps of the default alignment, so every block suits any object.
constexpr std::size_t kStep = alignof(std::max_align_t);
constexpr std::size_t kSizes = BlockPool::kLargest / kStep;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    std::size_t made = 0;  // blocks of this size taken from the heap, in use or free
};

std::array<SizeClass, kSizes> classes;

std::size_t Rounded(std::size_t size) {
    return (std::max(size, sizeof(FreeBlock)) + kStep - 1) / kStep * kStep;
}

// The class of a rounded size; null for one too large to keep.
SizeClass* ClassOf(std::size_t rounded) {
    return rounded <= BlockPool::kLargest ? &classes[rounded / kStep - 1] : nullptr;
}

void Push(SizeClass& c, void* block) {
    c.free = new (block) FreeBlock{c.free};
}

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
    size = Rounded(size);
    SizeClass* c = ClassOf(size);
    if (!c) return ::operator new(size);
    if (FreeBlock* block = c->free) {
        c->free = block->next;
        return block;
    }
    ++c->made;
    return ::operator new(size);
}

void BlockPool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    size = Rounded(size);
    if (SizeClass* c = ClassOf(size)) {
        Push(*c, block);
        return;
    }
    ::operator delete(block, size);
}

void BlockPool::Prewarm(std::size_t count) {
    for (std::size_t i = 0; i < kSizes; ++i) {
        SizeClass& c = classes[i];
        for (; c.made < count; ++c.made)
            Push(c, ::operator new((i + 1) * kStep));
    }
}

}  // namespace engine
