/*
 * Tries small scene tools in throwaway worlds: two ways of spinning a node, numbered renaming of
 * children, and a colour override on one renderer. Each test builds its scene inside the Load
 * callback, which hands out pointers to the new components. The body then steps the clock or calls
 * the tool, and reads back directions, names or drawn colours. Tables that need a fresh scene
 * build a world per row, while the colour rows run one after another on the same painted
 * component.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/shared_asset.hpp"
#include "engine/time/time.hpp"
#include "game/camera/game_utils.hpp"
#include "game/tools/child_rename.hpp"
#include "game/tools/color_property.hpp"
#include "game/tools/object_rotator.hpp"
#include "tests/game/camera_expect.hpp"
#include "tests/support/test_world.hpp"

using camera_expect::Near;
using engine::Rgba;
using engine::SceneNode;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

TEST(SceneHelpers, SpinningAboutXGoesOnPastTheVertical) {
    // The component turns by rotation products, the motion helper by reading back Euler angles:
    // both must face back after half a turn.
    struct Case {
        const char* name;
        std::function<void(SceneNode&)> add;
    };
    const Case cases[] = {
        {"ObjectRotator",
         [](SceneNode& n) {
             auto& r = n.AddComponent<ObjectRotator>();
             r._axis = ObjectRotator::Axis::X;
             r.Speed = 90;
         }},
        {"GameUtils::ObjectRotator",
         [](SceneNode& n) {
             struct Spin : engine::SceneComponent {
                 void OnFrame() override {
                     GameUtils::ObjectRotator(node(), 90, GameUtils::Axis::X);
                 }
             };
             n.AddComponent<Spin>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At 90 degrees a second each frame turns the node by 1.5 degrees, so half a turn is the
        // sum of many small products. The checks below allow 2e-2 for the error that builds up.
        TestWorld world(1.0f / 60.0f);
        SceneNode* spun = nullptr;
        world.Load("spin", [&](engine::Scene& s) {
            spun = &s.CreateNode("spun");
            c.add(*spun);
        });
        world.StepFor(1);
        // A pitch of 90 degrees is where Euler angles become ambiguous, so a read-back could stick
        // or turn round here. The next second shows that it goes on.
        EXPECT_TRUE(Near(spun->forward(), Vec3::Down(), 2e-2f));
        world.StepFor(1);
        EXPECT_TRUE(Near(spun->forward(), Vec3::Back(), 2e-2f));
        // Facing back is not enough: half a turn about the vertical axis gives the same forward
        // but leaves up pointing up.
        EXPECT_TRUE(Near(spun->up(), Vec3::Down(), 2e-2f));
    }
}

TEST(SceneHelpers, ObjectRotatorTurnsAboutItsOwnAxisWithGameTime) {
    TestWorld world(0.25f);
    ObjectRotator* rotator = nullptr;
    world.Load("spin", [&](engine::Scene& s) {
        SceneNode& n = s.CreateNode("flag");
        n.SetLocalEulerAngles({0, 0, 90});  // lying on its side: its own up is world -x
        rotator = &n.AddComponent<ObjectRotator>();
        rotator->Speed = 90;
    });
    world.Step(4);  // one second: a quarter turn about its own up
    SceneNode& n = rotator->node();
    // Up is the axis of the turn, so it stays put while forward swings. A turn about the world's
    // up would have moved it.
    EXPECT_TRUE(Near(n.up(), Vec3::Left()));
    EXPECT_TRUE(Near(n.forward(), Vec3::Up()));
    // With the time scale at 0 the four steps add no game time. A rotator on unscaled time would
    // make another quarter turn.
    engine::Time::SetTimeScale(0);
    world.Step(4);
    EXPECT_TRUE(Near(n.forward(), Vec3::Up()));
}

TEST(SceneHelpers, ChildRenameNumbersEveryChildFromThePattern) {
    struct Case {
        std::string pattern;
        ChildRename::Zeros zeros;
        // At least seven, because the seventh child is read in each case.
        int children;
        std::vector<std::string> names;  // of the first, the seventh and the last child
    };
    // Numbers start at 1 and each %d gets the same one. Zeros sets a least width, not a fixed one:
    // One_Zero turns 7 into 07 but leaves 12, and Two_Zero leaves 1000 whole.
    const Case cases[] = {
        {"Level %d", ChildRename::Zeros::Non_Zero, 12, {"Level 1", "Level 7", "Level 12"}},
        {"Level %d", ChildRename::Zeros::One_Zero, 12, {"Level 01", "Level 07", "Level 12"}},
        {"L%d-%d", ChildRename::Zeros::Two_Zero, 1000, {"L001-001", "L007-007", "L1000-1000"}},
        {"Castle", ChildRename::Zeros::One_Zero, 9, {"Castle", "Castle", "Castle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        TestWorld world;
        ChildRename* rename = nullptr;
        world.Load("rename", [&](engine::Scene& s) {
            SceneNode& parent = s.CreateNode("Levels");
            for (int i = 0; i < c.children; ++i)
                s.CreateNode("child", &parent);
            rename = &parent.AddComponent<ChildRename>();
            rename->Name = c.pattern;
            rename->zeros = c.zeros;
        });
        // As the authoring tool calls it: by name.
        rename->node().SendMessage("RenameAll");
        SceneNode& parent = rename->node();
        EXPECT_EQ(parent.GetChild(0).name, c.names[0]);
        EXPECT_EQ(parent.GetChild(6).name, c.names[1]);
        EXPECT_EQ(parent.GetChild(c.children - 1).name, c.names[2]);
        // The field still holds the last name made, so it matches the last child.
        EXPECT_EQ(rename->s, c.names[2]);
    }
}

TEST(SceneHelpers, ColorPropertyOverridesOneRendererAndOpaqueBlackMeansTheMaterialColour) {
    TestWorld world;
    auto& white = engine::Assets::Create<engine::Material>("White", Rgba::White());
    auto& red = engine::Assets::Create<engine::Material>("Red", Rgba{1, 0, 0, 1});
    ColorProperty* painted = nullptr;
    engine::MeshRenderer* other = nullptr;
    world.Load("colours", [&](engine::Scene& s) {
        auto& renderer = s.CreateNode("painted").AddComponent<engine::MeshRenderer>();
        renderer.sharedMaterials = {white, red};
        painted = &renderer.node().AddComponent<ColorProperty>();
        painted->materialIndex = 1;
        other = &s.CreateNode("other").AddComponent<engine::MeshRenderer>(engine::MeshKind::Box,
                                                                          &white);
    });
    // The setup never assigns this field; the property has found the renderer on its own node.
    engine::MeshRenderer& renderer = *painted->renderer;
    EXPECT_EQ(painted->color, (Rgba{1, 0, 0, 1}));
    // This red already comes from the property, which took it from slot 1. Without an override of
    // the main colour the renderer draws white, as the end of the test shows.
    EXPECT_EQ(renderer.drawColor(), (Rgba{1, 0, 0, 1}));

    struct Case {
        Rgba given, drawn;
    };
    const Case cases[] = {
        {{0.2f, 0.6f, 0.3f, 1}, {0.2f, 0.6f, 0.3f, 1}},
        {{0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}},  // black but not opaque is a colour of its own
        {{0, 0, 0, 1}, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        // Opaque black stands for "no colour given": it resolves to the red of slot 1, and the
        // color field takes that resolved value too, not the black.
        painted->ChangeColor(c.given);
        EXPECT_EQ(renderer.drawColor(), c.drawn);
        EXPECT_EQ(painted->color, c.drawn);
    }
    // The materials are shared, so a colour written into them would also show on other renderers.
    EXPECT_EQ(white.color, Rgba::White());
    EXPECT_EQ(red.color, (Rgba{1, 0, 0, 1}));
    EXPECT_EQ(other->drawColor(), Rgba::White());

    // Another property name leaves the main colour to the material.
    painted->baseColorId = "_EmissionColor";
    painted->ChangeColor({0, 1, 0, 1});
    // The red left by the last case is gone as well, so ChangeColor replaces the earlier override
    // instead of adding to it.
    EXPECT_EQ(renderer.drawColor(), Rgba::White());
    EXPECT_EQ(*renderer.propertyOverride().FindColor("_EmissionColor"), (Rgba{0, 1, 0, 1}));
}

}  // namespace
