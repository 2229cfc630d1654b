/*
 * Checks which theme's colours end up in the render settings for a given level and number of
 * themes. Theme makes colours that can be told apart by index, LoadThemeScene loads a scene with a
 * ThemeManager and steps once, and the tests compare Current with Of for the expected theme.
 * RenderSettings::Current is shared state outside the scene, so a fresh TestWorld is made for each
 * case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/errors.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/shared_asset.hpp"
#include "game/core/generic_variable.hpp"
#include "game/flow/analytics_events_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/flow/theme_manager.hpp"
#include "game/save/save_load.hpp"
#include "tests/support/test_world.hpp"

using engine::RenderSettings;
using engine::Rgba;
using engine::Scene;
using testing_support::TestWorld;

namespace {

// Theme i has colours made from i, alpha included, so each written colour names its theme.
ThemeManager::ThemeColor Theme(int i) {
    // The first channel carries the index, so Theme(2) has 2 there in all four colours. The other
    // channels are the same in every theme but differ between the four colours, so a mix-up of sky
    // and ground, say, would be noticed too.
    float f = static_cast<float>(i);
    ThemeManager::ThemeColor theme;
    theme.lightColor = {{f, 1.5f, 2, 1}, {f, 0, 0.5f, 1}, {f, 0.25f, 0, 1}, {f, 0.5f, 0.5f, 0.75f}};
    return theme;
}

struct Applied {
    Rgba sky, equator, ground, fog;
    bool operator==(const Applied&) const = default;
};

Applied Current() {
    const RenderSettings& settings = RenderSettings::Current();
    return {settings.ambientSkyColor, settings.ambientEquatorColor, settings.ambientGroundColor,
            settings.fogColor};
}

// The theme's lightColor is expected as the ambient sky colour. Applied is filled by position here
// and in Current, so both must keep the order sky, equator, ground, fog.
Applied Of(const ThemeManager::ThemeColor& theme) {
    const auto& c = theme.lightColor;
    return {c.lightColor, c.equatorColor, c.groundColor, c.fogColor};
}

std::vector<ThemeManager::ThemeColor> Themes(int count) {
    std::vector<ThemeManager::ThemeColor> themes;
    for (int i = 0; i < count; ++i)
        themes.push_back(Theme(i));
    return themes;
}

// The builder writes to a local through its reference capture, so it has to run inside Load. The
// returned reference is good only while this scene stays loaded.
ThemeManager& LoadThemeScene(TestWorld& world, int themes, int level) {
    ThemeManager* manager = nullptr;
    world.Load("GameScene", [&](Scene& s) {
        manager = &s.CreateNode("Theme").AddComponent<ThemeManager>();
        manager->_themeColor = Themes(themes);
        manager->_startLevel = GenericReference<int>(level);
    });
    world.Step();
    return *manager;
}

TEST(ThemeTest, TheLevelNumberPicksItsThemeInTurn) {
    struct Case {
        int themes;
        int level;
        int theme;
    };
    // The theme index is the level minus one, wrapped into the range of themes: level 8 of 3 gives
    // 7, which wraps to 1. Levels below 1 wrap from the end: level 0 gives -1 and so theme 2,
    // level -1 gives -2 and so theme 1. The plain % operator would leave those two negative.
    const Case cases[] = {{3, 1, 0}, {3, 3, 2},  {3, 4, 0}, {3, 8, 1}, {1, 1, 0},
                          {1, 5, 0}, {1, 30, 0}, {3, 0, 2}, {3, -1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.themes) + " themes, level " + std::to_string(c.level));
        TestWorld world;
        LoadThemeScene(world, c.themes, c.level);
        EXPECT_EQ(Current(), Of(Theme(c.theme)));
    }
}

TEST(ThemeTest, NoThemesKeepTheAuthoredRenderSettings) {
    TestWorld world;
    // Read before the load, since with an empty theme list there is no count to wrap the level by
    // and these values have to survive.
    Applied authored = Current();
    LoadThemeScene(world, 0, 3);
    EXPECT_EQ(Current(), authored);
}

TEST(ThemeTest, ASceneLoadStartsFromThatScenesAuthoredSettingsNotTheLastTheme) {
    struct Case {
        const char* what;
        void (*author)(RenderSettings&);
    };
    const Case cases[] = {
        {"authors nothing", [](RenderSettings&) {}},
        {"authors its own fog and sky",
         [](RenderSettings& r) {
             r.fogColor = {0.1f, 0.2f, 0.3f, 1};
             r.ambientSkyColor = {0.9f, 0.8f, 0.7f, 1};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        LoadThemeScene(world, 3, 2);
        // Makes sure that a theme really was in force, level 2 giving theme 1. Otherwise the check
        // after the next load could pass without proving anything.
        ASSERT_EQ(Current(), Of(Theme(1)));
        world.Load("Next", [&](Scene& s) {
            c.author(RenderSettings::Current());
            s.CreateNode("plain");
        });
        world.Step();
        // The expected values come from default settings put through the same edits. The case that
        // authors nothing therefore expects plain defaults.
        RenderSettings authored;
        c.author(authored);
        EXPECT_EQ(Current(), (Applied{authored.ambientSkyColor, authored.ambientEquatorColor,
                                      authored.ambientGroundColor, authored.fogColor}));
    }
}

TEST(ThemeTest, AThemeIndexOutsideTheThemesWritesNothing) {
    TestWorld world;
    ThemeManager& manager = LoadThemeScene(world, 2, 2);
    Applied before = Current();
    // With two themes the valid indices are 0 and 1, and these are their nearest neighbours
    // outside. Unlike a level number, an index given here is not wrapped.
    EXPECT_THROW(manager.ApplyTheme(2), engine::IndexError);
    EXPECT_THROW(manager.ApplyTheme(-1), engine::IndexError);
    EXPECT_EQ(Current(), before);
}

TEST(ThemeTest, TheThemeFollowsTheLevelTheManagerShows) {
    TestWorld world;
    // The saved level is 3 while the variable starts at 1, so the outcome shows which was used:
    // theme 2 for level 3, theme 0 if the theme were picked before the level had been put into the
    // variable.
    SaveLoad::Save(SaveKeys::_level.Key, 3);
    IntVariable& levelNumber = engine::Assets::Create<IntVariable>("StartLevel", 1);
    GenericReference<int> shared;
    shared.UseConstant = false;
    shared.Variable = &levelNumber;
    world.Load("GameScene", [&](Scene& s) {
        // The theme comes first in the scene, so only the order of the moments can help it.
        ThemeManager& theme = s.CreateNode("Theme").AddComponent<ThemeManager>();
        theme._themeColor = Themes(4);
        // The theme and the level manager get copies of one reference, and both copies point to
        // the same variable.
        theme._startLevel = shared;
        engine::SceneNode& levels = s.CreateNode("Levels");
        for (int i = 0; i < 5; ++i)
            levels.CreateChild("Level" + std::to_string(i + 1));
        s.CreateNode("Analytics").AddComponent<AnatylicsEventsManager>();
        LevelManager& manager = s.CreateNode("LevelManager").AddComponent<LevelManager>();
        manager.Levels = &levels;
        manager._startLevel = shared;
    });
    world.Step();
    EXPECT_EQ(Current(), Of(Theme(2)));
}

}  // namespace
