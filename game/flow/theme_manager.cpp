/*
 * Picks a theme from the shared level number and copies its four colours into the global render
 * settings, where they stay until something overwrites them.
 */
#include "game/flow/theme_manager.hpp"

#include <string>

#include "engine/object/errors.hpp"
#include "engine/render/render_settings.hpp"
#include "game/flow/level_manager.hpp"

void ThemeManager::OnStart() {
    int count = static_cast<int>(_themeColor.size());
    // CycleIndex takes a remainder by the count, so zero themes must stop here.
    if (count == 0) return;
    // With 3 themes, level 3 takes index 2 and level 4 returns to index 0.
    ApplyTheme(LevelManager::CycleIndex(_startLevel.Value(), count));
}

void ThemeManager::ApplyTheme(int themeIndex) {
    if (themeIndex < 0 || themeIndex >= static_cast<int>(_themeColor.size()))
        throw engine::IndexError("Theme " + std::to_string(themeIndex) + " is outside the " +
                                 std::to_string(_themeColor.size()) + " themes");
    UpdateLightColor(_themeColor[static_cast<std::size_t>(themeIndex)].lightColor);
}

void ThemeManager::UpdateLightColor(const LightColor& c) {
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.ambientSkyColor = c.lightColor;
    settings.ambientEquatorColor = c.equatorColor;
    settings.ambientGroundColor = c.groundColor;
    settings.fogColor = c.fogColor;
}
