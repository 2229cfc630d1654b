#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.hpp"
#include "engine/ui/ui_draw_list.hpp"

namespace engine {

// A TrueType font baked once into an alpha atlas. Sizes are given as the font's pixel height
// (ascent to descent); every size is drawn from the one bake, scaled.
class Font {
public:
    // Reads and bakes the font at `path`; on failure returns nothing and logs one line.
    static std::optional<Font> Load(const std::string& path);

    const UiFontAtlas& atlas() const { return atlas_; }
    // Distance from one baseline to the next.
    float LineHeight(float size) const { return lineHeight_ * size; }
    // From the top of a line to its baseline.
    float Ascent(float size) const { return ascent_ * size; }
    // The advance width of one line of UTF-8 text (newlines are not treated specially).
    float MeasureWidth(std::string_view line, float size) const;
    // Glyph quads of one line whose baseline starts at `pen`.
    void EmitLine(std::string_view line, Vec2 pen, float size, Rgba color,
                  std::vector<UiQuad>& out) const;

    // Decodes the next code point of UTF-8 text at `i` and moves past it; a malformed byte
    // reads as U+FFFD.
    static char32_t NextCodePoint(std::string_view text, std::size_t& i);

private:
    struct Glyph {
        Vec2 offset, extent;  // box from the pen, per unit of size, y up
        Vec2 uvMin, uvMax;    // top-left and bottom-right in the atlas
        float advance = 0;    // per unit of size
        bool present = false;
    };
    const Glyph& Find(char32_t cp) const;

    UiFontAtlas atlas_;
    float lineHeight_ = 0, ascent_ = 0;
    std::array<Glyph, 256> latin_{};                 // U+0000..U+00FF
    std::vector<std::pair<char32_t, Glyph>> extra_;  // a few typographic marks, sorted
};

}  // namespace engine
