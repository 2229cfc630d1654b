#include "game/save/json_value.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/io/float_chars.hpp"

namespace {

std::to_chars_result ShortestChars(char* first, char* last, float value) {
    return engine::FloatToChars(first, last, value);
}

// printf's shortest %g form that reads back as the same double.
std::to_chars_result ShortestChars(char* first, char* last, double value) {
    const int size = static_cast<int>(last - first);
    int length = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        length = std::snprintf(first, static_cast<std::size_t>(size), "%.*g", precision, value);
        if (length >= size) return {last, std::errc::value_too_large};
        if (std::strtod(first, nullptr) == value) break;
    }
    return {first + length, std::errc()};
}

// The shortest text that reads back as the same number, in the form JSON readers take.
template <class Number>
void WriteNumber(std::string& out, Number value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // A JSON reader takes "-0" for the integer zero and loses the sign.
    if (value == 0 && std::signbit(value)) {
        out += "-0.0";
        return;
    }
    char buffer[32];
    auto result = ShortestChars(buffer, buffer + sizeof buffer, value);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // The fewest digits, and the exponent without the '+' and the zeros it is padded with.
    std::size_t e = text.find('e');
    out.append(text.substr(0, e));
    if (e == std::string_view::npos) return;
    std::string_view exponent = text.substr(e + 1);
    out += 'e';
    if (exponent.front() == '-') out += '-';
    if (exponent.front() == '-' || exponent.front() == '+') exponent.remove_prefix(1);
    while (exponent.size() > 1 && exponent.front() == '0')
        exponent.remove_prefix(1);
    out.append(exponent);
}

// Writes a JSON object of float members, in the order given.
template <std::size_t N>
void WriteFloatMembers(std::string& out, const std::array<const char*, N>& names,
                       const std::array<float, N>& values) {
    out += '{';
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) out += ',';
        out += '"';
        out += names[i];
        out += "\":";
        JsonValue<float>::Write(out, values[i]);
    }
    out += '}';
}

// Reads the members `names` of a JSON object as floats; nothing when one is missing or no number.
template <std::size_t N>
std::optional<std::array<float, N>> FloatMembers(const StoredJson& json,
                                                 const std::array<const char*, N>& names) {
    if (!json.is_object()) return std::nullopt;
    std::array<float, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        auto it = json.find(names[i]);
        std::optional<float> v = it == json.end() ? std::nullopt : JsonValue<float>::Read(*it);
        if (!v) return std::nullopt;
        values[i] = *v;
    }
    return values;
}

}  // namespace

void JsonValue<float>::Write(std::string& out, float value) {
    WriteNumber(out, value);
}

void JsonValue<double>::Write(std::string& out, double value) {
    WriteNumber(out, value);
}

std::optional<double> JsonValue<double>::Read(const StoredJsonDouble& json) {
    if (!json.is_number()) return std::nullopt;
    double value = json.get<double>();
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<bool> JsonValue<bool>::Read(const StoredJson& json) {
    if (!json.is_boolean()) return std::nullopt;
    return json.get<bool>();
}

void JsonValue<std::string>::Write(std::string& out, const std::string& value) {
    // Text that is no valid UTF-8 is stored with replacement characters, so it always reads back.
    out += StoredJson(value).dump(-1, ' ', false, StoredJson::error_handler_t::replace);
}

std::optional<std::string> JsonValue<std::string>::Read(const StoredJson& json) {
    if (!json.is_string()) return std::nullopt;
    return json.get<std::string>();
}

void JsonValue<engine::Vec2>::Write(std::string& out, engine::Vec2 value) {
    WriteFloatMembers<2>(out, {"x", "y"}, {value.x, value.y});
}

std::optional<engine::Vec2> JsonValue<engine::Vec2>::Read(const StoredJson& json) {
    auto v = FloatMembers<2>(json, {"x", "y"});
    if (!v) return std::nullopt;
    return engine::Vec2{(*v)[0], (*v)[1]};
}

std::optional<float> JsonValue<float>::Read(const StoredJson& json) {
    if (!json.is_number()) return std::nullopt;
    float value = json.get<float>();
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

void JsonValue<engine::Vec3>::Write(std::string& out, engine::Vec3 value) {
    WriteFloatMembers<3>(out, {"x", "y", "z"}, {value.x, value.y, value.z});
}

std::optional<engine::Vec3> JsonValue<engine::Vec3>::Read(const StoredJson& json) {
    auto v = FloatMembers<3>(json, {"x", "y", "z"});
    if (!v) return std::nullopt;
    return engine::Vec3{(*v)[0], (*v)[1], (*v)[2]};
}
