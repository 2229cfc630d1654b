#include "engine/render/scene_draw_list.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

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

// Where an item goes in the draw order: by queue, opaque before transparent, then by depth.
// `index` is its place in the scene.
struct OrderKey {
    int queue;
    bool transparent;
    float depth;
    std::uint32_t index;

    bool operator<(const OrderKey& o) const {
        if (queue != o.queue) return queue < o.queue;
        if (transparent != o.transparent) return !transparent;
        return depth < o.depth;
    }
};

// Near opaque things first, so the depth test skips the shading of what they hide; transparent
// ones far to near, so each blends over what is behind it. A distance that is no number goes
// last.
float Depth(const DrawItem& item) {
    if (std::isnan(item.distance)) return std::numeric_limits<float>::infinity();
    return item.transparent ? -item.distance : item.distance;
}

// Puts the items in key order, equal ones in scene order. The keys are sorted rather than the
// items, which are large, and each item then moves once: a frame sorts a hundred of them.
void SortItems(std::vector<DrawItem>& items) {
    // Kept from frame to frame with their room.
    static std::vector<OrderKey> keys;
    static std::vector<DrawItem> sorted;
    keys.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        keys.push_back({item.queue, item.transparent, Depth(item), static_cast<std::uint32_t>(i)});
    }
    std::stable_sort(keys.begin(), keys.end());
    sorted.clear();
    for (const OrderKey& key : keys)
        sorted.push_back(std::move(items[key.index]));
    items.swap(sorted);
}

}  // namespace

void CollectDrawItems(const Scene& scene, Vec3 cameraPosition, std::vector<DrawItem>& out) {
    out.clear();
    for (int i = 0; i < scene.rootCount(); ++i)
        Walk(scene.GetRoot(i), Mat4::Identity(), cameraPosition, out);
    SortItems(out);
}

}  // namespace engine
