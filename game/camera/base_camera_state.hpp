#pragma once

#include "engine/math/vec.hpp"
#include "engine/object/ref.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/shared_asset.hpp"

// One way of moving the camera rig. The driver hands over the nodes on every step, so an asset
// holds no scene references beyond its cached camera component.
class BaseCameraState : public engine::SharedAsset {
public:
    // One step: `camera` is the rig root that moves and turns, `pivot` the node below it that
    // carries the positional offset, `target` the followed node. Target and pivot are handles
    // because some kinds do without them.
    virtual void UpdateCamera(const engine::Ref<engine::SceneNode>& target,
                              engine::SceneNode& camera,
                              const engine::Ref<engine::SceneNode>& pivot, float deltaTime) = 0;
    virtual void DrawGuides() {}

    // Authored; the approach goal and rates of the field of view.
    float deafultFOV = 60;
    bool changeFOV = false;
    float targetFOV = 90;
    float fOVChangeSpeed = 0.25f;
    float defaultFOVChangeSpeed = 1;

    engine::Vec3 PosOffset() const { return posOffset; }
    void SetPosOffset(engine::Vec3 value) { posOffset = value; }
    engine::Vec3 LookOffset() const { return lookOffset; }
    void SetLookOffset(engine::Vec3 value) { lookOffset = value; }

protected:
    // Eases the field of view of the first camera on or below `camera` one frame toward the
    // chosen goal.
    virtual void UpdateFOV(engine::SceneNode& camera);

    engine::Vec3 posOffset;
    engine::Vec3 lookOffset;
    engine::Ref<engine::Camera> cam;
    float currentFOV = 0;
};
