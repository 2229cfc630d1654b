#pragma once

#include <string>
#include <string_view>

namespace engine {

// SHA-256 of the UTF-8 bytes of `text`, as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view text);
// The same digest, assigned to `out` in the room it already has.
void Sha256Hex(std::string_view text, std::string& out);

}  // namespace engine
