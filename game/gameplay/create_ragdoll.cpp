/*
 * Turns the bones of the node's Animator into a ragdoll once at start; a node without an Animator
 * throws before anything is built.
 */
#include "game/gameplay/create_ragdoll.hpp"

#include "engine/anim/animator.hpp"
#include "engine/anim/ragdoll.hpp"
#include "engine/object/errors.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/node.hpp"

void CreateRagdoll::OnStart() {
    engine::Animator* animator = node().GetComponent<engine::Animator>();
    if (!animator) throw engine::NullReferenceError("CreateRagdoll needs an Animator on its node");
    engine::RagdollBuilder::Build(engine::RagdollBuilder::BonesFrom(*animator));
    // Stays last, because no member may be touched once the component has destroyed itself.
    engine::DestroyImmediate(*this);
}
