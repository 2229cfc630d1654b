/*
 * Checks where a blob shadow lands, how it changes with distance and when it is missing.
 * ShadowScene places a caster before a wall and runs two frames; Look builds such a scene and
 * copies out what the sprite shows. The copies matter because the scene, and the sprite with it,
 * is gone once Look returns.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.hpp"
#include "engine/render/procedural_images.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/shared_asset.hpp"
#include "game/presentation/blob_shadow.hpp"
#include "tests/support/test_world.hpp"

using engine::SceneNode;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

// A wall whose face looks down -z at z = 2, and a caster in front of it at `casterAt`.
struct ShadowScene {
    explicit ShadowScene(Vec3 casterAt, bool withPicture) {
        world.Load("shadow", [&](engine::Scene& s) {
            SceneNode& wall = s.CreateNode("Wall");
            wall.localPosition = {0, 0, 3};
            // The box is 2 deep around z = 3, which puts the near face at 3 - 1 = 2.
            wall.AddComponent<engine::BoxCollider>().size = {10, 10, 2};
            SceneNode& caster = s.CreateNode("Caster");
            caster.localPosition = casterAt;
            auto& shadow = caster.AddComponent<BlobShadow>();
            shadow.caster = caster;
            shadow.direction = {0, 0, 1};
            // Casters at z = 1 and z = -1 are 1 and 3 units from the face and within reach; the
            // one at z = -4 is 6 away.
            shadow.reach = 4;
            if (withPicture)
                shadow.texture = engine::Assets::FindOrCreate<engine::Texture>(
                    "Test shadow", engine::MakeSoftDiscImage(16));
            node = caster;
        });
        world.Step(2);
    }
    const engine::SpriteRenderer* Sprite() const {
        // The search has to find a hidden sprite too, because Look dereferences the result even
        // for the caster out of reach.
        return node->GetComponentInChildren<engine::SpriteRenderer>(true);
    }
    TestWorld world;
    engine::Ref<SceneNode> node;
};

// What the shadow of a caster at `casterAt` looks like, seen once it has settled.
struct Seen {
    bool shown;
    Vec3 at, facing;
    float alpha, size;
};
Seen Look(Vec3 casterAt) {
    ShadowScene scene(casterAt, true);
    const engine::SpriteRenderer& s = *scene.Sprite();
    return {s.isActiveAndEnabled(), s.node().position(), s.node().forward(), s.color.a, s.size.x};
}

TEST(BlobShadowTest, LiesOnTheSurfaceItFallsOnFacingOutAndFadesWithTheDistance) {
    const Seen near = Look({0.5f, 1, 1}), far = Look({0.5f, 1, -1});
    for (const Seen& s : {near, far}) {
        EXPECT_TRUE(s.shown);
        EXPECT_NEAR(s.at.z, 2, 0.05f);  // just off the wall's face
        EXPECT_NEAR(s.at.x, 0.5f, 1e-4f);
        EXPECT_NEAR(s.at.y, 1, 1e-4f);
        EXPECT_NEAR(Vec3::Dot(s.facing, {0, 0, 1}), 1, 1e-4f);  // its face turned to the caster
    }
    // Farther from the wall the shadow gets both fainter and larger.
    EXPECT_GT(near.alpha, far.alpha);
    EXPECT_LT(near.size, far.size);
    EXPECT_FALSE(Look({0, 0, -4}).shown) << "a wall beyond its reach has no shadow";
}

TEST(BlobShadowTest, WithoutAPictureThereIsOneWarningAndNoShadow) {
    ShadowScene scene({0, 0, 1}, false);
    // Five more frames after the first two show that the warning is given once and not on each
    // frame.
    scene.world.Step(5);
    EXPECT_EQ(scene.world.CountLogged("no shadow picture"), 1);
    EXPECT_EQ(scene.Sprite(), nullptr);
    EXPECT_FALSE(scene.world.Logged("", engine::LogLevel::Error));
}

}  // namespace
