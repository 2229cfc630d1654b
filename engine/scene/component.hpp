#pragma once

#include <cstdint>
#include <span>

#include "engine/object/object.hpp"
#include "engine/object/ref.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/operations.hpp"

namespace engine {

class SceneNode;

// A behaviour attached to a node. Every callback is optional; the frame loop calls them inside
// its own error guard.
class SceneComponent : public Object {
public:
    SceneComponent() = default;

    SceneNode& node() const { return *node_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on a node that is active in the hierarchy: the component receives frames.
    bool isActiveAndEnabled() const { return live_; }

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnLateFrame() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnEdited() {}
    virtual void OnDrawGuides() {}

    // The operations this type offers by name, for the message by operation name. A type that
    // offers some declares its table beside them:
    //   static constexpr engine::Operation kOperations[] = {
    //       engine::Offer<&LoadScene::LoadGivenScene>("LoadGivenScene"),
    //   };
    //   std::span<const engine::Operation> Operations() const override { return kOperations; }
    virtual std::span<const Operation> Operations() const { return {}; }

    void StartRoutine(const TimedRoutine& routine);
    void StopRoutine(const TimedRoutine& routine);
    void StopAllRoutines() { ++routineEpoch_; }
    std::uint64_t routineEpoch() const { return routineEpoch_; }

private:
    friend class SceneNode;
    friend class Lifecycle;
    friend class FrameLoop;
    SceneNode* node_ = nullptr;  // the owner; the node outlives its components
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    int frameSlot_ = -1;
    std::uint64_t routineEpoch_ = 0;
};

}  // namespace engine
