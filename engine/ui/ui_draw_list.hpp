#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vec.hpp"

namespace engine {

// What the UI asks the renderer to draw this frame, in back-to-front order. Rectangles are in
// window pixels with the origin at the bottom-left.
struct UiQuad {
    Vec2 min, max;              // the rectangle on screen
    Vec2 uvMin, uvMax;          // texture coordinates; ignored for untextured quads
    Rgba color;                 // multiplies the texture (or is the fill)
    float cornerRadius = 0;     // pixels; rounds the rectangle's corners
    std::uint32_t texture = 0;  // 0: plain fill; kFontAtlasTexture: the glyph atlas (alpha)
};

inline constexpr std::uint32_t kFontAtlasTexture = 1;

// A single-channel glyph atlas the renderer uploads once (and again when `version` changes).
struct UiFontAtlas {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
    std::uint32_t version = 0;
};

struct UiDrawList {
    std::vector<UiQuad> quads;
    void Clear() { quads.clear(); }
};

}  // namespace engine
