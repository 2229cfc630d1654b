#include "game/save/json_value.hpp"

#include <cmath>
#include <string_view>

#include "engine/io/float_chars.hpp"

void JsonValue<float>::Write(std::string& out, float value) {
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
    auto result = engine::FloatToChars(buffer, buffer + sizeof buffer, value);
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

std::optional<float> JsonValue<float>::Read(const StoredJson& json) {
    if (!json.is_number()) return std::nullopt;
    float value = json.get<float>();
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

void JsonValue<engine::Vec3>::Write(std::string& out, engine::Vec3 value) {
    out += "{\"x\":";
    JsonValue<float>::Write(out, value.x);
    out += ",\"y\":";
    JsonValue<float>::Write(out, value.y);
    out += ",\"z\":";
    JsonValue<float>::Write(out, value.z);
    out += '}';
}

std::optional<engine::Vec3> JsonValue<engine::Vec3>::Read(const StoredJson& json) {
    if (!json.is_object()) return std::nullopt;
    auto member = [&](const char* name) -> std::optional<float> {
        auto it = json.find(name);
        return it == json.end() ? std::nullopt : JsonValue<float>::Read(*it);
    };
    auto x = member("x"), y = member("y"), z = member("z");
    if (!x || !y || !z) return std::nullopt;
    return engine::Vec3{*x, *y, *z};
}
