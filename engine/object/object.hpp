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
    // True once the object's destruction has begun (a deferred Destroy sets it when it runs).
    bool destroyRequested() const { return destroyRequested_; }
    // The dynamic type's readable name, for log lines.
    std::string TypeName() const;

    const std::shared_ptr<detail::Handle>& handle() const { return handle_; }

protected:
    bool destroyRequested_ = false;

private:
    std::uint64_t id_;
    std::shared_ptr<detail::Handle> handle_;
};

}  // namespace engine
