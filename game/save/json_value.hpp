#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/json.hpp"
#include "engine/math/vec.hpp"

// A stored value is read with 32-bit float numbers, so a float comes back exactly as written.
using StoredJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                        std::int64_t, std::uint64_t, float>;

// A double is read with 64-bit numbers, so it too comes back exactly as written.
using StoredJsonDouble = nlohmann::ordered_json;

// How one value of type T is written as an array element of a stored text and read back.
// A type is storable once it has a specialisation; `Document` is the JSON type it is read from.
template <class T>
struct JsonValue;

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct JsonValue<T> {
    using Document = StoredJson;
    static void Write(std::string& out, T value) { out += std::to_string(value); }
    static std::optional<T> Read(const StoredJson& json) { return engine::WholeNumber<T>(json); }
};

template <>
struct JsonValue<bool> {
    using Document = StoredJson;
    static void Write(std::string& out, bool value) { out += value ? "true" : "false"; }
    static std::optional<bool> Read(const StoredJson& json);
};

template <>
struct JsonValue<float> {
    using Document = StoredJson;
    // The shortest text that reads back as the same float; a value JSON cannot hold is null.
    static void Write(std::string& out, float value);
    static std::optional<float> Read(const StoredJson& json);
};

template <>
struct JsonValue<double> {
    using Document = StoredJsonDouble;
    // The shortest text that reads back as the same double; a value JSON cannot hold is null.
    static void Write(std::string& out, double value);
    static std::optional<double> Read(const StoredJsonDouble& json);
};

template <>
struct JsonValue<std::string> {
    using Document = StoredJson;
    static void Write(std::string& out, const std::string& value);
    static std::optional<std::string> Read(const StoredJson& json);
};

template <>
struct JsonValue<engine::Vec2> {
    using Document = StoredJson;
    static void Write(std::string& out, engine::Vec2 value);
    static std::optional<engine::Vec2> Read(const StoredJson& json);
};

template <>
struct JsonValue<engine::Vec3> {
    using Document = StoredJson;
    static void Write(std::string& out, engine::Vec3 value);
    static std::optional<engine::Vec3> Read(const StoredJson& json);
};
