#pragma once

#include <optional>

#include "engine/math/vec.hpp"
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
    // A fall at a blank wall or into empty air begins; the place it strikes (the player's own
    // when there is no wall ahead) and whether a wall stands there.
    static inline engine::Signal<engine::Vec3, bool> OnWallFall;
    engine::Ref<Castle> activeCastle;

    void OnStart() override;

    // Bound to the jump button's click.
    void Jump();

    static void InvokeJump() { OnJump.Invoke(); }
    static void JumpCompleted() { OnJumpComplete.Invoke(); }

private:
    void CheckWindow();
    // After `delay`; `wallAt` is where a fall that no knight caused strikes.
    engine::TimedRoutine Fall(float delay, std::optional<engine::Vec3> wallAt, bool againstWall);
    void RopeFallAnimation();
};
