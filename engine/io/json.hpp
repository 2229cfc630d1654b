#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// Documents keep their members in the order they were written.
using Json = nlohmann::ordered_json;

}  // namespace engine
