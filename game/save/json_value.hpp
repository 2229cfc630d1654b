#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/vec.hpp"

// A stored value is read with 32-bit float numbers, so a float comes back exactly as written.
using StoredJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                        std::int64_t, std::uint64_t, float>;

// How one value of type T is written as an array element of a stored text and read back.
// A type is storable once it has a specialisation.
template <class T>
struct JsonValue;

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct JsonValue<T> {
    static void Write(std::string& out, T value) { out += std::to_string(value); }
    static std::optional<T> Read(const StoredJson& json) {
        if (json.is_number_unsigned()) {
            auto v = json.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
            return static_cast<T>(v);
        }
        if (json.is_number_integer()) {
            auto v = json.get<std::int64_t>();
            if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                return std::nullopt;
            return static_cast<T>(v);
        }
        return std::nullopt;
    }
};

template <>
struct JsonValue<float> {
    // The shortest text that reads back as the same float; a value JSON cannot hold is null.
    static void Write(std::string& out, float value);
    static std::optional<float> Read(const StoredJson& json);
};

template <>
struct JsonValue<engine::Vec3> {
    static void Write(std::string& out, engine::Vec3 value);
    static std::optional<engine::Vec3> Read(const StoredJson& json);
};
