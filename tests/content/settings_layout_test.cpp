/*
 * Loads the shipped game scene in a 720 x 1280 window and measures the settings screen as it is
 * laid out there. The test walks the node tree by name from the scene roots to the canvas, then to
 * the settings node and to one view after another, showing a view before it measures it. Control
 * rectangles are compared in pixels and text in points, and both go through the canvas's units per
 * point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game_scene.hpp"
#include "engine/device/screen.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text.hpp"
#include "game/core/authored_names.hpp"
#include "tests/support/shipped_levels.hpp"
#include "tests/support/test_world.hpp"

using engine::SceneNode;
using engine::ScreenRect;
using testing_support::TestWorld;

namespace {

// Searches depth first, the node itself before its children, so the first match from the top wins
// when a name occurs twice; nullptr means that no node below has it.
SceneNode* FindNode(SceneNode& node, const std::string& name) {
    if (node.name == name) return &node;
    for (int i = 0; i < node.childCount(); ++i)
        if (SceneNode* found = FindNode(node.GetChild(i), name)) return found;
    return nullptr;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: spans 0 to
// 48 and 48 to 96 fail on 48 < 48.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// At 720 x 1280 every control of each view of the settings screen (and the controls that open
// it) is a target of at least 48 points that lies inside the window and overlaps no other
// control of its view, and every text is drawn at least 14 points high.
TEST(SettingsLayoutTest, EveryControlIsAFullSizeTargetOfItsOwnAndEveryTextIsReadable) {
    TestWorld world;
    engine::Screen::SetSize(720, 1280);
    RegisterGameScene(testing_support::ShippedLevels());
    engine::SceneManager::LoadScene(SceneNames::GameScene);
    world.Step(2);
    engine::Scene& scene = world.scene();
    SceneNode* canvas = nullptr;
    for (int i = 0; i < scene.rootCount() && !canvas; ++i)
        canvas = FindNode(scene.GetRoot(i), "Canvas");
    ASSERT_NE(canvas, nullptr);
    // Pixels in one point: pixels per canvas unit times canvas units per point. With a scale of 2
    // and 3 units to the point it would be 6, and 48 points would need 288 pixels.
    const float pointPixels =
        canvas->GetComponent<engine::Canvas>()->scaleFactor() * engine::kCanvasUnitsPerPoint;
    SceneNode* settings = FindNode(*canvas, "Settings");
    ASSERT_NE(settings, nullptr);
    settings->SetActive(true);

    FindNode(*canvas, "Jump")->SetActive(true);
    for (const char* view : {"Settings list", "Confirm reset", "Camera panel", "Controls panel",
                             "Main menu", "In game"}) {
        SCOPED_TRACE(view);
        SceneNode* node = FindNode(*canvas, view);
        ASSERT_NE(node, nullptr);
        node->SetActive(true);
        std::vector<engine::UiControl*> controls;
        node->GetComponentsInChildren(controls);
        ASSERT_FALSE(controls.empty());
        std::vector<ScreenRect> rects;
        for (engine::UiControl* control : controls) {
            SCOPED_TRACE(control->node().name);
            ScreenRect r = engine::UiLayout::ScreenRectOf(control->node());
            EXPECT_GE(r.size().x, 48 * pointPixels);
            EXPECT_GE(r.size().y, 48 * pointPixels);
            EXPECT_GE(r.min.x, 0);
            EXPECT_GE(r.min.y, 0);
            EXPECT_LE(r.max.x, 720);
            EXPECT_LE(r.max.y, 1280);
            // Only the controls measured earlier are in the list, so each pair is compared once
            // and no control is compared with itself.
            for (const ScreenRect& other : rects)
                EXPECT_FALSE(Overlap(r, other));
            rects.push_back(r);
        }
        std::vector<engine::UiText*> texts;
        node->GetComponentsInChildren(texts);
        for (engine::UiText* text : texts)
            EXPECT_GE(text->fontSize / engine::kCanvasUnitsPerPoint, 14) << text->node().name;
        if (std::string(view) != "Settings list") node->SetActive(false);
    }
}

}  // namespace
