/*
 * Plays real climbs in the shipped scene frame by frame and holds the motion to measured limits:
 * the rise on the rope, the fall, a knight's strike, the lean under the finger and the
 * reduced-motion setting. A helper brings the scene to the point where the player can act and
 * keeps the holder, rope, attachment and rig at hand. The tests then swipe or jump, step the world
 * one frame at a time, and track extremes over a stretch of time instead of checking single poses.
 * A change in the attachment's type from static to dynamic marks the start of a fall.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "content/game_scene.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/humanoid_rig.hpp"
#include "engine/device/vibration.hpp"
#include "engine/io/files.hpp"
#include "engine/io/preferences.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_effect.hpp"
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
#include "game/presentation/motion_preference.hpp"
#include "game/presentation/swipe_feel.hpp"
#include "game/presentation/wall_dust.hpp"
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
    // The order matters: the level is saved before the scene that plays it loads, one step runs
    // before the menu is looked up, and the climber's parts are fetched only after the 2.7 s in
    // which the intro flight passes.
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
    // Steps on for 0.2 s so that the turn has time to happen before the next move is made.
    void Swipe(bool right) {
        GameEvents::InvokeSwipe(right);
        world.StepFor(0.2f);
    }
    Vec3 HolderAt() const { return holder->node().position(); }
    // The distance from the body's hold to the holder, to be compared with the rope's rest length:
    // above it the rope is stretched, below it slack.
    float HoldDistance() const { return Vec3::Distance(attachment->BodyPoint(), HolderAt()); }

    // Declared first, so it is constructed before the references below and destroyed after them.
    TestWorld world{kFrame};
    Ref<RopeController> holder;
    Ref<Rope> rope;
    Ref<RopeAttachment> attachment;
    Ref<HumanoidRig> rig;
};

// Follows one jump from its start to 2.5 s after the rise. The stretch is measured during the
// rise, the upward swing after it, and the remaining sway only once he has had time to settle.
TEST(ClimbMotionTest, ARiseLiftsThePlayerALittleLateWithARopesGiveAndHeSettlesBelowTheHolder) {
    ShippedClimb climb(1);
    climb.Swipe(true);  // the first section's window
    const float rest = climb.rope->restLength;
    climb.holder->Jump();
    const float riseEnd = Time::time() + climb.holder->moveTime;
    float highestAboveHolder = -std::numeric_limits<float>::infinity();
    // Starts at the rest length, so it moves only if he really comes closer to the holder than
    // that after the rise.
    float longest = 0, shortestAfterRise = rest;
    float swayAfterSettling = 0;
    while (Time::time() < riseEnd + 2.5f) {
        climb.world.Step();
        const float t = Time::time();
        const Vec3 hold = climb.attachment->BodyPoint();
        highestAboveHolder = std::max(highestAboveHolder, hold.y - climb.HolderAt().y);
        if (t <= riseEnd) longest = std::max(longest, climb.HoldDistance());
        if (t > riseEnd) shortestAfterRise = std::min(shortestAfterRise, climb.HoldDistance());
        // Only the last second counts as settled: sampling starts 1.5 s after the rise and the
        // loop ends at 2.5 s.
        if (t >= riseEnd + 1.5f)
            swayAfterSettling = std::max(
                swayAfterSettling, Vec3::Distance(hold, climb.HolderAt() + Vec3::Down() * rest));
    }
    // Heights are relative to the holder, so below it is negative: with a rest length of 2 his
    // hold must stay more than 1 under the holder throughout.
    EXPECT_LT(highestAboveHolder, -rest / 2);
    EXPECT_GT(longest, rest + 0.05f);            // he trails the holder as it rises
    EXPECT_LE(longest, rest * 1.15f);            // with a rope's give, not a bungee's
    EXPECT_LT(shortestAfterRise, rest - 0.01f);  // and swings up a little past his place
    EXPECT_LT(swayAfterSettling, 0.02f);
    EXPECT_FALSE(climb.world.Logged("", LogLevel::Error));
}

// Depth-first search for a node by name, the node itself included; nullptr when there is none.
const SceneNode* Named(const SceneNode& node, const std::string& name) {
    if (node.name == name) return &node;
    for (int i = 0; i < node.childCount(); ++i)
        if (const SceneNode* found = Named(node.GetChild(i), name)) return found;
    return nullptr;
}

// The highest point of what is drawn on the head (its round shapes).
float HeadTop(const SceneNode& head) {
    float top = head.position().y;
    for (int i = 0; i < head.childCount(); ++i) {
        const SceneNode& part = head.GetChild(i);
        // A part is taken to reach half its vertical scale above its centre: one at height 3 with
        // a scale of 0.4 tops out at 3.2. Only direct children of the head are looked at.
        top = std::max(top, part.position().y + 0.5f * part.localScale.y);
    }
    return top;
}

// Degrees between two directions.
float Angle(Vec3 a, Vec3 b) {
    // Rounding can push the cosine of two parallel directions slightly past 1, where acos gives no
    // number; the clamp in the return keeps it in range.
    const float c = Vec3::Dot(a.Normalized(), b.Normalized());
    return std::acos(std::clamp(c, -1.0f, 1.0f)) * 57.2957795f;
}

// Runs the same measurements on a fall at a wall and a fall at a knight, taking the worst value of
// each over 3 s so that one bad frame is enough to fail.
TEST(ClimbMotionTest, AFallCarriesThePlayerDownAheadOfTheHolderAndLeavesHimUnderTheRope) {
    struct Case {
        const char* fall;
        testing_support::Route route;
    };
    const Case cases[] = {
        {"at a wall", testing_support::FirstLevelFacing(Face::Wall, 0)},
        {"at a knight", testing_support::FirstLevelFacing(Face::Knight)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fall);
        // A route with level 0 cannot be played, so the test stops here before a climb is built on
        // it.
        ASSERT_NE(c.route.level, 0);
        ShippedClimb climb(c.route.level);
        for (int i = 0; i < c.route.leftTurns; ++i)
            climb.Swipe(false);
        // Taken after the turns and before the jump, as the height that the final resting place is
        // compared with.
        const float headBefore = climb.rig->head->position().y;
        const SceneNode& pulley = *Named(climb.holder->node(), "Pulley");
        climb.holder->Jump();
        climb.world.StepFor(climb.holder->moveTime + 2 * kFrame);
        // Each extreme starts at the far end of its range, so the first frame of the fall already
        // replaces it.
        float nearestHolder = std::numeric_limits<float>::infinity();
        float ropeOverPulley = -std::numeric_limits<float>::infinity();
        float steepestTrunk = 0, deepestKnee = 0, farthestRopeEnd = 0;
        bool fell = false;
        for (float t = 0; t < 3.0f; t += kFrame) {
            climb.world.Step();
            // Latches on the first frame in which the body is dynamic; frames before that belong
            // to the rise and are left out of the extremes.
            fell = fell || climb.attachment->attachmentType() == AttachmentType::Dynamic;
            if (!fell) continue;
            const HumanoidRig& rig = *climb.rig;
            const Vec3 head = rig.head->position(), hips = rig.hips->position();
            // Half the pulley's scale is its radius, so this is its lowest point; the gap is
            // measured from there down to the top of the head.
            const float pulleyBottom = pulley.position().y - 0.5f * pulley.localScale.x;
            nearestHolder = std::min(nearestHolder, pulleyBottom - HeadTop(*rig.head));
            for (std::size_t i = 1; i < climb.rope->particles().size(); ++i)
                ropeOverPulley =
                    std::max(ropeOverPulley, climb.rope->DrawnPosition(i).y - climb.HolderAt().y);
            // Zero degrees is a trunk with the head straight above the hips; 90 would be a body
            // lying flat.
            steepestTrunk = std::max(steepestTrunk, Angle(head - hips, Vec3::Up()));
            // The bend of a knee is the angle between the thigh's direction and the shin's: 0 for
            // a straight leg, 90 for a right angle. Both legs feed the same maximum.
            for (auto [upper, lower, foot] :
                 {std::tuple{rig.leftUpperLeg, rig.leftLowerLeg, rig.leftFoot},
                  std::tuple{rig.rightUpperLeg, rig.rightLowerLeg, rig.rightFoot}})
                deepestKnee = std::max(deepestKnee, Angle(lower->position() - upper->position(),
                                                          foot->position() - lower->position()));
            farthestRopeEnd =
                std::max(farthestRopeEnd, Vec3::Distance(climb.rope->particles().back(), head));
        }
        // Without a fall the extremes would still hold their starting values, and several of the
        // limits below would pass on them.
        ASSERT_TRUE(fell);
        // Making a std::string of the literal compares the text; two plain char pointers would be
        // compared by address.
        EXPECT_EQ(climb.world.scene().FindFirstOfType<WallDust>()->dust->playCount(),
                  c.fall == std::string("at a wall") ? 1 : 0)
            << "dust puffs off a wall, not off a knight";
        EXPECT_GE(nearestHolder, 0.6f) << "the holder never lands on his head";
        EXPECT_LE(ropeOverPulley, 0.0f) << "nor does the rope stand up over the pulley";
        EXPECT_LT(steepestTrunk, 30) << "his trunk hangs from his head";
        EXPECT_LT(deepestKnee, 80) << "his knees bend as knees do";
        EXPECT_LT(farthestRopeEnd, 0.35f);
        // Risen a section, then dropped with the holder: he hangs lower than he started.
        EXPECT_NEAR(climb.rig->head->position().y, headBefore + climb.holder->ropeMoveOffset - 1.9f,
                    0.15f);
    }
}

// Screen distance from `p` to the segment a-b.
float ToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // How far along a-b the nearest point lies, held between 0 and 1 so that it stays on the
    // segment. For a = (0, 0), b = (10, 0) and p = (15, 0), 150 / 100 is cut to 1 and the distance
    // is 5. A segment of no length uses a itself.
    const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0;
    return Vec2::Distance(p, a + ab * t);
}

// Times one strike from the knight's trigger through the hit to the fall, once with full motion
// and once reduced. The spear's reach and the timing of the fall must be the same in both; only
// the held pose and the camera shake may differ.
TEST(ClimbMotionTest, AKnightsSpearReachesThePlayerOnScreenHoldsAMomentAndHisFallShakesTheCamera) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "motion reduced" : "full motion");
        const testing_support::Route route = testing_support::FirstLevelFacing(Face::Knight);
        ASSERT_NE(route.level, 0);
        ShippedClimb climb(route.level);
        MotionPreference::SetReduced(reduced);
        for (int i = 0; i < route.leftTurns; ++i)
            climb.Swipe(false);
        std::vector<Knight*> knights;
        climb.world.scene().FindFirstOfType<Castle>()->node().GetComponentsInChildren(knights);
        Knight* attacker = nullptr;
        // -1 stands for not yet; the handlers below overwrite it with the game time.
        float arrived = -1, hit = -1;
        for (Knight* k : knights) {
            // Every knight is listened to, because the test does not know which one will strike;
            // the one that receives a trigger names itself. k is captured by value since the loop
            // moves on, while the results are written through references.
            k->anim->onTrigger.Add(*k, [&, k](const std::string&) {
                attacker = k;
                arrived = Time::time();
            });
            k->anim->onEvent.Add(*k, [&](const std::string& e) {
                if (e == AnimationEvents::Hit) hit = Time::time();
            });
        }
        climb.holder->Jump();
        // One frame past the rise, by which time a knight must have been triggered.
        climb.world.StepFor(climb.holder->moveTime + kFrame);
        ASSERT_NE(attacker, nullptr);
        const SceneNode* tip = Named(attacker->node(), "Spear tip");
        ASSERT_NE(tip, nullptr);
        const Camera& camera = *Camera::main();
        // Drops the depth, so that what follows is judged in pixels as the player sees it.
        auto onScreen = [&](Vec3 world) {
            const Vec3 p = camera.WorldToScreenPoint(world);
            return Vec2{p.x, p.y};
        };
        // Reads the current poses on each call: the distance in pixels from the spear's tip to the
        // line between hips and head.
        auto toHero = [&] {
            return ToSegment(onScreen(tip->position()), onScreen(climb.rig->hips->position()),
                             onScreen(climb.rig->head->position()));
        };
        const float atStart = toHero();
        // Ends on the frame of the hit event, or half a second after the trigger if none comes, so
        // a missing event cannot hang the test.
        while (hit < 0 && Time::time() < arrived + 0.5f)
            climb.world.Step();
        ASSERT_GT(hit, 0);
        const float atHit = toHero();
        EXPECT_GT(atStart - atHit, 40)
            << "the spear's tip comes " << atStart - atHit << " px nearer";
        EXPECT_LT(atHit, 20) << "and ends " << atHit << " px from him";
        EXPECT_EQ(climb.attachment->attachmentType(), AttachmentType::Static) << "before the fall";

        // The strike holds still a moment; the fall comes on time all the same.
        float held = 0, fell = -1, lastClipTime = attacker->anim->clipTime();
        const SceneNode& eye = camera.node();
        // The camera's place at the moment of the hit, while the player is still attached; shake
        // is measured as distance from here.
        const Vec3 rest = eye.localPosition;
        float widestShake = 0, shakeEnd = -1;
        while (Time::time() < arrived + 1.2f) {
            climb.world.Step();
            const float clipTime = attacker->anim->clipTime();
            // A held pose shows as an attack clip whose time did not move between two frames, and
            // each such frame adds its length to the total.
            if (attacker->anim->currentClip() == Triggers::Attack && clipTime == lastClipTime)
                held += kFrame;
            lastClipTime = clipTime;
            // Only the first dynamic frame is kept as the start of the fall.
            if (fell < 0 && climb.attachment->attachmentType() == AttachmentType::Dynamic) {
                fell = Time::time();
            }
            if (fell >= 0) {
                const float off = Vec3::Distance(eye.localPosition, rest);
                widestShake = std::max(widestShake, off);
                // Overwritten on each displaced frame, so it ends up as the last moment at which
                // the camera was away from its place.
                if (off > 0) shakeEnd = Time::time();
            }
        }
        // The fall is due half a second after the trigger, give or take a frame and a half, or
        // 0.025 s; the held pose must not push it back.
        EXPECT_NEAR(fell - arrived, 0.5f, 1.5f * kFrame);
        if (reduced) {
            EXPECT_EQ(held, 0);
            EXPECT_EQ(widestShake, 0);
        } else {
            // Half a frame of slack on either side, since the hold is counted in whole frames: at
            // 60 a second, 4 to 6 held frames pass, while 3 (0.05 s) and 7 (0.117 s) fail.
            EXPECT_GE(held, 0.06f - kFrame / 2);
            EXPECT_LE(held, 0.1f + kFrame / 2);
            EXPECT_GT(widestShake, 0.01f);
            EXPECT_LE(widestShake, 0.1f) << "a small shake";
            EXPECT_LE(shakeEnd - fell, 0.2f) << "and a short one";
        }
    }
}

}  // namespace

namespace {

// Drags a finger 100 pixels to the right without completing a swipe, reads the lean while it is
// held and again after release, then makes a real turn. The lean depends on the motion setting;
// the tick does not.
TEST(ClimbMotionTest, TheFreeSectionLeansWithTheFingerSpringsBackAndATakenTurnTicks) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "motion reduced" : "full motion");
        ShippedClimb climb(1);
        MotionPreference::SetReduced(reduced);
        const SwipeFeel& feel = *climb.world.scene().FindFirstOfType<SwipeFeel>();
        // Ticks are compared with this starting count, so any asked for earlier do not matter.
        const int ticks = Vibration::count(PulseKind::Tick).requested;
        climb.world.PointerDown({500, 640});
        climb.world.Step();
        climb.world.PointerMove({600, 640});
        climb.world.StepFor(0.2f);
        const float leaned = feel.lean();
        climb.world.PointerUp({600, 640});  // short of the swipe distance
        climb.world.StepFor(0.5f);
        if (reduced) {
            EXPECT_EQ(leaned, 0);
        } else {
            // A stroke to the right leans the section the way a right turn goes.
            EXPECT_LT(leaned, -1);
            // Leans to this side are negative, so the lower bound is the negated maximum, and the
            // lean has to stay short of it.
            EXPECT_GT(leaned, -feel.maxLean);
        }
        EXPECT_NEAR(feel.lean(), 0, 0.05f);
        EXPECT_EQ(Vibration::count(PulseKind::Tick).requested, ticks)
            << "a short stroke turns nothing";
        climb.Swipe(true);
        EXPECT_EQ(Vibration::count(PulseKind::Tick).requested, ticks + 1);
    }
}

// Writes a preferences file for each case, reads the setting, then lets the device say that motion
// is reduced and reads it again. A stored 0 or 1 survives this; a missing or unusable value gives
// way to the device.
TEST(ClimbMotionTest, ReduceMotionIsOnOnlyForAStoredOneAndTheDeviceGivesOnlyItsFirstValue) {
    struct Case {
        const char* stored;
        bool reduced;
        bool afterDeviceSaysOn;  // a stored whole number wins; the device fills in for the rest
    };
    // The text "1" and the number 1.5 are not whole numbers, so they read as not reduced and the
    // device's answer then takes over, just as for an empty object.
    const Case cases[] = {{R"({"reduce_motion": 1})", true, true},
                          {R"({"reduce_motion": 0})", false, false},
                          {R"({"reduce_motion": "1"})", false, true},
                          {R"({"reduce_motion": 1.5})", false, true},
                          {"{}", false, true}};
    {
        TestWorld world;
        MotionPreference::SeedFromDevice(false);
        // The fallback of -1 coming back shows that no value is stored, which a stored 0 would not
        // give.
        EXPECT_EQ(Preferences::GetInt(std::string(MotionPreference::kKey), -1), -1)
            << "nothing to keep, nothing written";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TestWorld world;
        // The file goes into the new world's own data folder before the setting is first read
        // there, so that the read finds it.
        ASSERT_TRUE(Files::WriteText(world.dataDir() + "/prefs.json", c.stored));
        EXPECT_EQ(MotionPreference::reduced(), c.reduced);
        MotionPreference::SeedFromDevice(true);
        EXPECT_EQ(MotionPreference::reduced(), c.afterDeviceSaysOn);
    }
}

}  // namespace
