/*
 * Checks a simulated rope hanging from a holder node, with a cursor that changes its length and an
 * attachment that ties a body to its end. Load builds such a scene and steps it once; the tests
 * then move the holder, the body or the length and step on until the rope settles. The anchor is
 * at y = 10 and the rope is 3 long, so its end comes to rest near y = 7. While things move, the
 * tests mostly check that the body never gets farther from the anchor than the rope allows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object/errors.hpp"
#include "engine/rope/rope.hpp"
#include "engine/rope/rope_attachment.hpp"
#include "engine/rope/rope_cursor.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween.hpp"
#include "tests/support/test_world.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {

constexpr Vec3 kHolderAt{0, 10, 0};
constexpr float kLength = 3;

// A holder with a rope, its cursor and an attachment to a player body hanging from it.
struct Climber {
    SceneNode* holder = nullptr;
    // Stays null, like the attachment, when the scene is loaded without a body; reach() must not
    // be called then.
    SceneNode* body = nullptr;
    Rope* rope = nullptr;
    RopeCursor* cursor = nullptr;
    RopeAttachment* attachment = nullptr;

    Vec3 end() const { return rope->particles().back(); }
    // From where the rope last saw its anchor (a tween may have moved the holder since).
    float reach() const { return Vec3::Distance(body->position(), rope->particles().front()); }
};

class RopeTest : public ::testing::Test {
protected:
    Climber Load(bool withBody = true) {
        Climber c;
        world.Load(withBody ? "with body" : "bare", [&](Scene& s) {
            c.holder = &s.CreateNode("holder");
            c.holder->localPosition = kHolderAt;
            c.rope = &c.holder->AddComponent<Rope>();
            c.rope->restLength = kLength;
            c.cursor = &c.holder->AddComponent<RopeCursor>();
            if (!withBody) return;
            c.body = &s.CreateNode("player");
            c.attachment = &c.holder->AddComponent<RopeAttachment>();
            c.attachment->target = c.body;
        });
        // The fields above are set before this first step. It also comes before any use of end()
        // and reach(), which need a filled particle list.
        world.Step();
        return c;
    }
    TestWorld world{0.02f};
};

TEST_F(RopeTest, HangsItsRestLengthBelowTheAnchorWithTheBodyAtItsEnd) {
    struct Case {
        const char* name;
        bool withBody;
        float stretchFrequency;
    };
    for (const Case& k : {Case{"bare", false, 0}, Case{"with a body", true, 0},
                          Case{"stretching under a body", true, 2}}) {
        SCOPED_TRACE(k.name);
        const bool withBody = k.withBody;
        Climber c = Load(withBody);
        c.rope->stretchFrequency = k.stretchFrequency;
        world.StepFor(3);
        ASSERT_EQ(c.rope->particles().size(), 24u);
        EXPECT_NEAR(c.end().x, 0, 1e-4f);
        EXPECT_NEAR(c.end().y, kHolderAt.y - kLength, 0.03f);
        // Checking the segments one by one catches a local stretch that the position of the end
        // alone would hide.
        const float seg = c.rope->segmentLength();
        for (std::size_t i = 1; i < c.rope->particles().size(); ++i)
            EXPECT_LE(Vec3::Distance(c.rope->particles()[i], c.rope->particles()[i - 1]),
                      seg * 1.001f);
        if (withBody) {
            EXPECT_NEAR(Vec3::Distance(c.body->position(), c.end()), 0, 1e-5f);
        }
    }
}

TEST_F(RopeTest, RisingHolderLiftsTheBodyWhichSwingsALittleAndSettles) {
    Climber c = Load();
    world.StepFor(2);
    const float before = c.body->position().y;
    // Stopping harder than gravity, the holder lets the rope go slack for a moment.
    Tweens::MoveY(*c.holder, kHolderAt.y + 1, 0.25f);
    float highest = before;
    // At 0.02 seconds a step this covers 2 seconds, well past the 0.25 of the tween, so the
    // overshoot falls within the loop.
    for (int i = 0; i < 100; ++i) {
        world.Step();
        highest = std::max(highest, c.body->position().y);
        EXPECT_LE(c.reach(), kLength + 1e-3f);
    }
    // Carried past where it comes to hang, then back.
    EXPECT_GT(highest, before + 1 + 0.01f);
    world.StepFor(4);
    EXPECT_NEAR(c.body->position().y, before + 1, 0.03f);
}

TEST_F(RopeTest, ShorteningThroughTheCursorPullsTheBodyUp) {
    Climber c = Load();
    world.StepFor(2);
    const float before = c.body->position().y;
    // As the finale does: 1 unit per second for 1.5 seconds.
    for (int i = 0; i < 75; ++i) {
        // ChangeLength takes the new total length, not a difference, so the step is subtracted
        // from the current one. 75 steps of 0.02 take off 1.5.
        c.cursor->ChangeLength(c.rope->restLength - 1 * Time::fixedDeltaTime());
        world.Step();
    }
    EXPECT_NEAR(c.rope->restLength, kLength - 1.5f, 1e-3f);
    world.StepFor(2);
    EXPECT_NEAR(c.body->position().y, before + 1.5f, 0.03f);
}

TEST_F(RopeTest, CursorKeepsAMinimumAndRefusesALengthThatIsNotANumber) {
    Climber c = Load(false);
    c.cursor->ChangeLength(-4);
    EXPECT_EQ(c.rope->restLength, c.cursor->minLength);
    c.cursor->ChangeLength(2.5f);
    // Neither value is caught by a plain lower limit: infinity lies above it, and comparisons with
    // NaN are false. The refused calls must leave the 2.5 set before.
    EXPECT_THROW(c.cursor->ChangeLength(std::numeric_limits<float>::quiet_NaN()), ArgumentError);
    EXPECT_THROW(c.cursor->ChangeLength(std::numeric_limits<float>::infinity()), ArgumentError);
    EXPECT_EQ(c.rope->restLength, 2.5f);
    world.StepFor(1);
    EXPECT_TRUE(std::isfinite(c.end().y));

    // This node has a cursor but no rope to act on.
    SceneNode& lone = world.scene().CreateNode("lone");
    EXPECT_THROW(lone.AddComponent<RopeCursor>().ChangeLength(1), NullReferenceError);
}

TEST_F(RopeTest, StaticBodyIsHeldAtTheEndWhileADynamicBodyFallsButTheRopeHoldsIt) {
    Climber c = Load();
    world.StepFor(2);
    const Vec3 beside = kHolderAt + Vec3{1, 0, 0};

    // Static: the rope drives the body, wherever something else put it.
    c.body->SetPosition(beside);
    world.Step();
    EXPECT_NEAR(Vec3::Distance(c.body->position(), c.end()), 0, 1e-5f);
    EXPECT_LT(c.body->position().y, kHolderAt.y - kLength + 0.1f);

    // Dynamic: the body is free; lifted beside the holder it falls until the rope is taut.
    c.attachment->SetAttachmentType(AttachmentType::Dynamic);
    // The body starts 1 beside the anchor on a rope of 3, so it can drop about 2.83 (the root of 9
    // - 1) before the rope is taut. The 20 steps below lie within that free fall.
    c.body->SetPosition(beside);
    float lastY = beside.y;
    for (int i = 0; i < 20; ++i) {
        world.Step();
        EXPECT_LT(c.body->position().y, lastY);
        lastY = c.body->position().y;
    }
    for (int i = 0; i < 200; ++i) {
        world.Step();
        EXPECT_LE(c.reach(), kLength + 1e-3f);
    }
    EXPECT_NEAR(c.reach(), kLength, 0.05f);
    EXPECT_LT(c.body->position().y, kHolderAt.y - kLength + 0.1f);
}

TEST_F(RopeTest, DynamicBodyFallsWithTheDroppingHolder) {
    Climber c = Load();
    world.StepFor(2);
    c.attachment->SetAttachmentType(AttachmentType::Dynamic);
    const float before = c.body->position().y;
    // The anchor goes down by 1.9 in 0.8 seconds. Nothing pushes a dynamic body down, so it has to
    // follow by falling and then hang 1.9 lower.
    Tweens::MoveY(*c.holder, kHolderAt.y - 1.9f, 0.8f);
    for (int i = 0; i < 150; ++i) {
        world.Step();
        EXPECT_LE(c.reach(), kLength + 1e-3f);
    }
    EXPECT_NEAR(c.body->position().y, before - 1.9f, 0.05f);
}

TEST_F(RopeTest, RopeWithTooFewParticlesIsRefusedOnceAtStart) {
    Rope* rope = nullptr;
    world.Load("s", [&](Scene& s) {
        rope = &s.CreateNode("holder").AddComponent<Rope>();
        rope->particleCount = 1;
    });
    // Ten steps with a single message show that the refusal is not repeated every frame.
    world.Step(10);
    EXPECT_EQ(world.CountLogged("'holder' needs at least 2 particles"), 1);
    EXPECT_TRUE(rope->particles().empty());
}

}  // namespace
