#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/object/block_pool.hpp"

using engine::BlockPool;

namespace {

TEST(BlockPoolTest, AFreedBlockServesTheNextObjectOfItsSizeAndSizesDoNotMix) {
    void* a = BlockPool::Allocate(40);
    void* b = BlockPool::Allocate(200);
    std::memset(a, 1, 40);
    std::memset(b, 2, 200);
    BlockPool::Free(a, 40);
    // 33 to 48 bytes share one size; the block 200 bytes need is another.
    void* again = BlockPool::Allocate(33);
    EXPECT_EQ(again, a);
    void* other = BlockPool::Allocate(40);
    EXPECT_NE(other, a);
    EXPECT_NE(other, b);
    for (void* block : {again, other, b})
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
    BlockPool::Free(again, 33);
    BlockPool::Free(other, 40);
    BlockPool::Free(b, 200);
    BlockPool::Free(nullptr, 40);

    // Shared objects made through the pool's allocator come back to it.
    auto shared = std::allocate_shared<std::uint64_t>(engine::PoolAllocator<std::uint64_t>(), 7);
    EXPECT_EQ(*shared, 7u);
}

}  // namespace
