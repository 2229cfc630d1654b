#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace engine {

// Documents keep their members in the order they were written.
using Json = nlohmann::ordered_json;

// The value of a JSON whole number that fits in T, judged before any conversion could wrap it;
// nothing for any other value. Works on every nlohmann document type.
template <class T, class Document>
std::optional<T> WholeNumber(const Document& json) {
    if (json.is_number_unsigned()) {
        auto v = json.template get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(v);
    }
    if (json.is_number_integer()) {
        auto v = json.template get<std::int64_t>();
        if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
            return std::nullopt;
        return static_cast<T>(v);
    }
    return std::nullopt;
}

}  // namespace engine
