#pragma once

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Animator;
}

// A knight standing in a window; attacks a player who arrives there.
class Knight : public engine::SceneComponent {
public:
    engine::Ref<engine::Animator> anim;

    void OnStart() override;

    void KnightAttack();
};
