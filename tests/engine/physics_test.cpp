/*
 * Checks ray queries against box and sphere colliders: nearest hit, distance limits, layer masks,
 * node state, transforms and camera rays. A test fills a scene through world.Load with the Box and
 * Sphere helpers, keeps pointers to the parts it will change, then casts a ray and compares the
 * hit. No test here steps the world, so a query has to see the latest state of nodes and colliders
 * by itself. A box is one unit wide unless a test resizes or scales it, so its face lies 0.5
 * before its centre.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/device/screen.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "tests/support/test_world.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {

constexpr float kTol = 1e-4f;
const Ray kAlongZ{{0, 0, 0}, {0, 0, 1}};

// The position is relative to the parent, and a null parent makes the node a root. Returning the
// collider lets callers go on through node() to set a tag, layer or scale.
BoxCollider& Box(Scene& s, const std::string& name, Vec3 at, SceneNode* parent = nullptr) {
    SceneNode& n = s.CreateNode(name, parent);
    n.localPosition = at;
    return n.AddComponent<BoxCollider>();
}

SphereCollider& Sphere(Scene& s, const std::string& name, Vec3 at, float radius) {
    SceneNode& n = s.CreateNode(name);
    n.localPosition = at;
    SphereCollider& c = n.AddComponent<SphereCollider>();
    c.radius = radius;
    return c;
}

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
    EXPECT_NEAR(actual.z, expected.z, kTol);
}

// The name of the node the ray hits first, or "" for a miss.
std::string FirstHit(const Ray& ray, float maxDistance = kNoDistanceLimit,
                     int mask = kDefaultRaycastLayers) {
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, maxDistance, mask)) return "";
    return hit.node()->name;
}

class PhysicsTest : public ::testing::Test {
protected:
    TestWorld world;
};

TEST_F(PhysicsTest, ReportsTheNearestColliderWithItsPointNormalAndTag) {
    SphereCollider* sphere = nullptr;
    world.Load("s", [&](Scene& s) {
        // Far is added before near, so taking the first collider in scene order would fail. The
        // ball's surface is at 3 - 0.5 = 2.5 and the near box's face at 5 - 0.5 = 4.5; the box
        // aside starts at x = 2.5, clear of the ray.
        Box(s, "far", {0, 0, 8});
        Box(s, "near", {0, 0, 5}).node().tag = "Window";
        sphere = &Sphere(s, "ball", {0, 0, 3}, 0.5f);
        Box(s, "aside", {3, 0, 1});
    });
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit, 10));
    EXPECT_EQ(hit.node()->name, "ball");
    EXPECT_NEAR(hit.distance, 2.5f, kTol);
    ExpectNear(hit.point, {0, 0, 2.5f});
    ExpectNear(hit.normal, {0, 0, -1});

    sphere->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit, 10));
    EXPECT_TRUE(hit.node()->CompareTag("Window"));
    EXPECT_NEAR(hit.distance, 4.5f, kTol);
    ExpectNear(hit.normal, {0, 0, -1});

    // From the other side, the far box is the nearest; the normal faces the ray.
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 20}, {0, 0, -1}}, hit));
    EXPECT_EQ(hit.node()->name, "far");
    ExpectNear(hit.normal, {0, 0, 1});
}

TEST_F(PhysicsTest, LengthLimitIsInclusiveAndAMissEmptiesTheHit) {
    world.Load("s", [](Scene& s) { Box(s, "wall", {0, 0, 5}); });
    // The face is at 5 - 0.5 = 4.5, so that limit just reaches it. A negative limit is a miss and
    // does not mean "no limit".
    EXPECT_EQ(FirstHit(kAlongZ, 4.5f), "wall");
    EXPECT_EQ(FirstHit(kAlongZ, 4.49f), "");
    EXPECT_EQ(FirstHit(kAlongZ), "wall");
    EXPECT_EQ(FirstHit(kAlongZ, -1), "");

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    // The hit still holds the wall from the query before, so values left over by a miss would show
    // here.
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 1, 0}}, hit));
    EXPECT_EQ(hit.node(), nullptr);
    ExpectNear(hit.point, {0, 0, 0});
    EXPECT_EQ(hit.distance, 0);
}

TEST_F(PhysicsTest, DirectionIsNormalisedAndAZeroDirectionOrAStartInsideHitsNothing) {
    world.Load("s", [](Scene& s) {
        Box(s, "around", {0, 0, 0});
        Box(s, "ahead", {0, 0, 5});
    });
    RaycastHit hit;
    // The ray starts inside the first box, which must not be reported. Its direction is 7 long,
    // yet distance and limit count in world units: 4.5, not 4.5 / 7.
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 7}}, hit, 5));
    EXPECT_EQ(hit.node()->name, "ahead");
    EXPECT_NEAR(hit.distance, 4.5f, kTol);
    // This start lies outside both boxes, so the miss comes from the zero direction alone.
    EXPECT_EQ(FirstHit(Ray{{0, 0, -3}, {0, 0, 0}}), "");
}

TEST_F(PhysicsTest, DefaultMaskSkipsIgnoreRaycastAndMasksSelectLayers) {
    world.Load("s", [](Scene& s) {
        Box(s, "ignored", {0, 0, 2}).node().layer = kIgnoreRaycastLayer;
        Box(s, "layer8", {0, 0, 4}).node().layer = 8;
        Box(s, "default", {0, 0, 6});
        // Layer 40 has no bit in a 32-bit mask, so this nearest box is found by none of the masks
        // below, not even kAllLayers. If the shift count wrapped at 32, it would pass for layer 8.
        Box(s, "bogus", {0, 0, 1}).node().layer = 40;
    });
    EXPECT_EQ(FirstHit(kAlongZ), "layer8");
    EXPECT_EQ(FirstHit(kAlongZ, kNoDistanceLimit, kAllLayers), "ignored");
    EXPECT_EQ(FirstHit(kAlongZ, kNoDistanceLimit, 1 << kDefaultLayer), "default");
    EXPECT_EQ(FirstHit(kAlongZ, kNoDistanceLimit, 1 << kIgnoreRaycastLayer), "ignored");
    EXPECT_EQ(FirstHit(kAlongZ, kNoDistanceLimit, 0), "");
}

TEST_F(PhysicsTest, OnlyLiveCollidersAreHitAndAHitForgetsADestroyedCollider) {
    BoxCollider* front = nullptr;
    SceneNode* middle = nullptr;
    world.Load("s", [&](Scene& s) {
        front = &Box(s, "front", {0, 0, 2});
        middle = &s.CreateNode("middle");
        Box(s, "mid", {0, 0, 4}, middle);
        Box(s, "back", {0, 0, 6});
    });
    // Front drops out through its own collider, mid through its parent while its own node and
    // collider stay on.
    front->SetEnabled(false);
    middle->SetActive(false);
    EXPECT_EQ(FirstHit(kAlongZ), "back");

    middle->SetActive(true);
    EXPECT_EQ(FirstHit(kAlongZ), "mid");
    front->SetEnabled(true);
    EXPECT_EQ(FirstHit(kAlongZ), "front");

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    // The hit was filled while the collider lived; asked again after the destruction, it must
    // answer null and not a dangling node.
    DestroyImmediate(front->node());
    EXPECT_EQ(hit.node(), nullptr);
    EXPECT_EQ(FirstHit(kAlongZ), "mid");

    Box(world.scene(), "added", {0, 0, 1});
    EXPECT_EQ(FirstHit(kAlongZ), "added");
}

TEST_F(PhysicsTest, ShapesFollowTheirNodesRotationAndLossyScale) {
    struct Case {
        const char* what;
        Ray ray;
        float distance;  // negative: a miss
        Vec3 normal;
    };
    // The face stands 0.5 from the centre along a normal turned 30 degrees. Measured along the ray
    // that is 0.5 / cos 30, about 0.577, so the hit comes at about 4.423.
    const float yawFace = 5 - 0.5f / std::cos(30 * kDegToRad);
    const Case cases[] = {
        {"stretched box turned a quarter, centre", {{0, 0, 0}, {0, 0, 1}}, 8, {0, 0, -1}},
        {"stretched box turned a quarter, inside its width",
         {{0.4f, 0, 0}, {0, 0, 1}},
         8,
         {0, 0, -1}},
        {"stretched box turned a quarter, beside it", {{0.6f, 0, 0}, {0, 0, 1}}, -1, {}},
        {"stretched box turned a quarter, from the side near its far end",
         {{-5, 0, 11.5f}, {1, 0, 0}},
         4.5f,
         {-1, 0, 0}},
        {"box on a scaled parent, offset centre", {{5, 0, 0}, {0, 0, 1}}, 11.5f, {0, 0, -1}},
        {"box turned 30 degrees",
         {{-5, 0, 0}, {0, 0, 1}},
         yawFace,
         {-std::sin(30 * kDegToRad), 0, -std::cos(30 * kDegToRad)}},
        {"sphere on a non-uniform scale", {{10, 0, 0}, {0, 0, 1}}, 8.5f, {0, 0, -1}},
        {"sphere reaches no further than its largest scale", {{10, 1.6f, 0}, {0, 0, 1}}, -1, {}},
    };
    world.Load("s", [](Scene& s) {
        // Local x (scaled by 4) turned onto world z: 4 deep along z, 1 wide along x.
        BoxCollider& stretched = Box(s, "stretched", {0, 0, 10});
        stretched.node().localScale = {4, 1, 1};
        stretched.node().SetLocalEulerAngles({0, 90, 0});

        SceneNode& parent = s.CreateNode("parent");
        parent.localPosition = {5, 0, 10};
        parent.localScale = {1, 1, 3};
        // The parent's z scale of 3 applies to both the offset and the depth: the centre lies at
        // 10 + 3 = 13 and the front face at 13 - 1.5 = 11.5.
        Box(s, "child", {0, 0, 0}, &parent).center = {0, 0, 1};

        Box(s, "turned", {-5, 0, 5}).node().SetLocalEulerAngles({0, 30, 0});

        SphereCollider& ball = Sphere(s, "ball", {10, 0, 10}, 0.5f);
        // The sphere stays round and takes its largest scale: radius 0.5 * 3 = 1.5. It is hit at
        // 10 - 1.5 = 8.5, and a ray at y = 1.6 passes over it.
        ball.node().localScale = {1, 3, 2};
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool found = Physics::Raycast(c.ray, hit);
        ASSERT_EQ(found, c.distance >= 0);
        if (!found) continue;
        EXPECT_NEAR(hit.distance, c.distance, kTol);
        ExpectNear(hit.normal, c.normal);
        ExpectNear(hit.point, c.ray.GetPoint(c.distance));
    }
}

TEST_F(PhysicsTest, EveryChangeOnTheParentChainCountsForTheNextQuery) {
    SceneNode* section = nullptr;
    SceneNode* other = nullptr;
    BoxCollider* face = nullptr;
    world.Load("s", [&](Scene& s) {
        SceneNode& castle = s.CreateNode("castle");
        section = &castle.CreateChild("section");
        face = &Box(s, "face", {0, 0, 5}, section);
        other = &s.CreateNode("other");
        other->localPosition = {0, 0, 20};
    });
    const Ray ray = kAlongZ;
    auto distance = [&] {
        RaycastHit hit;
        return Physics::Raycast(ray, hit) ? hit.distance : -1.0f;
    };
    EXPECT_NEAR(distance(), 4.5f, kTol);
    section->localPosition = {0, 0, 1};
    EXPECT_NEAR(distance(), 5.5f, kTol);
    section->parent()->localScale = {1, 1, 2};
    EXPECT_NEAR(distance(), 11.0f, kTol);  // (1 + 5) * 2, less half of the doubled depth
    section->SetLocalEulerAngles({0, 90, 0});
    EXPECT_EQ(distance(), -1.0f);  // the face now sits off to the side
    section->SetLocalEulerAngles({0, 0, 0});
    // The size is in local units and castle still doubles z, so the depth is 6 and the front face
    // is at 12 - 3 = 9.
    face->size = {1, 1, 3};
    EXPECT_NEAR(distance(), 9.0f, kTol);
    // Passing false keeps the local position, not the world one: 20 + 5 = 25. The castle's scale
    // no longer applies, so the face is at 25 - 1.5 = 23.5.
    face->node().SetParent(other, false);
    EXPECT_NEAR(distance(), 23.5f, kTol);
}

TEST_F(PhysicsTest, ScreenPointRaysFromACameraHitWhatIsDrawnThere) {
    // The screen size is shared by the whole program, so it is set before the camera converts
    // points and reset at the end for the tests that follow.
    Screen::SetSize(800, 600);
    Camera* camera = nullptr;
    world.Load("s", [&](Scene& s) {
        SceneNode& eye = s.CreateNode("eye");
        eye.localPosition = {0, 0, -10};
        camera = &eye.AddComponent<Camera>();
        Box(s, "target", {2, 1, 0});
    });
    // This is the middle of the target's front face; projecting it and casting back through the
    // same pixel must lead to the box again.
    const Vec3 onScreen = camera->WorldToScreenPoint({2, 1, -0.5f});
    EXPECT_EQ(FirstHit(camera->ScreenPointToRay({onScreen.x, onScreen.y})), "target");
    // The middle of the screen looks along x = 0, while the target only begins at x = 1.5.
    EXPECT_EQ(FirstHit(camera->ScreenPointToRay({400, 300})), "");
    Screen::Reset();
}

}  // namespace
