#include "game/presentation/wall_dust.hpp"

#include "engine/math/ray.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/particle_effect.hpp"
#include "engine/scene/node.hpp"
#include "game/core/authored_names.hpp"
#include "game/gameplay/player_movement.hpp"

void WallDust::OnStart() {
    PlayerMovement::OnPlayerStateChange.Subscribe(*this, &WallDust::OnStateChange);
}

void WallDust::OnDestroyed() {
    PlayerMovement::OnPlayerStateChange.Unsubscribe(*this, &WallDust::OnStateChange);
}

void WallDust::OnStateChange(PlayerState state) {
    engine::ParticleEffect* effect = dust.get();
    if (state != PlayerState::Fail || !effect) return;
    engine::RaycastHit hit;
    const engine::SceneNode& holder = node();
    if (!engine::Physics::Raycast({holder.position(), holder.forward().Normalized()}, hit, reach))
        return;
    const engine::SceneNode& met = *hit.node();
    if (met.CompareTag(Tags::Knight) || met.CompareTag(Tags::Window) || met.CompareTag(Tags::Domb))
        return;
    // Level with the climber's shoulders, on the wall's face.
    effect->node().SetPosition(hit.point + hit.normal * 0.1f + engine::Vec3{0, -1.1f, 0});
    effect->Play();
}
