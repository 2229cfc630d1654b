#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/device/screen.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/ui_input.hpp"
#include "tests/support/test_world.hpp"

// A canvas scene for the UI tests, with a probe that records what the UI calls on it.
namespace ui_world {

using namespace engine;

// Records what the UI calls on it.
struct Probe : SceneComponent {
    int clicks = 0;
    std::vector<float> values;
    std::vector<std::string> changed, ended;
    void Click() { ++clicks; }
    void Value(float v) { values.push_back(v); }
    void Changed(const std::string& s) { changed.push_back(s); }
    void Ended(const std::string& s) { ended.push_back(s); }
    // What game code sees in the frame a press ends.
    std::vector<bool> releasesOverUi;
    void OnFrame() override {
        if (Input::GetMouseButtonUp(0)) releasesOverUi.push_back(UiInput::PointerOverUi());
    }
};

inline void ExpectRect(const ScreenRect& r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Reset(); }  // 720 x 1280: 2/3 pixel per canvas unit
    void TearDown() override { Screen::Reset(); }

    // Loads a scene with one canvas; `build` adds the UI under it.
    void Build(const std::function<void(SceneNode& canvas)>& build) {
        world.Load("Ui", [&](Scene& scene) {
            SceneNode& root = scene.CreateNode("Canvas");
            root.AddComponent<Canvas>();
            probe = &scene.CreateNode("Probe").AddComponent<Probe>();
            canvas = &root;
            build(root);
        });
    }

    // A rect centred on its parent's centre, moved by `at`, in canvas units.
    static UiRect& Centered(SceneNode& node, Vec2 at, Vec2 size) {
        UiRect& rect = node.AddComponent<UiRect>();
        rect.anchoredPosition = at;
        rect.sizeDelta = size;
        return rect;
    }

    UiButton& AddButton(SceneNode& parent, const std::string& name, Vec2 at, Vec2 size) {
        SceneNode& node = parent.CreateChild(name);
        Centered(node, at, size);
        node.AddComponent<UiImage>();
        UiButton& button = node.AddComponent<UiButton>();
        button.onClick.Add(*probe, &Probe::Click);
        return button;
    }

    // One whole frame; the frame loop hands the input to the UI before game code runs.
    void Frame() { world.Step(); }
    void Press(Vec2 at) {
        world.PointerDown(at);
        Frame();
    }
    void Release(Vec2 at) {
        world.PointerUp(at);
        Frame();
    }
    void Tap(Vec2 at) {
        Press(at);
        Release(at);
    }

    testing_support::TestWorld world;
    SceneNode* canvas = nullptr;
    Probe* probe = nullptr;
};

}  // namespace ui_world
