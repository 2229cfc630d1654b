#pragma once

#include "engine/object/errors.hpp"
#include "engine/object/object_array.hpp"

// The level-flow responders that act on no state still need a payload with an element 0.
inline void RequireStateElement(const engine::ObjectArray& param) {
    if (!param) throw engine::NullReferenceError("The payload array is missing");
    if (param->empty()) throw engine::IndexError("Index 0 is outside a payload of length 0");
}
