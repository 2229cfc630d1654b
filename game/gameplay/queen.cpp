/*
 * Listens for the game-complete event from start until disabled. When it comes, a sprite in the
 * node's tree is hidden and the win animation is triggered.
 */
#include "game/gameplay/queen.hpp"

#include "engine/anim/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "game/core/authored_names.hpp"
#include "game/core/game_events.hpp"

void Queen::OnStart() {
    anim = node().GetComponent<engine::Animator>();
    GameEvents::OnGameComplete.Subscribe(*this, &Queen::OnGameComplete);
}

void Queen::OnDisabled() {
    GameEvents::OnGameComplete.Unsubscribe(*this, &Queen::OnGameComplete);
}

void Queen::OnGameComplete() {
    engine::Ref<engine::SpriteRenderer> sprite =
        node().GetComponentInChildren<engine::SpriteRenderer>();
    // Switches off the whole node that carries the sprite, not just its renderer.
    sprite->node().SetActive(false);
    anim->SetTrigger(Triggers::Win);
}
