#pragma once

#include <gtest/gtest.h>

#include "engine/object/ref.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "game/camera/base_camera_state.hpp"
#include "tests/support/test_world.hpp"

namespace camera_rig {

using engine::Ref;
using engine::SceneNode;
using testing_support::TestWorld;

// A camera rig as the driver hands it over: the rig root, a pivot below it, the camera below
// the pivot, and the followed player.
class CameraStates : public ::testing::Test {
protected:
    void SetUp() override {
        world.Load("rig", [this](engine::Scene& s) {
            player = &s.CreateNode("player");
            rig = &s.CreateNode("rig");
            pivot = &rig->CreateChild("pivot");
            camera = &pivot->CreateChild("camera").AddComponent<engine::Camera>();
        });
        camera->fieldOfView = 90;
    }
    // Steps one frame so that the states read `frameTime` as the frame time.
    void Frame(float frameTime) { world.StepWith(frameTime); }
    void Update(BaseCameraState& state, float deltaTime) {
        state.UpdateCamera(Ref<SceneNode>(player), *rig, Ref<SceneNode>(pivot), deltaTime);
    }

    TestWorld world;
    SceneNode* player = nullptr;
    SceneNode* rig = nullptr;
    SceneNode* pivot = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace camera_rig
