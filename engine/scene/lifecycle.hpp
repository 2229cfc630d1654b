#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"

namespace engine {

// Brings components' lifecycle state in line with their node's activity.
class Lifecycle {
public:
    // Creates, enables or disables one component as its flags and node now require.
    static void Refresh(SceneComponent& component);
    // Refresh for every component in the subtree, depth-first.
    static void RefreshTree(SceneNode& node);
    // Disables and destroys the object now (a node with its whole subtree).
    static void DestroyNow(Object& object);

private:
    static void Disable(SceneComponent& component);
    static void Teardown(SceneNode& node);
    static void Teardown(SceneComponent& component);
};

// Destroys a node or component at the end of this frame, or once `delay` seconds of game time
// have passed.
void Destroy(Object& object, float delay = 0);
void DestroyImmediate(Object& object);

}  // namespace engine
