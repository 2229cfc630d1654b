#include "engine/render/scene_draw_list.hpp"

#include <algorithm>

#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_effect.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

namespace {

void AddComponent(const SceneComponent& c, const Mat4& world, Vec3 cameraPosition,
                  std::vector<DrawItem>& out) {
    if (!c.isActiveAndEnabled()) return;
    DrawItem item;
    item.model = world;
    item.distance = Vec3::Distance(world.Column(3), cameraPosition);
    if (auto* mesh = dynamic_cast<const MeshRenderer*>(&c)) {
        item.kind = DrawItem::Kind::Mesh;
        item.mesh = mesh->mesh;
        item.color = mesh->drawColor();
        item.queue = mesh->renderQueue();
        item.transparent = item.color.a < 1;
    } else if (auto* sprite = dynamic_cast<const SpriteRenderer*>(&c)) {
        item.kind = DrawItem::Kind::Sprite;
        item.color = sprite->color;
        item.texture = sprite->sprite.get();
        item.size = sprite->size;
        item.faceCamera = sprite->faceCamera;
        item.queue = sprite->renderQueue;
        item.transparent = true;
    } else if (auto* effect = dynamic_cast<const ParticleEffect*>(&c)) {
        if (effect->particles().empty()) return;
        item.kind = DrawItem::Kind::Particles;
        item.effect = effect;
        item.queue = Material::kTransparentQueue;
        item.transparent = true;
    } else {
        return;
    }
    out.push_back(item);
}

void Walk(const SceneNode& node, const Mat4& parentWorld, Vec3 cameraPosition,
          std::vector<DrawItem>& out) {
    if (!node.activeSelf()) return;
    Mat4 world = parentWorld * Mat4::TRS(node.localPosition, node.localRotation, node.localScale);
    for (const auto& c : node.components())
        if (!c->destroyRequested()) AddComponent(*c, world, cameraPosition, out);
    for (int i = 0; i < node.childCount(); ++i)
        Walk(node.GetChild(i), world, cameraPosition, out);
}

}  // namespace

void CollectDrawItems(const Scene& scene, Vec3 cameraPosition, std::vector<DrawItem>& out) {
    out.clear();
    for (int i = 0; i < scene.rootCount(); ++i)
        Walk(scene.GetRoot(i), Mat4::Identity(), cameraPosition, out);
    std::stable_sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.transparent != b.transparent) return !a.transparent;
        // Near opaque things first, so the depth test skips the shading of what they hide.
        return a.transparent ? a.distance > b.distance : a.distance < b.distance;
    });
}

}  // namespace engine
