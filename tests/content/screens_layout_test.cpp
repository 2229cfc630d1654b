#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/game_scene.hpp"
#include "engine/device/screen.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/core/authored_names.hpp"
#include "game/flow/main_menu_ui.hpp"
#include "game/gameplay/player_controller.hpp"
#include "game/gameplay/queen.hpp"
#include "game/save/save_keys.hpp"
#include "game/save/save_load.hpp"
#include "game/tools/autoplay.hpp"
#include "tests/support/screen_measure.hpp"
#include "tests/support/shipped_levels.hpp"
#include "tests/support/test_world.hpp"

using engine::SceneNode;
using engine::ScreenRect;
using testing_support::DrawnBox;
using testing_support::FindNamed;
using testing_support::Inside;
using testing_support::Overlap;
using testing_support::ProjectedBox;
using testing_support::TestWorld;

namespace {

struct WindowSize {
    int width, height;
};
// The store's portrait size and a phone's.
constexpr WindowSize kSizes[] = {{720, 1280}, {390, 844}};

constexpr float kFrame = 1.0f / 30.0f;

std::string Trace(WindowSize s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// The shipped game scene at `size`, on the saved `level`, a few frames after it loaded.
class ShippedScene {
public:
    ShippedScene(WindowSize size, int level) : world_(kFrame) {
        engine::Screen::SetSize(size.width, size.height);
        EXPECT_TRUE(engine::UiSystem::LoadFont());
        RegisterGameScene(testing_support::ShippedLevels());
        SaveLoad::Save(SaveKeys::_level.Key, level);
        engine::SceneManager::LoadScene(SceneNames::GameScene);
        world_.Step(2);
    }

    TestWorld& world() { return world_; }
    engine::Scene& scene() { return world_.scene(); }
    SceneNode& Node(const std::string& name) {
        SceneNode* node = FindNamed(scene(), name);
        EXPECT_TRUE(node) << name;
        return *node;
    }
    SceneNode& Node(const std::string& parent, const std::string& name) {
        SceneNode* node = FindNamed(Node(parent), name);
        EXPECT_TRUE(node) << parent << " / " << name;
        return *node;
    }
    const std::string& Text(SceneNode& node) { return node.GetComponent<engine::UiText>()->text; }
    ScreenRect Drawn(const SceneNode& node, bool withChildren = false) {
        return DrawnBox(scene(), node, withChildren);
    }
    ScreenRect Hero() { return ProjectedBox(Node("Player")); }
    void Play() {
        scene().FindFirstOfType<MainMenuUI>()->OnTapToPlay();
        world_.Step(2);
    }

private:
    TestWorld world_;
};

// On the menu the level's number and name, and in the climb the level on its plate, are drawn
// clear of the player; the climb's label reads "Level" and the number, and both name labels
// carry the name the levels file gives the level.
TEST(ScreensLayoutTest, LevelLabelsStandClearOfThePlayerAndTheClimbsLabelIsOnAPlate) {
    const LevelsFile levels = testing_support::ShippedLevels();
    for (WindowSize size : kSizes) {
        for (int level : {1, 12}) {
            SCOPED_TRACE(Trace(size) + " level " + std::to_string(level));
            ShippedScene s(size, level);
            const std::string name = levels.levels[static_cast<std::size_t>(level - 1)].name;
            const ScreenRect hero = s.Hero();
            ASSERT_GT(hero.size().y, 40);

            SceneNode& number = s.Node("Main menu", "Level number");
            SceneNode& menuName = s.Node("Main menu", "Level name");
            EXPECT_EQ(s.Text(number), "Level " + std::to_string(level));
            EXPECT_EQ(s.Text(menuName), name);
            for (SceneNode* label : {&number, &menuName}) {
                const ScreenRect ink = s.Drawn(*label);
                EXPECT_TRUE(Inside(ink, engine::UiLayout::Window()));
                EXPECT_FALSE(Overlap(ink, hero)) << label->name;
            }

            s.Play();
            SceneNode& label = s.Node("In game", "Level label");
            EXPECT_EQ(s.Text(label), "Level " + std::to_string(level));
            const ScreenRect ink = s.Drawn(label);
            SceneNode& plate = *label.parent();
            EXPECT_GE(plate.GetComponent<engine::UiImage>()->color.a, 0.8f);
            EXPECT_TRUE(Inside(ink, s.Drawn(plate)));
            EXPECT_FALSE(Overlap(s.Drawn(plate), s.Hero()));
            EXPECT_FALSE(Overlap(s.Drawn(plate), s.Drawn(s.Node("In game", "Pause"), true)));
        }
    }
}

// Each hint's words and its track with the arrowhead are centred on the window, the hint stands
// clear of the player, and its hand makes the stroke in the hint's direction, on and on, also
// while the game's time is stopped.
TEST(ScreensLayoutTest, HintsAreCentredAndTheirHandStrokesTheWayTheyAsk) {
    struct Hint {
        const char* name;
        float dir;
    };
    for (WindowSize size : kSizes) {
        for (Hint h : {Hint{"Swipe right hint", 1}, Hint{"Swipe left hint", -1}}) {
            SCOPED_TRACE(Trace(size) + " " + h.name);
            ShippedScene s(size, 1);
            s.Play();
            s.world().StepFor(2.6f);  // the camera's flight up the castle and back
            SceneNode& hint = s.Node(h.name);
            hint.SetActive(true);
            s.world().Step();
            const float middle = static_cast<float>(size.width) / 2;
            EXPECT_NEAR(s.Drawn(s.Node(h.name, "Text")).center().x, middle, 3);
            ScreenRect guide = s.Drawn(s.Node(h.name, "Track"));
            const ScreenRect arrow = s.Drawn(s.Node(h.name, "Arrow"));
            guide.min.x = std::min(guide.min.x, arrow.min.x);
            guide.max.x = std::max(guide.max.x, arrow.max.x);
            EXPECT_NEAR(guide.center().x, middle, 3);
            EXPECT_GT(arrow.center().x * h.dir, guide.center().x * h.dir) << "points the way";
            EXPECT_NEAR(s.Drawn(hint).center().x, middle, 1);
            EXPECT_FALSE(Overlap(s.Drawn(hint, true), s.Hero()));

            engine::Time::SetTimeScale(0);
            SceneNode& hand = s.Node(h.name, "Hand");
            auto tip = [&] {
                return engine::UiLayout::ScreenPosition(*hand.GetComponent<engine::UiRect>()).x;
            };
            std::vector<float> xs;
            std::vector<bool> seen;
            for (int frame = 0; frame < 90; ++frame) {  // three seconds: two strokes and more
                s.world().Step();
                xs.push_back(tip());
                seen.push_back(s.Drawn(hand, true).size().x > 0);
            }
            float lowest = xs[0] * h.dir, highest = lowest;
            int backwards = 0;
            for (std::size_t i = 1; i < xs.size(); ++i) {
                lowest = std::min(lowest, xs[i] * h.dir);
                highest = std::max(highest, xs[i] * h.dir);
                if ((xs[i] - xs[i - 1]) * h.dir < -1) ++backwards;
            }
            const float unit = engine::UiLayout::InheritedUnit(hand).x;
            EXPECT_GT(highest - lowest, 360 * unit) << "the stroke's length";
            EXPECT_EQ(backwards, 2) << "it goes one way, and jumps back once a stroke";
            EXPECT_NE(std::count(seen.begin(), seen.end(), true), 0);
            EXPECT_NE(std::count(seen.begin(), seen.end(), false), 0) << "it lifts between";
            engine::Time::SetTimeScale(1);
        }
    }
}

// From the moment the level-complete card shows until long after, the player and the queen
// stand inside the picture, above the card, with nothing of the castle in front of them; the
// card names the level and holds the level's record between the name and its control.
TEST(ScreensLayoutTest, TheCompleteCardLeavesThePlayerAndTheQueenInView) {
    const LevelsFile levels = testing_support::ShippedLevels();
    for (WindowSize size : kSizes) {
        for (int level : {1, 2}) {
            SCOPED_TRACE(Trace(size) + " level " + std::to_string(level));
            // Won through the screen as a player would, at the store size (a stroke on a
            // narrower window falls short of the swipe distance).
            ShippedScene s({720, 1280}, level);
            Autoplay autoplay({1, ""});
            PlayerController* player = s.scene().FindFirstOfType<PlayerController>();
            float time = 0;
            while (time < 60 && player->playerState != PlayerState::Complete) {
                autoplay.Update(time, 720, 1280, {});
                s.world().Step();
                time += kFrame;
            }
            ASSERT_EQ(player->playerState, PlayerState::Complete);
            engine::Screen::SetSize(size.width, size.height);
            SceneNode& panel = s.Node("Level complete");
            for (int frame = 0; frame < 120 && !panel.activeInHierarchy(); ++frame)
                s.world().Step();
            ASSERT_TRUE(panel.activeInHierarchy());

            SceneNode& name = s.Node("Level complete", "Level name");
            EXPECT_EQ(s.Text(name), levels.levels[static_cast<std::size_t>(level - 1)].name);
            const ScreenRect card = s.Drawn(s.Node("Level complete", "Card"));
            // Top to bottom, each inside the card and clear of the next.
            ScreenRect above = s.Drawn(s.Node("Level complete", "Title"));
            EXPECT_TRUE(Inside(above, card));
            for (const char* part : {"Level name", "Stars", "NEXT"}) {
                SCOPED_TRACE(part);
                const ScreenRect drawn = s.Drawn(s.Node("Level complete", part), true);
                EXPECT_TRUE(Inside(drawn, card));
                EXPECT_LT(drawn.max.y, above.min.y);
                above = drawn;
            }

            SceneNode& queen = s.scene().FindFirstOfType<Queen>()->node();
            for (float later : {0.0f, 4.0f, 8.0f}) {
                SCOPED_TRACE(later);
                s.world().StepFor(later);
                const engine::Camera& camera = *engine::Camera::main();
                for (SceneNode* who : {&player->node(), &queen}) {
                    SCOPED_TRACE(who->name);
                    const ScreenRect box = ProjectedBox(*who);
                    EXPECT_TRUE(Inside(box, engine::UiLayout::Window()));
                    EXPECT_FALSE(Overlap(box, card));
                    const engine::Vec3 eye = camera.node().position();
                    const engine::Vec3 at = camera.ScreenPointToRay(box.center()).direction;
                    engine::RaycastHit hit;
                    const float distance = camera.WorldToScreenPoint(who->position()).z;
                    bool blocked = engine::Physics::Raycast({eye, at}, hit, distance * 0.8f);
                    EXPECT_FALSE(blocked) << (blocked && hit.node() ? hit.node()->name : "");
                }
            }
        }
    }
}

}  // namespace
