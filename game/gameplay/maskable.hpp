#pragma once

#include <vector>

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"

// Follows the scene point under the pointer and draws the masked objects after the
// transparent ones, so the mask can cut them out.
class Maskable : public engine::SceneComponent {
public:
    std::vector<engine::Ref<engine::SceneNode>> ObjMasked;

    void OnStart() override;
    void OnFrame() override;
};
