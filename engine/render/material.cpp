/*
 * Keeps overrides in a small list searched by name; setting a known name replaces its colour, so
 * names stay unique.
 */
#include "engine/render/material.hpp"

namespace engine {

void PropertyOverride::SetColor(std::string_view property, Rgba value) {
    for (auto& [name, color] : colors_)
        if (name == property) {
            color = value;
            return;
        }
    colors_.emplace_back(std::string(property), value);
}

// The pointer lasts only until the list changes.
const Rgba* PropertyOverride::FindColor(std::string_view property) const {
    for (const auto& [name, color] : colors_)
        if (name == property) return &color;
    return nullptr;
}

}  // namespace engine
