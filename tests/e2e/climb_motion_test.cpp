#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "content/game_scene.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/humanoid_rig.hpp"
#include "engine/rope/rope.hpp"
#include "engine/rope/rope_attachment.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/time/time.hpp"
#include "game/core/authored_names.hpp"
#include "game/core/game_events.hpp"
#include "game/flow/main_menu_ui.hpp"
#include "game/gameplay/castle.hpp"
#include "game/gameplay/knight.hpp"
#include "game/gameplay/rope_controller.hpp"
#include "game/save/save_keys.hpp"
#include "game/save/save_load.hpp"
#include "tests/support/shipped_levels.hpp"
#include "tests/support/test_world.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The shipped game scene on one level, played past the menu and the camera's intro flight, with
// the climber's parts at hand. Moves are made as the swipe detector and the jump button make them.
struct ShippedClimb {
    explicit ShippedClimb(int level) {
        RegisterGameScene(testing_support::ShippedLevels());
        SaveLoad::Save(SaveKeys::_level.Key, level);
        SceneManager::LoadScene(SceneNames::GameScene);
        world.Step();
        world.scene().FindFirstOfType<MainMenuUI>()->OnTapToPlay();
        world.StepFor(2.7f);
        holder = world.scene().FindFirstOfType<RopeController>();
        rope = holder->node().GetComponent<Rope>();
        attachment = holder->node().GetComponent<RopeAttachment>();
        rig = attachment->target->GetComponent<HumanoidRig>();
    }
    void Swipe(bool right) {
        GameEvents::InvokeSwipe(right);
        world.StepFor(0.2f);
    }
    Vec3 HolderAt() const { return holder->node().position(); }
    float HoldDistance() const { return Vec3::Distance(attachment->BodyPoint(), HolderAt()); }

    TestWorld world{kFrame};
    Ref<RopeController> holder;
    Ref<Rope> rope;
    Ref<RopeAttachment> attachment;
    Ref<HumanoidRig> rig;
};

TEST(ClimbMotionTest, ARiseLiftsThePlayerALittleLateWithSomeGiveAndHeSettlesBelowTheHolder) {
    ShippedClimb climb(1);
    climb.Swipe(true);  // the first section's window
    const float rest = climb.rope->restLength;
    climb.holder->Jump();
    const float riseEnd = Time::time() + climb.holder->moveTime;
    float highestAboveHolder = -std::numeric_limits<float>::infinity();
    float longest = 0, shortestAfterRise = rest;
    float swayAfterSettling = 0;
    while (Time::time() < riseEnd + 2.5f) {
        climb.world.Step();
        const float t = Time::time();
        const Vec3 hold = climb.attachment->BodyPoint();
        highestAboveHolder = std::max(highestAboveHolder, hold.y - climb.HolderAt().y);
        if (t <= riseEnd) longest = std::max(longest, climb.HoldDistance());
        if (t > riseEnd) shortestAfterRise = std::min(shortestAfterRise, climb.HoldDistance());
        if (t >= riseEnd + 1.5f)
            swayAfterSettling = std::max(
                swayAfterSettling, Vec3::Distance(hold, climb.HolderAt() + Vec3::Down() * rest));
    }
    EXPECT_LT(highestAboveHolder, -rest / 2);
    EXPECT_GT(longest, rest + 0.05f);            // he trails the holder as it rises
    EXPECT_LT(shortestAfterRise, rest - 0.05f);  // and swings up past his hanging place
    EXPECT_LT(swayAfterSettling, 0.02f);
    EXPECT_FALSE(climb.world.Logged("", LogLevel::Error));
}

TEST(ClimbMotionTest, AFallAtAWallHangsThePlayerHeadUpUnderTheRopesEndAndDropsHimWithTheRope) {
    ShippedClimb climb(1);
    const float headBefore = climb.rig->head->position().y;
    climb.holder->Jump();  // no turn: the first section shows a wall
    climb.world.StepFor(climb.holder->moveTime + 2 * kFrame);  // the fall waits for the next frame
    ASSERT_EQ(climb.attachment->attachmentType(), AttachmentType::Dynamic);
    float lowestHeadOverHips = std::numeric_limits<float>::infinity();
    float farthestRopeEnd = 0;
    for (float t = 0; t < 2.5f; t += kFrame) {
        climb.world.Step();
        const Vec3 head = climb.rig->head->position();
        lowestHeadOverHips = std::min(lowestHeadOverHips, head.y - climb.rig->hips->position().y);
        farthestRopeEnd =
            std::max(farthestRopeEnd, Vec3::Distance(climb.rope->particles().back(), head));
    }
    EXPECT_GT(lowestHeadOverHips, 0);
    EXPECT_LT(farthestRopeEnd, 0.35f);
    // At rest the trunk hangs straight below the head.
    const float trunk = Vec3::Distance(climb.rig->head->position(), climb.rig->hips->position());
    EXPECT_GT(climb.rig->head->position().y - climb.rig->hips->position().y, 0.95f * trunk);
    // Risen a section, then dropped with the holder: he hangs lower than he started.
    EXPECT_NEAR(climb.rig->head->position().y, headBefore + climb.holder->ropeMoveOffset - 1.9f,
                0.1f);
}

TEST(ClimbMotionTest, AKnightLooksOutOfHisWindowAndLungesTowardsThePlayer) {
    // The first shipped level whose first free section hides a knight, and the swipes (each
    // left one raising the turn) that bring it round to the player.
    LevelsFile levels = testing_support::ShippedLevels();
    int level = 0, leftSwipes = 0;
    for (std::size_t l = 1; l < levels.levels.size() && !level; ++l)
        for (int turns : {1, 2, 3})
            if (levels.levels[l].sections[1].faces[static_cast<std::size_t>(
                    FacingFace(levels.levels[l].sections[1].turn + turns))] == Face::Knight) {
                level = static_cast<int>(l) + 1;
                leftSwipes = turns;
                break;
            }
    ASSERT_NE(level, 0);
    ShippedClimb climb(level);
    for (int i = 0; i < leftSwipes; ++i)
        climb.Swipe(false);
    std::vector<Knight*> knights;
    climb.world.scene().FindFirstOfType<Castle>()->node().GetComponentsInChildren(knights);
    climb.holder->Jump();
    climb.world.StepFor(climb.holder->moveTime + kFrame);
    auto attacker = std::find_if(knights.begin(), knights.end(), [](Knight* k) {
        return k->anim->lastTrigger() == Triggers::Attack;
    });
    ASSERT_NE(attacker, knights.end());
    const SceneNode& knight = (*attacker)->node();
    const Vec3 toPlayer = climb.HolderAt() - knight.position();
    EXPECT_GT(Vec3::Dot(knight.forward(), toPlayer.Normalized()), 0.9f);

    const float atRest = toPlayer.Length();
    float closest = atRest;
    for (float t = 0; t < 0.5f; t += kFrame) {
        climb.world.Step();
        closest = std::min(closest, Vec3::Distance(knight.position(), climb.HolderAt()));
    }
    EXPECT_LT(closest, atRest - 0.15f);
}

}  // namespace
