#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every handle to it; cleared when the object dies.
struct Handle {
    Object* target;
};
}  // namespace detail

// Base of scene nodes, components and shared assets: a name, an identity, a destroyed flag.
class Object {
public:
    explicit Object(std::string objectName = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    std::uint64_t id() const { return id_; }
    // True once destruction was requested, even while the object still exists this frame.
    bool destroyRequested() const { return destroyRequested_; }
    // The dynamic type's readable name, for log lines.
    std::string TypeName() const;

    const std::shared_ptr<detail::Handle>& handle() const { return handle_; }

protected:
    friend class Destroyer;
    bool destroyRequested_ = false;

private:
    std::uint64_t id_;
    std::shared_ptr<detail::Handle> handle_;
};

}  // namespace engine
