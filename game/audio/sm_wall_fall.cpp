/*
 * Plays one sound at the position the wall-fall signal carries, ignoring the flag that comes with
 * it.
 */
#include "game/audio/sm_wall_fall.hpp"

#include "game/gameplay/rope_controller.hpp"

void SMWallFall::OnStart() {
    RopeController::OnWallFall.Subscribe(*this, &SMWallFall::OnWallFall);
}

void SMWallFall::OnDisabled() {
    RopeController::OnWallFall.Unsubscribe(*this, &SMWallFall::OnWallFall);
}

void SMWallFall::OnWallFall(engine::Vec3 at, bool) {
    soundManager->Play(sound, at);
}
