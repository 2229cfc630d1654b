#pragma once

#include <vector>

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Material;
class Rope;
class SceneNode;

// Draws the Rope on its node as a chain of thin cylinders, one per segment, placed along the
// particles late in every frame.
class RopeRenderer : public SceneComponent {
public:
    Ref<Material> material;
    float thickness = 0.05f;

    void OnStart() override;
    void OnLateFrame() override;

private:
    Ref<Rope> rope_;
    std::vector<Ref<SceneNode>> segments_;
};

}  // namespace engine
