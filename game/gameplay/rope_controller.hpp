#pragma once

#include "engine/object/ref.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/signal.hpp"

namespace engine {
class RopeAttachment;
}
class Castle;
class SmoothCamera;

// On the rope holder: the jump button lifts it one section, then a ray straight ahead decides
// whether the climb goes on, the player falls, or the finale starts.
class RopeController : public engine::SceneComponent {
public:
    float ropeMoveOffset = 0;
    float moveTime = 0;
    engine::Ref<SmoothCamera> cameraScript;
    engine::Ref<engine::SceneNode> particles;
    engine::Ref<engine::SceneNode> jumpButton;
    engine::Ref<engine::RopeAttachment> particleAttachment;
    static inline engine::Signal<> OnJump;
    static inline engine::Signal<> OnJumpComplete;
    engine::Ref<Castle> activeCastle;

    void OnStart() override;

    // Bound to the jump button's click.
    void Jump();

    static void InvokeJump() { OnJump.Invoke(); }
    static void JumpCompleted() { OnJumpComplete.Invoke(); }

private:
    void CheckWindow();
    engine::TimedRoutine Fall(float delay);
    void RopeFallAnimation();
};
