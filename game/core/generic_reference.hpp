#pragma once

#include <utility>

#include "engine/object/ref.hpp"
#include "game/core/generic_variable.hpp"

// A component field that stands either for its own constant or for a shared variable.
template <class T>
class GenericReference {
public:
    bool UseConstant = true;
    T ConstantValue{};
    engine::Ref<GenericVariable<T>> Variable;

    GenericReference() = default;
    explicit GenericReference(T value) : ConstantValue(std::move(value)) {}

    // An empty Variable while UseConstant is off throws NullReferenceError.
    T Value() const { return UseConstant ? ConstantValue : Variable->Value(); }
    void SetValue(T value) {
        if (UseConstant)
            ConstantValue = std::move(value);
        else
            Variable->SetValue(std::move(value));
    }
};
