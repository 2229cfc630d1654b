#pragma once

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"

// While the A key is held, swaps the hearts node for the particle node.
class Hearts : public engine::SceneComponent {
public:
    engine::Ref<engine::SceneNode> partilces;
    engine::Ref<engine::SceneNode> hearts;

    void OnFrame() override;
};
