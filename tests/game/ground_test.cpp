/*
 * Checks that an object is tilted to the ground under its four corner markers and dropped onto the
 * surface below its middle. Each test loads slabs of ground and an object at height 5, then lets
 * the component align in a stepped frame or asks for it on demand. The transform, the up direction
 * and the stored probe hits are compared with worked values, and the last test reads the probes
 * back as guide lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/collider.hpp"
#include "engine/render/guides.hpp"
#include "engine/scene/scene.hpp"
#include "game/tools/align_to_ground.hpp"
#include "tests/game/camera_expect.hpp"
#include "tests/support/test_world.hpp"

using camera_expect::Near;
using engine::SceneNode;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

class Ground : public ::testing::Test {
protected:
    static constexpr int kGround = 8;

    // A box of ground whose top is at height `top`, tilted by `pitch` degrees about x.
    static void Slab(engine::Scene& s, Vec3 at, float top, float pitch = 0, float size = 40) {
        SceneNode& n = s.CreateNode("ground");
        n.layer = kGround;
        n.SetLocalEulerAngles({pitch, 0, 0});
        // The box is 1 thick, so its centre sits 0.5 below the top. That half is turned with the
        // box, which keeps the top face passing through the given point at any pitch.
        n.localPosition = at + n.localRotation * Vec3{0, -0.5f, 0} + Vec3{0, top, 0};
        n.localScale = {size, 1, size};
        n.AddComponent<engine::BoxCollider>();
    }
    // The object at `at` with its corner markers at x = ±1, z = ±1 around it.
    void Object(engine::Scene& s, Vec3 at, bool onDemand = false) {
        SceneNode& n = s.CreateNode("object");
        n.localPosition = at;
        n.SetLocalEulerAngles({0, 40, 0});
        align = &n.AddComponent<AlignToGround>();
        align->OnDemand = onDemand;
        align->groundMask = 1 << kGround;
        auto marker = [&](float x, float z) -> SceneNode& {
            // The markers are children of the object and move with it. Setting their world
            // position cancels its 40° heading, so they start square to the axes.
            SceneNode& m = s.CreateNode("marker", &n);
            m.SetPosition(at + Vec3{x, 0, z});
            return m;
        };
        align->backLeft = marker(-1, -1);
        align->backRight = marker(1, -1);
        align->frontLeft = marker(-1, 1);
        align->frontRight = marker(1, 1);
    }

    TestWorld world;
    AlignToGround* align = nullptr;
};

TEST_F(Ground, TheObjectTiltsToTheSurfaceUnderItsCornersAndDropsOntoIt) {
    // tan of the slope's angle is 0.5: the ground rises by 0.5 a unit toward +z.
    const float slope = -std::atan(0.5f) * engine::kRadToDeg;
    struct Case {
        const char* name;
        std::function<void(engine::Scene&)> ground;
        Vec3 up;
        Vec3 position;  // after the alignment
    };
    // The slope's normal is (0, 1, -0.5) normalised. In the last case the missed corner counts as
    // (0, 0, 0) and tilts the result: the diagonals of the four points, (-2, 0, 2) × (1, -3, 1),
    // give (6, 4, 6), which normalises to the expected up. With no hit below the middle, the
    // height stays 5.
    const Case cases[] = {
        {"level ground",
         [](engine::Scene& s) {
             Slab(s, {}, 0);
             // Not ground: on another layer, right above a corner.
             SceneNode& roof = s.CreateNode("roof");
             // Its top is at 3.5, between the corner marker at 5 and the ground, so a probe that
             // ignored the layer mask would hit it and tilt the object.
             roof.localPosition = {-1, 3, -1};
             roof.AddComponent<engine::BoxCollider>();
         },
         {0, 1, 0},
         {0, 0, 0}},
        {"a slope rising toward +z",
         [slope](engine::Scene& s) { Slab(s, {}, 0, slope); },
         {0, 0.894f, -0.447f},
         {0, 0, 0}},
        {"the front right probe misses and nothing is below the middle",
         [](engine::Scene& s) {
             for (Vec3 at : {Vec3{-1, 0, -1}, Vec3{1, 0, -1}, Vec3{-1, 0, 1}})
                 Slab(s, at, 3, 0, 0.5f);
         },
         {0.640f, 0.426f, 0.640f},
         {0, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Load("ground", [&](engine::Scene& s) {
            c.ground(s);
            Object(s, {0, 5, 0});
        });
        world.Step();
        EXPECT_TRUE(Near(align->upDir, c.up));
        // Only the up direction decides: the heading the object had is gone.
        EXPECT_TRUE(camera_expect::SameRotation(align->node().rotation(),
                                                engine::Quat::FromToRotation(Vec3::Up(), c.up)));
        EXPECT_TRUE(Near(align->node().position(), c.position));
    }
    // Only the last case is looked at here, as align now points to its component. The probe that
    // missed has a point of zero.
    EXPECT_EQ(align->rf.point, Vec3::Zero());
    EXPECT_TRUE(Near(align->lr.point, {-1, 3, -1}));
}

TEST_F(Ground, OnDemandNothingMovesUntilAsked) {
    world.Load("ground", [&](engine::Scene& s) {
        Slab(s, {}, 0);
        Object(s, {0, 5, 0}, true);
    });
    world.Step(5);
    EXPECT_TRUE(Near(align->node().position(), {0, 5, 0}));
    EXPECT_TRUE(camera_expect::SameAngle(align->node().eulerAngles().y, 40));
    // The message calls the method by name. No step follows before the checks, so the alignment
    // has to happen at once.
    align->node().SendMessage("AlignGround");
    EXPECT_TRUE(Near(align->node().position(), {0, 0, 0}));
    EXPECT_TRUE(camera_expect::SameRotation(align->node().rotation(), engine::Quat::Identity()));
}

TEST_F(Ground, TheProbesShowAsGuidesWhenGuidesAreOn) {
    world.Load("ground", [&](engine::Scene& s) {
        Slab(s, {}, 0);
        Object(s, {0, 5, 0}, true);
    });
    world.Step();
    align->AlignGround();
    engine::Guides::Collect(&world.scene());
    EXPECT_TRUE(engine::Guides::shown().empty());

    engine::Guides::SetEnabled(true);
    // The earlier call has already dropped the object and removed its heading. This one therefore
    // leaves the markers where they were when probed, and their current positions can be compared
    // with the lines.
    align->AlignGround();
    engine::Guides::Collect(&world.scene());
    const auto& lines = engine::Guides::shown();
    ASSERT_EQ(lines.size(), 4u);
    // Back right, back left, front left, front right; one unit up from the ground below each.
    const SceneNode* corners[] = {align->backRight.get(), align->backLeft.get(),
                                  align->frontLeft.get(), align->frontRight.get()};
    for (std::size_t i = 0; i < 4; ++i) {
        Vec3 below = corners[i]->position();
        below.y = 0;
        EXPECT_TRUE(Near(lines[i].from, below));
        EXPECT_TRUE(Near(lines[i].to, below + Vec3::Up()));
    }
}

}  // namespace
