#pragma once

#include <string>

#include "engine/ui/ui_draw_list.hpp"

namespace engine {

class Font;

// The UI's part of each frame. The frame loop calls `Update` once per frame after the input
// for the frame is in and before game code runs; the renderer calls `Build` and draws the list
// over the scene with `fontAtlas()`.
class UiSystem {
public:
    // Loads the UI font (once per process; later calls report the first result). On failure
    // text is not drawn, and one line naming the font module is logged.
    static bool LoadFont(const std::string& path = kDefaultFontFile);
    static bool fontLoaded() { return font() != nullptr; }
    static const Font* font();
    // The glyph atlas the draw list's text refers to; null without a font.
    static const UiFontAtlas* fontAtlas();

    // Routes this frame's pointer and keys to the active scene's UI.
    static void Update();
    // Fills `list` with the active scene's UI, back to front.
    static void Build(UiDrawList& list);

    // Per-frame input state back to its start; the loaded font stays.
    static void Reset();

    static constexpr const char* kDefaultFontFile = CC_FONT_FILE;
};

}  // namespace engine
