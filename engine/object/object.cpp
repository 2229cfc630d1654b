#include "engine/object/object.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace engine {

namespace {
std::uint64_t nextId = 1;
}

Object::Object(std::string objectName)
    : name(std::move(objectName)), id_(nextId++), handle_(std::make_shared<detail::Handle>(this)) {}

Object::~Object() {
    handle_->target = nullptr;
}

std::string Object::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string result = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return result;
}

}  // namespace engine
