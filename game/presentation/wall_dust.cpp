#include "game/presentation/wall_dust.hpp"

#include "engine/render/particle_effect.hpp"
#include "engine/scene/node.hpp"
#include "game/gameplay/rope_controller.hpp"

void WallDust::OnStart() {
    RopeController::OnWallFall.Subscribe(*this, &WallDust::OnWallFall);
}

void WallDust::OnDestroyed() {
    RopeController::OnWallFall.Unsubscribe(*this, &WallDust::OnWallFall);
}

void WallDust::OnWallFall(engine::Vec3 at, bool againstWall) {
    engine::ParticleEffect* effect = dust.get();
    if (!againstWall || !effect) return;
    // Level with the climber's shoulders, just off the wall's face, which he looks straight at.
    effect->node().SetPosition(at - node().forward().Normalized() * 0.1f +
                               engine::Vec3{0, -1.1f, 0});
    effect->Play();
}
