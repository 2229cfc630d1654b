/*
 * Checks the parts of rendering that need no graphics device: built-in meshes, materials and their
 * overrides, the sorted draw list, the choice of main camera and PNG coding. The draw list tests
 * build a scene, call CollectDrawItems with an eye position and read back from the model matrices
 * which node each item came from. For that they give every drawn node a telling x position or x
 * scale. The last test covers the missing device itself, which has to end in an empty result and a
 * warning.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/image.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/scene_draw_list.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/shared_asset.hpp"
#include "tests/support/test_world.hpp"

namespace {

using engine::DrawItem;
using engine::Image;
using engine::Material;
using engine::MeshKind;
using engine::MeshRenderer;
using engine::Pixel;
using engine::Rgba;
using engine::Vec3;

// ---- procedural meshes ----

struct ShapeCase {
    MeshKind kind;
    const char* name;
    // The counts include vertices repeated at sharp edges. A box corner needs another normal on
    // each face, so the box has 6 * 4 = 24 vertices, and 6 faces * 2 triangles * 3 = 36 indices.
    std::size_t vertices, indices;
    Vec3 min, max;
};

TEST(MeshTest, BuiltInShapesAreClosedOutwardAndOfTheDocumentedSize) {
    const ShapeCase cases[] = {
        {MeshKind::Box, "box", 24, 36, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {MeshKind::Quad, "quad", 4, 6, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
        {MeshKind::Cylinder, "cylinder", 102, 288, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {MeshKind::Cone, "cone", 75, 144, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {MeshKind::Sphere, "sphere", 425, 2160, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {MeshKind::Capsule, "capsule", 450, 2304, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::MeshData& mesh = engine::GetMesh(c.kind);
        EXPECT_EQ(mesh.vertices.size(), c.vertices);
        ASSERT_EQ(mesh.indices.size(), c.indices);
        ASSERT_EQ(mesh.indices.size() % 3, 0u);

        // Both corners start far beyond the opposite side of any shape, so the first vertex
        // replaces them and the box grows from there.
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const engine::MeshVertex& v : mesh.vertices) {
            EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-4f);
            // Every shape is convex around the origin, so no normal points inward.
            EXPECT_GE(Vec3::Dot(v.normal, v.position), -1e-5f);
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y),
                  std::min(lo.z, v.position.z)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
                  std::max(hi.z, v.position.z)};
        }
        for (float d : {lo.x - c.min.x, lo.y - c.min.y, lo.z - c.min.z, hi.x - c.max.x,
                        hi.y - c.max.y, hi.z - c.max.z})
            EXPECT_NEAR(d, 0.0f, 1e-5f);

        int degenerate = 0;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
            const auto& a = mesh.vertices[mesh.indices[i]];
            const auto& b = mesh.vertices[mesh.indices[i + 1]];
            const auto& d = mesh.vertices[mesh.indices[i + 2]];
            Vec3 face = Vec3::Cross(b.position - a.position, d.position - a.position);
            // The length of the cross product is twice the triangle's area. A triangle without
            // area has no direction to compare, so it is counted and skipped here, and the count
            // must be zero after the loop.
            if (face.Length() < 1e-7f) {
                ++degenerate;
                continue;
            }
            // Front faces wind so that their cross product points the way the normals do.
            EXPECT_GT(Vec3::Dot(face, a.normal + b.normal + d.normal), 0) << "triangle " << i / 3;
        }
        EXPECT_EQ(degenerate, 0);
    }
}

// ---- materials and overrides ----

TEST(MaterialTest, OwnMaterialAndOverridesLeaveTheSharedMaterialAlone) {
    testing_support::TestWorld world;
    Material& shared = engine::Assets::Create<Material>("Stone", Rgba{0.5f, 0.5f, 0.5f, 1});
    MeshRenderer* first = nullptr;
    MeshRenderer* second = nullptr;
    world.Load("Materials", [&](engine::Scene& s) {
        first = &s.CreateNode("A").AddComponent<MeshRenderer>(MeshKind::Box, &shared);
        second = &s.CreateNode("B").AddComponent<MeshRenderer>(MeshKind::Box, &shared);
    });

    // The first call to material() gives this renderer its own copy, and from then on
    // sharedMaterial() returns that copy too. Changes through it therefore reach neither the asset
    // nor the second renderer, which still points to it.
    Material& own = first->material();
    own.color = Rgba{1, 0, 0, 1};
    own.renderQueue = 3002;
    EXPECT_EQ(&first->material(), &own) << "the copy is made once";
    EXPECT_EQ(first->sharedMaterial(), &own);
    EXPECT_EQ(first->drawColor(), (Rgba{1, 0, 0, 1}));
    EXPECT_EQ(first->renderQueue(), 3002);
    EXPECT_EQ(shared.color, (Rgba{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(second->drawColor(), shared.color);

    engine::PropertyOverride values;
    values.SetColor(Material::kColorProperty, Rgba{0, 0, 1, 1});
    // An override changes the colour of this one renderer without a copy of the material, so the
    // shared colour must stay grey.
    second->SetPropertyOverride(values);
    EXPECT_EQ(second->drawColor(), (Rgba{0, 0, 1, 1}));
    EXPECT_EQ(shared.color, (Rgba{0.5f, 0.5f, 0.5f, 1}));
    // Another property name is kept but does not change the drawn colour.
    engine::PropertyOverride other;
    other.SetColor("_EmissionColor", Rgba{0, 1, 0, 1});
    // Setting an override replaces the earlier one as a whole. If the two were merged, the blue
    // would still be drawn.
    second->SetPropertyOverride(other);
    EXPECT_EQ(second->drawColor(), shared.color);
}

// ---- draw order ----

TEST(SceneDrawListTest, OrdersByQueueThenOpaqueNearToFarThenTransparentFarToNear) {
    testing_support::TestWorld world;
    Material& opaque = engine::Assets::Create<Material>("Opaque", Rgba{1, 1, 1, 1});
    Material& early = engine::Assets::Create<Material>("Early", Rgba{1, 1, 1, 1}, 1000);
    // Apart from its name, this differs from the opaque material only in its alpha of 0.5, and
    // that is enough to have it drawn after the opaque ones and sorted far to near.
    Material& glass = engine::Assets::Create<Material>("Glass", Rgba{1, 1, 1, 0.5f});
    // Each node's x tells it apart in the list.
    world.Load("Order", [&](engine::Scene& s) {
        auto add = [&](float x, float z, Material& m) -> engine::SceneNode& {
            engine::SceneNode& n = s.CreateNode("n" + std::to_string(static_cast<int>(x)));
            n.localPosition = {x, 0, z};
            n.AddComponent<MeshRenderer>(MeshKind::Box, &m);
            return n;
        };
        // Seen from the origin, node 1 is about 12.0 away and node 8 about 9.4, so 8 is drawn
        // first. Among the glass ones node 3 at about 20.2 comes before node 2 at about 3.6.
        add(1, 12, opaque);  // behind the other opaque one, though first in the scene
        add(2, 3, glass);    // near
        add(3, 20, glass);   // far
        add(4, 5, early);
        // Nodes 5 and 6 must not appear at all: one is inactive, the other has its renderer
        // disabled.
        add(5, 5, opaque).SetActive(false);
        add(6, 5, opaque).GetComponent<MeshRenderer>()->SetEnabled(false);
        engine::SceneNode& sprite = s.CreateNode("sprite");
        sprite.localPosition = {7, 0, 1};
        // At about 7.1 the sprite is farther than glass node 2 and would be drawn before it by
        // distance. It comes last because the queue is compared first.
        sprite.AddComponent<engine::SpriteRenderer>().renderQueue = 2500;
        add(8, 5, opaque).localScale = {2, 2, 2};
    });

    std::vector<DrawItem> items;
    engine::CollectDrawItems(world.scene(), Vec3{0, 0, 0}, items);
    std::vector<int> order;
    // The fourth column of the model matrix is the translation, so its x gives back the number of
    // the node.
    for (const DrawItem& item : items)
        order.push_back(static_cast<int>(std::lround(item.model.Column(3).x)));
    EXPECT_EQ(order, (std::vector<int>{4, 8, 1, 3, 2, 7}));
    EXPECT_EQ(items[5].kind, DrawItem::Kind::Sprite);
    EXPECT_FLOAT_EQ(items[1].model.Column(0).x, 2.0f) << "placement carries the node's scale";
}

// Many items, in two groups of equal distance: equal ones keep the scene's order.
TEST(SceneDrawListTest, EqualOnesKeepTheSceneOrder) {
    testing_support::TestWorld world;
    Material& opaque = engine::Assets::Create<Material>("Opaque", Rgba{1, 1, 1, 1});
    Material& glass = engine::Assets::Create<Material>("Glass", Rgba{1, 1, 1, 0.5f});
    // Sorting routines that are not stable often keep the order of equal items in short lists.
    // Groups of 50 and 100 equal items make a lost order show.
    constexpr int kCount = 300;
    auto transparent = [](int i) { return i % 2 == 1; };
    auto far = [](int i) { return i % 3 == 0; };
    world.Load("Ties", [&](engine::Scene& s) {
        for (int i = 0; i < kCount; ++i) {
            engine::SceneNode& n = s.CreateNode("n" + std::to_string(i));
            n.localPosition = {0, 0, far(i) ? 10.0f : 5.0f};
            // The scale tells nodes apart without moving them, which would break the equal
            // distances. It starts at 1 so that node 0 does not collapse to zero width, hence the
            // - 1 when the number is read back.
            n.localScale = {static_cast<float>(i + 1), 1, 1};  // tells the nodes apart
            n.AddComponent<MeshRenderer>(MeshKind::Box, transparent(i) ? &glass : &opaque);
        }
    });
    std::vector<DrawItem> items;
    engine::CollectDrawItems(world.scene(), Vec3{0, 0, 0}, items);
    std::vector<int> order;
    for (const DrawItem& item : items)
        order.push_back(static_cast<int>(std::lround(item.model.Column(0).x)) - 1);
    std::vector<int> expected;
    // Walks the indices upward, so each group comes out in scene order. The opaque near group
    // begins 2, 4, 8, the opaque far one 0, 6, 12, the transparent far one 3, 9, 15 and the
    // transparent near one 1, 5, 7.
    auto add = [&](bool wantTransparent, bool wantFar) {
        for (int i = 0; i < kCount; ++i)
            if (transparent(i) == wantTransparent && far(i) == wantFar) expected.push_back(i);
    };
    add(false, false);
    add(false, true);
    add(true, true);
    add(true, false);
    EXPECT_EQ(order, expected);
}

TEST(SceneDrawListTest, ChildPlacementFollowsTheParentChain) {
    testing_support::TestWorld world;
    world.Load("Chain", [&](engine::Scene& s) {
        engine::SceneNode& parent = s.CreateNode("parent");
        parent.localPosition = {10, 0, 0};
        parent.SetEulerAngles({0, 90, 0});
        parent.localScale = {2, 2, 2};
        engine::SceneNode& child = parent.CreateChild("child");
        // The parent doubles this offset to 2 and its quarter turn lays local z onto world x, so
        // the child ends up at 10 + 2 = 12.
        child.localPosition = {0, 0, 1};
        child.AddComponent<MeshRenderer>(MeshKind::Sphere);
    });
    std::vector<DrawItem> items;
    engine::CollectDrawItems(world.scene(), Vec3{}, items);
    // The parent has no renderer and yields no item; the child is collected although it was given
    // no material.
    ASSERT_EQ(items.size(), 1u);
    Vec3 p = items[0].model.Column(3);
    Vec3 expected = world.scene().GetRoot(0).GetChild(0).position();
    EXPECT_NEAR(p.x, expected.x, 1e-4f);
    EXPECT_NEAR(p.y, expected.y, 1e-4f);
    EXPECT_NEAR(p.z, expected.z, 1e-4f);
    // The checks above compare the list with the node's own position. This fixed number also
    // catches an error that both would share.
    EXPECT_NEAR(p.x, 12, 1e-4f);
}

// ---- main camera ----

// The game draws with the first enabled camera on a tagged node that is active with all its
// parents, depth first through the roots; the others are passed over.
TEST(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveTaggedNode) {
    testing_support::TestWorld world;
    engine::Camera *disabled = nullptr, *underInactive = nullptr, *first = nullptr,
                   *second = nullptr;
    world.Load("Cameras", [&](engine::Scene& s) {
        // The nodes stand in search order. Each one before the holder fails in one way: no tag,
        // inactive, camera disabled, or parent inactive.
        s.CreateNode("untagged").AddComponent<engine::Camera>();
        engine::SceneNode& off = s.CreateNode("inactive");
        off.tag = engine::kMainCameraTag;
        off.AddComponent<engine::Camera>();
        off.SetActive(false);
        engine::SceneNode& withDisabled = s.CreateNode("disabled");
        withDisabled.tag = engine::kMainCameraTag;
        disabled = &withDisabled.AddComponent<engine::Camera>();
        disabled->SetEnabled(false);
        engine::SceneNode& parent = s.CreateNode("inactive parent");
        engine::SceneNode& hidden = parent.CreateChild("hidden");
        hidden.tag = engine::kMainCameraTag;
        underInactive = &hidden.AddComponent<engine::Camera>();
        parent.SetActive(false);
        engine::SceneNode& holder = s.CreateNode("holder");
        engine::SceneNode& eye = holder.CreateChild("eye");
        eye.tag = engine::kMainCameraTag;
        first = &eye.AddComponent<engine::Camera>();
        engine::SceneNode& later = s.CreateNode("later");
        later.tag = engine::kMainCameraTag;
        second = &later.AddComponent<engine::Camera>();
    });
    world.Step();
    EXPECT_EQ(engine::Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(), second);
    // The disabled camera stands before the later one in the scene, so it takes over as soon as it
    // is enabled. No step runs between these changes, so main() may not rely on a choice kept from
    // the last frame.
    disabled->SetEnabled(true);
    EXPECT_EQ(engine::Camera::main(), disabled);
    disabled->node().SetActive(false);
    // With its parent active, the hidden camera qualifies and comes before the later one, which is
    // still enabled.
    underInactive->node().parent()->SetActive(true);
    EXPECT_EQ(engine::Camera::main(), underInactive);
}

// ---- PNG ----

TEST(PngTest, RoundTripsWithAndWithoutAlphaAndRefusesOtherBytes) {
    Image image(3, 2, {10, 20, 30, 40});
    // The last pixel differs from the fill, so swapped rows or columns would show. Its alpha of 0
    // must not cost it its colour.
    image.Set(2, 1, {200, 100, 50, 0});
    // Without alpha the stored 40 and 0 are dropped, and decoding fills in 255, fully opaque.
    for (bool alpha : {true, false}) {
        SCOPED_TRACE(alpha ? "with alpha" : "without alpha");
        auto decoded = engine::DecodePng(engine::EncodePng(image, alpha));
        ASSERT_TRUE(decoded);
        ASSERT_EQ(decoded->width, 3);
        ASSERT_EQ(decoded->height, 2);
        EXPECT_EQ(decoded->At(0, 0),
                  (Pixel{10, 20, 30, alpha ? std::uint8_t{40} : std::uint8_t{255}}));
        EXPECT_EQ(decoded->At(2, 1),
                  (Pixel{200, 100, 50, alpha ? std::uint8_t{0} : std::uint8_t{255}}));
    }
    std::string error;
    // These are seven bytes, fewer than the eight of a PNG signature, so the decoder must cope
    // with input that ends early.
    EXPECT_FALSE(engine::DecodePng({'n', 'o', 't', ' ', 'p', 'n', 'g'}, &error));
    EXPECT_NE(error.find("PNG"), std::string::npos);
    EXPECT_TRUE(engine::EncodePng(Image(), true).empty());
}

TEST(GraphicsTest, WithoutADeviceRenderingReturnsNothingAndSaysSo) {
    testing_support::TestWorld world;
    EXPECT_FALSE(engine::Graphics::CaptureFrame());
    EXPECT_TRUE(world.Logged("no graphics device", engine::LogLevel::Warning));
}

}  // namespace
