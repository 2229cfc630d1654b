#pragma once

#include <string_view>
#include <vector>

#include "engine/math/vec.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_draw_list.hpp"

namespace engine {

class Font;

struct TextLine {
    std::string_view text;
    float width;
};

// Splits UTF-8 text into lines at newlines and, when `maxWidth` > 0, at spaces so that each
// line fits (a single word wider than that keeps a line of its own).
void BreakLines(const Font& font, std::string_view text, float size, float maxWidth,
                std::vector<TextLine>& out);

// The size of the laid-out block: the widest line by the number of lines.
Vec2 MeasureText(const Font& font, std::string_view text, float size, float maxWidth = 0);

// Where a line of `width` starts inside `box` under the alignment's horizontal part.
float AlignedLineStart(TextAlign align, const ScreenRect& box, float width);

// Glyph quads of `text` aligned inside `box`; sizes in window pixels.
void LayoutText(const Font& font, std::string_view text, float size, const ScreenRect& box,
                TextAlign align, bool wrap, Rgba color, std::vector<UiQuad>& out);

}  // namespace engine
