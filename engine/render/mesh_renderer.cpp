/*
 * Resolves the colour and queue a shape is drawn with, falling back to defaults when there is no
 * first material. Asking for an own material puts a private copy in the first slot, so the
 * look-ups then see it.
 */
#include "engine/render/mesh_renderer.hpp"

namespace engine {

MeshRenderer::MeshRenderer(MeshKind kind, Material* material) : mesh(kind) {
    if (material) sharedMaterials.emplace_back(material);
}

MeshRenderer::~MeshRenderer() = default;

Material* MeshRenderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get();
}

Material& MeshRenderer::material() {
    Material* current = sharedMaterial();
    // The copy is reused only while it still fills the first slot; after another material is
    // assigned there, a new copy is made from that one.
    if (ownMaterial_ && current == ownMaterial_.get()) return *ownMaterial_;
    auto copy = current ? std::make_unique<Material>(current->color, current->renderQueue)
                        : std::make_unique<Material>();
    copy->name = (current ? current->name : std::string("Default")) + " (Instance)";
    // Destroys any earlier copy, ending references to it.
    ownMaterial_ = std::move(copy);
    if (sharedMaterials.empty())
        sharedMaterials.emplace_back(ownMaterial_.get());
    else
        sharedMaterials.front() = ownMaterial_.get();
    return *ownMaterial_;
}

Rgba MeshRenderer::drawColor() const {
    if (const Rgba* c = override_.FindColor(Material::kColorProperty)) return *c;
    const Material* m = sharedMaterial();
    return m ? m->color : Rgba::White();
}

int MeshRenderer::renderQueue() const {
    const Material* m = sharedMaterial();
    return m ? m->renderQueue : Material::kGeometryQueue;
}

}  // namespace engine
