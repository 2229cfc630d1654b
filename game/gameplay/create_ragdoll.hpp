#pragma once

#include "engine/scene/component.hpp"

// One-shot set-up: gives the humanoid on this node physical limbs, then removes itself.
class CreateRagdoll : public engine::SceneComponent {
public:
    void OnStart() override;
};
