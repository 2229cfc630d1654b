#pragma once

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Animator;
}

// The queen at the top of the castle; celebrates when the game completes.
class Queen : public engine::SceneComponent {
public:
    engine::Ref<engine::Animator> anim;

    void OnStart() override;
    void OnDisabled() override;

    void OnGameComplete();
};
