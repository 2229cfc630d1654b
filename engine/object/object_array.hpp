#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/errors.hpp"

namespace engine {

// An event payload: an array of boxed values shared by every party, or no array at all.
using ObjectArray = std::shared_ptr<std::vector<std::any>>;

inline ObjectArray MakeObjectArray(std::vector<std::any> values) {
    return std::make_shared<std::vector<std::any>>(std::move(values));
}

// Element `index` unboxed as T, failing as the platform does: no array, a short one, a wrong type.
template <class T>
T Unbox(const ObjectArray& array, std::size_t index) {
    if (!array) throw NullReferenceError("The payload array is missing");
    if (index >= array->size())
        throw IndexError("Index " + std::to_string(index) + " is outside a payload of length " +
                         std::to_string(array->size()));
    const T* value = std::any_cast<T>(&(*array)[index]);
    if (!value)
        throw InvalidCastError("Payload element " + std::to_string(index) +
                               " does not hold the requested type");
    return *value;
}

}  // namespace engine
