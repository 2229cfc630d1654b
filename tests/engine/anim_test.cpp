/*
 * Checks character animation from the trigger down to the bones, and the handover between
 * animation and physics. A trigger picks the Animator's clip, stepping the world poses the rig or
 * moves the node, and the assertions then read world positions. While the rope attachment is
 * static the ragdoll's bodies copy the animated bones; once it turns dynamic the bodies move
 * freely and the bones copy them. Rig, animator and ragdoll must therefore exist before the
 * trigger, and the world has to step before a pose can be read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/humanoid_rig.hpp"
#include "engine/anim/ragdoll.hpp"
#include "engine/object/errors.hpp"
#include "engine/rope/rope.hpp"
#include "engine/rope/rope_attachment.hpp"
#include "engine/scene/scene.hpp"
#include "tests/support/test_world.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {

using B = HumanoidBone;

// World height of a bone, which must be present on the rig because the pointer is dereferenced
// unchecked.
float Y(const HumanoidRig& rig, HumanoidBone b) {
    return rig.bone(b)->position().y;
}

class AnimTest : public ::testing::Test {
protected:
    TestWorld world{0.02f};
};

// A player as the game has one: a rigged character hanging from a holder's rope.
struct Player {
    // These point at nodes and components created inside the loaded scene; the struct owns none of
    // them.
    SceneNode* holder = nullptr;
    SceneNode* character = nullptr;
    HumanoidRig* rig = nullptr;
    Animator* anim = nullptr;
    RopeAttachment* attachment = nullptr;
};

// The rope's rest length is 1 and the holder sits at y 10, so on a straight rope the grip is at y
// 9, and an upright character's origin is 2 below that, at y 7.
Player LoadPlayer(TestWorld& world, const std::string& sceneName = "player") {
    Player p;
    world.Load(sceneName, [&](Scene& s) {
        p.holder = &s.CreateNode("holder");
        p.holder->localPosition = {0, 10, 0};
        p.holder->AddComponent<Rope>().restLength = 1;
        p.character = &s.CreateNode("character");
        p.rig = &BuildHumanoidSkeleton(*p.character);
        p.anim = &p.character->AddComponent<Animator>();
        p.attachment = &p.holder->AddComponent<RopeAttachment>();
        p.attachment->target = p.character;
        p.attachment->localPoint = {0, 2, 0};  // above the head, where the hands hold on
    });
    // One step runs before the pointers are handed out, so callers start from a player that has
    // already been through a frame.
    world.Step();
    return p;
}

TEST_F(AnimTest, TriggersAreRecordedInOrderAndSwitchTheClip) {
    Animator* anim = nullptr;
    world.Load("s", [&](Scene& s) { anim = &s.CreateNode("queen").AddComponent<Animator>(); });
    EXPECT_EQ(anim->lastTrigger(), "");
    world.Step();
    // No trigger has been set yet: Idle is the clip an animator plays by default.
    EXPECT_EQ(anim->currentClip(), "Idle");

    // No step runs between these triggers, so each switch takes effect inside SetTrigger and the
    // last one decides the clip.
    for (const char* trigger : {"Climb", "Idle", "Win"})
        anim->SetTrigger(trigger);
    EXPECT_EQ(anim->currentClip(), "Win");
    EXPECT_EQ(anim->clipTime(), 0);
    // A name without a clip leaves Win playing and logs a warning, yet it still enters the history
    // and becomes the last trigger.
    anim->SetTrigger("Dance");
    EXPECT_EQ(anim->currentClip(), "Win");
    EXPECT_EQ(anim->triggerHistory(), (std::vector<std::string>{"Climb", "Idle", "Win", "Dance"}));
    EXPECT_EQ(anim->lastTrigger(), "Dance");
    EXPECT_TRUE(world.Logged("'Dance'", LogLevel::Warning));
}

TEST_F(AnimTest, ClipsPoseTheRigsBones) {
    struct Case {
        const char* clip;
        bool handsUp;
    };
    // The clip's name doubles as the scene's name, and a fresh player is loaded per case so that
    // no pose carries over from the previous clip.
    for (const Case& c : {Case{"Idle", false}, Case{"Win", true}, Case{"Climb", true}}) {
        SCOPED_TRACE(c.clip);
        Player p = LoadPlayer(world, c.clip);
        const HumanoidRig& rig = *p.rig;
        p.anim->SetTrigger(c.clip);
        for (int i = 0; i < 40; ++i) {
            world.Step();
            for (B hand : {B::LeftHand, B::RightHand}) {
                // Both hands are measured against the left upper arm. The limits apply from the
                // first step after the trigger, so the pose may not take several frames to arrive.
                const float overShoulder = Y(rig, hand) - Y(rig, B::LeftUpperArm);
                if (c.handsUp) {
                    EXPECT_GT(overShoulder, 0.2f);
                } else {
                    EXPECT_LT(overShoulder, -0.4f);
                }
            }
        }
    }
}

TEST_F(AnimTest, ClimbingArmsTakeTurnsPullingUp) {
    Player p = LoadPlayer(world);
    p.anim->SetTrigger("Climb");
    float leftAhead = 0, rightAhead = 0;
    for (int i = 0; i < 40; ++i) {  // one second: more than a cycle
        world.Step();
        const float lead = Y(*p.rig, B::LeftHand) - Y(*p.rig, B::RightHand);
        leftAhead = std::max(leftAhead, lead);
        // A negative lead means the right hand is higher: -0.15 raises rightAhead to 0.15 and
        // leaves leftAhead alone. Both maxima can pass 0.1 only if the hands swap places.
        rightAhead = std::max(rightAhead, -lead);
    }
    EXPECT_GT(leftAhead, 0.1f);
    EXPECT_GT(rightAhead, 0.1f);
}

TEST_F(AnimTest, AttackLungesAKnightWithoutARigAndReturnsToIdle) {
    SceneNode* knight = nullptr;
    Animator* anim = nullptr;
    world.Load("s", [&](Scene& s) {
        knight = &s.CreateNode("knight");
        knight->localPosition = {2, 0, 5};
        knight->SetLocalEulerAngles({0, 180, 0});  // facing -z, out of its window
        anim = &knight->AddComponent<Animator>();
    });
    world.Step();
    const Vec3 start = knight->position();
    anim->SetTrigger("Attack");
    float lunge = 0;
    for (int i = 0; i < 35; ++i) {
        world.Step();
        // The knight faces -z, so moving forward lowers z: from 5 to 4.7 counts as a lunge of 0.3.
        // The maximum is kept because the knight is back at its start when the loop ends.
        lunge = std::max(lunge, start.z - knight->position().z);
        EXPECT_NEAR(knight->position().x, start.x, 1e-4f);
    }
    EXPECT_GT(lunge, 0.2f);
    EXPECT_EQ(anim->currentClip(), "Idle");
    EXPECT_NEAR(knight->position().z, start.z, 1e-3f);
    EXPECT_NEAR(knight->position().y, start.y, 0.011f);  // the idle bob

    // Where other code puts the node is kept; the clip plays on top of it.
    knight->localPosition += Vec3{0, 0, 3};
    world.StepFor(1);
    EXPECT_NEAR(knight->position().z, start.z + 3, 1e-3f);
}

TEST_F(AnimTest, RagdollFollowsTheAnimatedBonesUntilTheRopeFreesTheBody) {
    Player p = LoadPlayer(world);
    Ragdoll& ragdoll = RagdollBuilder::Build(RagdollBuilder::BonesFrom(*p.anim));
    ASSERT_EQ(ragdoll.bodies().size(), static_cast<std::size_t>(kHumanoidBoneCount));
    p.anim->SetTrigger("Climb");
    world.StepFor(1);
    EXPECT_FALSE(ragdoll.limp());
    // The bodies take the pose of the last frame at each fixed step.
    const Vec3 hand = p.rig->leftHand->position();
    world.Step();
    EXPECT_NEAR(Vec3::Distance(ragdoll.body(B::LeftHand)->position, hand), 0, 1e-4f);

    // The switch to limp is immediate, with no step in between.
    p.attachment->SetAttachmentType(AttachmentType::Dynamic);
    EXPECT_TRUE(ragdoll.limp());
    world.StepFor(1.5f);
    // The raised arms drop below the shoulders; every limb keeps its length.
    for (B b : {B::LeftHand, B::RightHand})
        EXPECT_LT(Y(*p.rig, b), Y(*p.rig, B::LeftUpperArm));
    for (const Ragdoll::Body& b : ragdoll.bodies()) {
        // The root body has a negative parent index and so no limb length to check.
        if (b.parent < 0) continue;
        const Ragdoll::Body& up = ragdoll.bodies()[static_cast<std::size_t>(b.parent)];
        EXPECT_NEAR(Vec3::Distance(b.position, up.position), b.restDistance,
                    0.02f * b.restDistance);
        // While limp, the bones are driven by the bodies, the reverse of the animated state.
        EXPECT_NEAR(Vec3::Distance(p.rig->bone(b.bone)->position(), b.position), 0, 1e-3f);
    }
    // The rope holds the character above its head: the head is held there and the trunk hangs
    // below it.
    EXPECT_EQ(ragdoll.heldBone(), B::Head);
    EXPECT_GT(Y(*p.rig, B::Head), Y(*p.rig, B::Spine));
    EXPECT_GT(Y(*p.rig, B::Spine), Y(*p.rig, B::Hips));
    EXPECT_NEAR(Vec3::Distance(ragdoll.body(B::Hips)->position, p.rig->hips->position()), 0, 1e-4f);
    // The grip may be at most the rope's length of 1 from the holder, with 0.001 allowed for
    // rounding.
    EXPECT_LT(Vec3::Distance(p.attachment->BodyPoint(), p.holder->position()), 1.001f);

    p.attachment->SetAttachmentType(AttachmentType::Static);
    EXPECT_FALSE(ragdoll.limp());
    // Climb is still the current clip, so the hands rise above the shoulders again without a new
    // trigger.
    world.StepFor(0.5f);
    for (B b : {B::LeftHand, B::RightHand})
        EXPECT_GT(Y(*p.rig, b), Y(*p.rig, B::LeftUpperArm));
}

TEST_F(AnimTest, RagdollSkipsMissingBonesAndNeedsHipsAndARig) {
    HumanoidRig* rig = nullptr;
    Animator* bare = nullptr;
    world.Load("s", [&](Scene& s) {
        rig = &BuildHumanoidSkeleton(s.CreateNode("character"));
        bare = &s.CreateNode("knight").AddComponent<Animator>();
    });
    EXPECT_THROW(RagdollBuilder::BonesFrom(*bare), ArgumentError);

    // The bone is removed before the build, because the builder reads the rig as it is at that
    // moment.
    rig->leftLowerArm = nullptr;
    Ragdoll& ragdoll = RagdollBuilder::Build(*rig);
    EXPECT_EQ(ragdoll.bodies().size(), static_cast<std::size_t>(kHumanoidBoneCount - 1));
    EXPECT_EQ(ragdoll.body(B::LeftLowerArm), nullptr);
    const Ragdoll::Body& hand = *ragdoll.body(B::LeftHand);
    // With the lower arm gone, the hand hangs from the next bone up the arm, and its rest distance
    // spans the gap directly. The parent is an index into bodies(), not a bone number.
    EXPECT_EQ(ragdoll.bodies()[static_cast<std::size_t>(hand.parent)].bone, B::LeftUpperArm);
    EXPECT_NEAR(hand.restDistance,
                Vec3::Distance(rig->leftHand->position(), rig->leftUpperArm->position()), 1e-5f);

    // Unlike the lower arm, the hips can't be skipped, so the build throws.
    rig->hips = nullptr;
    EXPECT_THROW(RagdollBuilder::Build(*rig), ArgumentError);
}

}  // namespace
