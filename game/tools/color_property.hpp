#pragma once

#include <cstdint>
#include <string>

#include "engine/object/ref.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/component.hpp"

// Gives the renderer on its node its own colour through a per-renderer override, leaving the
// shared material as it is. Opaque black stands for the colour of the renderer's material
// number `materialIndex`.
class ColorProperty : public engine::SceneComponent {
public:
    std::string baseColorId = "_Color";
    engine::Rgba color = engine::Rgba::Black();
    engine::Ref<engine::MeshRenderer> renderer;
    std::int32_t materialIndex = 0;

    void ChangeColor(engine::Rgba newColor);

    void OnCreated() override { Apply(); }
    void OnEdited() override { Apply(); }

private:
    void Apply();
};
