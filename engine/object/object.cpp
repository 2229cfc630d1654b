/*
 * Gives each object a fresh id and a shared handle through which its end becomes visible.
 */
#include "engine/object/object.hpp"

#include <typeinfo>

#include "engine/object/type_name.hpp"

namespace engine {

namespace {
std::uint64_t nextId = 1;
}

Object::Object(std::string objectName)
    : name(std::move(objectName)),
      id_(nextId++),
      handle_(std::make_shared<detail::Handle>(detail::Handle{this})) {}

Object::~Object() {
    // A Ref co-owns the handle, so this null stays readable after the object is gone.
    handle_->target = nullptr;
}

std::string Object::TypeName() const {
    return ReadableTypeName(typeid(*this));
}

}  // namespace engine
