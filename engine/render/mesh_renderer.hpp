#pragma once

#include <memory>
#include <vector>

#include "engine/object/ref.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/component.hpp"

namespace engine {

// Draws one of the built-in shapes with the node's placement. A built-in shape has a single
// surface: the first material decides how it is drawn; further materials are there for colour
// look-ups.
class MeshRenderer : public SceneComponent {
public:
    MeshKind mesh = MeshKind::Box;
    std::vector<Ref<Material>> sharedMaterials;

    MeshRenderer() = default;
    explicit MeshRenderer(MeshKind kind, Material* material = nullptr);
    ~MeshRenderer() override;

    // The first shared material, or null.
    Material* sharedMaterial() const;
    // This renderer's own copy of its first material, made on first use and put in its place,
    // so changing it touches no other renderer.
    Material& material();

    // Replaces any override this renderer had; it applies to all of its materials.
    void SetPropertyOverride(const PropertyOverride& values) { override_ = values; }
    const PropertyOverride& propertyOverride() const { return override_; }

    // The colour drawn: the override's main colour, else the first material's, else white.
    Rgba drawColor() const;
    int renderQueue() const;

private:
    std::unique_ptr<Material> ownMaterial_;
    PropertyOverride override_;
};

}  // namespace engine
