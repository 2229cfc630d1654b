#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/json_value.hpp"

// Writes and reads one array of values as the record {"Value":[...]}.
class JsonHelper {
public:
    template <class T>
    class Wrapper {
    public:
        std::vector<T> Value;
    };

    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint) {
        std::string text;
        Append(text, std::span<const T>(array));
        return prettyPrint ? Indent(text) : text;
    }

    // Appends the compact wrapper text of `values` to `out`.
    template <class T>
    static void Append(std::string& out, std::span<const T> values) {
        out += "{\"Value\":[";
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0) out += ',';
            JsonValue<T>::Write(out, values[i]);
        }
        out += "]}";
    }

    // The array of a wrapper text, or nothing when the text is no wrapper of T values.
    template <class T>
    static std::optional<std::vector<T>> FromJson(std::string_view json) {
        using Document = typename JsonValue<T>::Document;
        Document document = Document::parse(json, nullptr, false);
        if (!document.is_object()) return std::nullopt;
        auto array = document.find("Value");
        if (array == document.end() || !array->is_array()) return std::nullopt;
        Wrapper<T> wrapper;
        for (const Document& element : *array) {
            std::optional<T> value = JsonValue<T>::Read(element);
            if (!value) return std::nullopt;
            wrapper.Value.push_back(*value);
        }
        return wrapper.Value;
    }

private:
    // Lays a compact JSON text out with four-space indents, keeping every token as written.
    static std::string Indent(std::string_view compact);
};
