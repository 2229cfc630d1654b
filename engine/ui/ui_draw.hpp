#pragma once

#include <vector>

#include "engine/ui/ui_draw_list.hpp"
#include "engine/ui/ui_tree.hpp"

namespace engine {

class Font;

// Appends the quads of every live UI component on one node, in component order. Without a
// font, text is left out.
void DrawUiNode(const UiNodeRect& entry, const Font* font, std::vector<UiQuad>& out);

}  // namespace engine
