/*
 * Starts a shake when the player state becomes Fail and plays it in the late frame as an offset
 * from the rest position. left_ holds the seconds that remain, and a value above zero marks a
 * running shake.
 */
#include "game/presentation/camera_shake.hpp"

#include <cmath>

#include "engine/scene/node.hpp"
#include "engine/time/time.hpp"
#include "game/gameplay/player_movement.hpp"
#include "game/presentation/motion_preference.hpp"

void CameraShake::OnStart() {
    rest_ = node().localPosition;
    PlayerMovement::OnPlayerStateChange.Subscribe(*this, &CameraShake::OnStateChange);
}

void CameraShake::OnDestroyed() {
    PlayerMovement::OnPlayerStateChange.Unsubscribe(*this, &CameraShake::OnStateChange);
}

void CameraShake::OnStateChange(PlayerState state) {
    if (state == PlayerState::Fail) Shake();
}

void CameraShake::Shake() {
    if (MotionPreference::reduced() || duration <= 0) return;
    // Taken only while no shake runs; a restart midway would otherwise keep a displaced position
    // as the rest.
    if (left_ <= 0) rest_ = node().localPosition;
    left_ = duration;
}

void CameraShake::OnLateFrame() {
    if (left_ <= 0) return;
    left_ -= engine::Time::deltaTime();
    if (left_ <= 0) {
        node().localPosition = rest_;
        return;
    }
    // A fading wobble, up and down more than sideways, as a jolt reads.
    const float t = duration - left_;
    // Halfway through, 0.05 * 0.09 / 0.18 leaves 0.025. Shake refuses a duration of zero or less,
    // which would spoil this division.
    const float size = amplitude * left_ / duration;
    const float phase = 6.28318530718f * frequency * t;
    node().localPosition =
        rest_ + engine::Vec3{0.6f * std::sin(phase * 0.77f), std::sin(phase), 0} * size;
}
