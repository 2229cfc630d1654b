#pragma once

#include <vector>

#include "engine/object/ref.hpp"

namespace engine {

// Destruction requests, flushed last in the frame so handles stay valid until then.
class DestroyQueue {
public:
    static void Add(Object& object, float delay);
    static void FlushDue();
    static void Reset();

private:
    struct Entry {
        Ref<Object> object;
        double due;
    };
    static inline std::vector<Entry> entries_;
    static inline std::vector<Entry> scratch_;
};

}  // namespace engine
