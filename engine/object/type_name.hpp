#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// A type's name as written in source ("GameEvent", "engine::SceneNode"), for error lines.
std::string ReadableTypeName(const std::type_info& type);

}  // namespace engine
