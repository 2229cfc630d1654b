#pragma once

#include "engine/math/vec.hpp"
#include "engine/scene/component.hpp"
#include "game/gameplay/player_state.hpp"

// Shakes its node (the camera, under the rig the camera driver moves) for a moment when the
// player falls; nothing while motion is reduced.
class CameraShake : public engine::SceneComponent {
public:
    float duration = 0.18f;   // seconds
    float amplitude = 0.05f;  // world units at the start, fading to nothing
    float frequency = 28;     // swings a second

    void Shake();
    bool shaking() const { return left_ > 0; }

    void OnStart() override;
    void OnDestroyed() override;
    void OnLateFrame() override;

private:
    void OnStateChange(PlayerState state);

    engine::Vec3 rest_;
    float left_ = 0;
};
