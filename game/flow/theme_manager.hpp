#pragma once

#include <vector>

#include "engine/math/vec.hpp"
#include "engine/scene/component.hpp"
#include "game/core/generic_reference.hpp"

// Gives each level the light colours of its theme: levels take the authored themes in turn.
class ThemeManager : public engine::SceneComponent {
public:
    // Places for environment and level colours and materials; no theme fills them yet.
    struct EnvironmentColor {};
    struct LevelColor {};
    struct Materials {};

    struct LightColor {
        engine::Rgba lightColor;    // ambient sky, high dynamic range
        engine::Rgba equatorColor;  // ambient equator, high dynamic range
        engine::Rgba groundColor;   // ambient ground, high dynamic range
        engine::Rgba fogColor;
    };

    struct ThemeColor {
        EnvironmentColor environment;
        ThemeManager::LightColor lightColor;
        ThemeManager::LevelColor LevelColor;
    };

    std::vector<ThemeColor> _themeColor;
    Materials materials;
    GenericReference<int> _startLevel;

    void OnStart() override;

    // Writes the light colours of theme `themeIndex` to the render settings; an index outside
    // the themes is an IndexError and writes nothing.
    void ApplyTheme(int themeIndex);

private:
    void UpdateLightColor(const LightColor& c);
};
