#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/object/errors.hpp"
#include "engine/object/object.hpp"
#include "engine/object/type_name.hpp"

namespace engine {

// Checked weak handle to an Object. Reads as empty once the target is destroyed; `->` on an
// empty handle throws NullReferenceError instead of touching freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (const Object* object = target ? AsObject(target) : nullptr) {
            handle_ = object->handle();
            cached_ = target;
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {
        if (!other.get()) handle_ = other.rawHandle();
    }

    T* get() const { return handle_ && handle_->target ? cached_ : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }

    // Identity comparison: two handles are equal when they were made for the same object.
    bool operator==(const Ref& o) const { return handle_ == o.handle_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool SameTarget(const T* p) const { return get() == p && p != nullptr; }

    const std::shared_ptr<detail::Handle>& rawHandle() const { return handle_; }

private:
    template <class U>
    static const Object* AsObject(U* p) {
        if constexpr (std::is_base_of_v<Object, U>) {
            return p;
        } else {
            return dynamic_cast<const Object*>(p);
        }
    }
    T& Checked() const {
        T* p = get();
        if (!p)
            throw NullReferenceError("The object of type '" + ReadableTypeName(typeid(T)) +
                                     "' has been destroyed or was never assigned");
        return *p;
    }

    std::shared_ptr<detail::Handle> handle_;
    T* cached_ = nullptr;
};

}  // namespace engine
