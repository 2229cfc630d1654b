/*
 * Looks up the node's Animator once at start and fires its attack trigger when RopeController's
 * ray meets the knight.
 */
#include "game/gameplay/knight.hpp"

#include "engine/anim/animator.hpp"
#include "engine/scene/node.hpp"
#include "game/core/authored_names.hpp"

void Knight::OnStart() {
    anim = node().GetComponent<engine::Animator>();
}

void Knight::KnightAttack() {
    anim->SetTrigger(Triggers::Attack);
}
