/*
 * Moves components between created, live and destroyed, running the callbacks through Guarded so
 * that a std::exception in one is logged and the rest go on. Refresh compares a component's flags
 * with its node's activity and takes the step needed; RefreshTree does so for a subtree. Teardown
 * marks, disables and notifies while the objects still exist, and DestroyNow then detaches the
 * object from its owner, which frees it.
 */
#include "engine/scene/lifecycle.hpp"

#include "engine/scene/destroy_queue.hpp"
#include "engine/scene/guard.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

void Lifecycle::Refresh(SceneComponent& c) {
    SceneNode& node = c.node();
    Scene& scene = node.scene();
    // A component marked for destruction can still be disabled here, but once it is not live it is
    // not created or enabled again.
    if (!scene.live() || (c.destroyRequested_ && !c.live_)) return;
    if (!node.activeInHierarchy()) {
        if (c.created_) c.StopAllRoutines();
        if (c.live_) Disable(c);
        return;
    }
    if (!c.created_) {
        // Set before the callback, so a Refresh made from inside OnCreated does not run it twice.
        c.created_ = true;
        Guarded(&c, "OnCreated", [&] { c.OnCreated(); });
    }
    // Activity is read again, since OnCreated may have switched the node off.
    bool shouldLive = c.enabled_ && node.activeInHierarchy() && !c.destroyRequested_;
    if (shouldLive && !c.live_) {
        c.live_ = true;
        c.frameSlot_ = static_cast<int>(scene.frameList_.size());
        scene.frameList_.push_back(&c);
        if (!c.started_) scene.pendingStart_.emplace_back(&c);
        Guarded(&c, "OnEnabled", [&] { c.OnEnabled(); });
    } else if (!shouldLive && c.live_) {
        Disable(c);
    }
}

void Lifecycle::Disable(SceneComponent& c) {
    c.live_ = false;
    Scene& scene = c.node().scene();
    // The slot is emptied, not erased, so other components keep their indices: freeing slot 1 of
    // {a, b, c} leaves c at 2.
    if (c.frameSlot_ >= 0 && c.frameSlot_ < static_cast<int>(scene.frameList_.size()))
        scene.frameList_[static_cast<std::size_t>(c.frameSlot_)] = nullptr;
    scene.frameListHoles_ = true;
    c.frameSlot_ = -1;
    Guarded(&c, "OnDisabled", [&] { c.OnDisabled(); });
}

void Lifecycle::RefreshTree(SceneNode& node) {
    // Callbacks may add components or children; indices and counts are re-read each step.
    for (std::size_t i = 0; i < node.components_.size(); ++i)
        Refresh(*node.components_[i]);
    for (std::size_t i = 0; i < node.children_.size(); ++i)
        RefreshTree(*node.children_[i]);
}

void Lifecycle::Teardown(SceneComponent& c) {
    c.destroyRequested_ = true;
    c.StopAllRoutines();
    if (c.live_) Disable(c);
    if (c.created_) {
        c.created_ = false;
        Guarded(&c, "OnDestroyed", [&] { c.OnDestroyed(); });
    }
}

void Lifecycle::Teardown(SceneNode& node) {
    node.destroyRequested_ = true;
    for (std::size_t i = 0; i < node.components_.size(); ++i)
        Teardown(*node.components_[i]);
    for (std::size_t i = 0; i < node.children_.size(); ++i)
        Teardown(*node.children_[i]);
}

void Lifecycle::DestroyNow(Object& object) {
    if (auto* node = dynamic_cast<SceneNode*>(&object)) {
        Ref<SceneNode> keep(node);
        Teardown(*node);
        // A callback may have destroyed the node already; the reference is then empty and nothing
        // is left to detach.
        if (!keep) return;
        if (SceneNode* parent = node->parent()) {
            parent->Detach(*node);
        } else {
            node->scene().DetachRoot(*node);
        }
    } else if (auto* component = dynamic_cast<SceneComponent*>(&object)) {
        Ref<SceneComponent> keep(component);
        Teardown(*component);
        if (keep) component->node().DetachComponent(*component);
    }
}

void Destroy(Object& object, float delay) {
    DestroyQueue::Add(object, delay);
}

void DestroyImmediate(Object& object) {
    Lifecycle::DestroyNow(object);
}

}  // namespace engine
