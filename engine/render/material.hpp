#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/vec.hpp"
#include "engine/scene/shared_asset.hpp"

namespace engine {

// A surface description shared by every renderer that uses it: a main colour and the render
// queue that orders drawing (lower first). A colour with alpha below 1 is drawn blended.
class Material : public SharedAsset {
public:
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;
    // The name under which the main colour is read and overridden.
    static constexpr std::string_view kColorProperty = "_Color";

    Material() = default;
    explicit Material(Rgba mainColor, int queue = kGeometryQueue)
        : color(mainColor), renderQueue(queue) {}

    Rgba color = Rgba::White();
    int renderQueue = kGeometryQueue;
};

// Colour values one renderer uses in place of its materials' own, leaving the shared materials
// untouched.
class PropertyOverride {
public:
    void SetColor(std::string_view property, Rgba value);
    // The colour set for `property`, or null.
    const Rgba* FindColor(std::string_view property) const;
    bool empty() const { return colors_.empty(); }
    void Clear() { colors_.clear(); }

private:
    std::vector<std::pair<std::string, Rgba>> colors_;
};

}  // namespace engine
