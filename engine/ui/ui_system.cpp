#include "engine/ui/ui_system.hpp"

#include <optional>
#include <vector>

#include "engine/scene/scene_manager.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/ui_draw.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_tree.hpp"

namespace engine {

namespace {

// The font is an immutable process-wide asset: baked once and kept across scene loads.
std::optional<Font> gFont;
bool gFontTried = false;
std::vector<UiNodeRect> gNodes;

}  // namespace

bool UiSystem::LoadFont(const std::string& path) {
    if (gFont) return true;
    gFontTried = true;
    gFont = Font::Load(path);
    return gFont.has_value();
}

const Font* UiSystem::font() {
    return gFont ? &*gFont : nullptr;
}

const UiFontAtlas* UiSystem::fontAtlas() {
    return gFont ? &gFont->atlas() : nullptr;
}

void UiSystem::Update() {
    UiInput::Update(SceneManager::ActiveScene());
}

void UiSystem::Build(UiDrawList& list) {
    list.Clear();
    const Scene* scene = SceneManager::ActiveScene();
    if (!scene) return;
    // A frame drawn before anyone loaded the font tries the default one, once.
    if (!gFont && !gFontTried) LoadFont();
    CollectUiNodes(*scene, gNodes);
    const Font* f = font();
    for (const UiNodeRect& entry : gNodes)
        DrawUiNode(entry, f, list.quads);
}

void UiSystem::Reset() {
    UiInput::Reset();
}

}  // namespace engine
