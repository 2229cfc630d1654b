/*
 * Creates a child sprite at start and, when there is a caster, uses a ray in each late frame to
 * place, turn, widen and fade it. Without a caster the late frame returns early and the pose given
 * at start stays.
 */
#include "game/presentation/blob_shadow.hpp"

#include "engine/io/log.hpp"
#include "engine/math/quat.hpp"
#include "engine/math/ray.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/node.hpp"

namespace {
constexpr float kLift = 0.02f;  // off the surface, so it is drawn over it
}

void BlobShadow::OnStart() {
    if (!texture) {
        engine::Log::Warning("BlobShadow on '" + node().name + "': no shadow picture; none drawn");
        SetEnabled(false);
        return;
    }
    engine::SceneNode& blob = node().CreateChild("Shadow");
    auto& sprite = blob.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = texture;
    sprite.faceCamera = false;
    sprite.size = {size, size};
    sprite.color = {0, 0, 0, darkness};
    blob_ = blob;
    sprite_ = sprite;
    if (!caster) {
        // A quad faces its -z; lying flat it faces up.
        blob.localPosition = {0, kLift, 0};
        blob.SetLocalEulerAngles({90, 0, 0});
    }
}

void BlobShadow::OnLateFrame() {
    engine::SceneNode* from = caster.get();
    engine::SceneNode* blob = blob_.get();
    engine::SpriteRenderer* sprite = sprite_.get();
    // The child and its sprite are held by reference and tested each time, which also covers a
    // start that made no shadow.
    if (!from || !blob || !sprite) return;
    engine::RaycastHit hit;
    // The ray ends at `reach`, which keeps the distance ratio below between 0 and 1.
    const bool lands = engine::Physics::Raycast({from->position(), direction}, hit, reach);
    sprite->SetEnabled(lands);
    if (!lands) return;
    blob->SetPosition(hit.point + hit.normal * kLift);
    // Turns the quad's facing side, -z, onto the surface normal; on a floor with normal {0, 1, 0}
    // it lies flat.
    blob->SetRotation(engine::Quat::FromToRotation({0, 0, -1}, hit.normal));
    // Farther off, the shadow is wider and fainter.
    const float away = hit.distance / reach;
    // With the defaults, a hit 3 units off gives away = 0.5, a shadow 1.2 across and an alpha of
    // 0.2. At full reach the alpha is 0, so the shadow does not vanish abruptly when the ray loses
    // the surface.
    sprite->size = engine::Vec2{size, size} * (1 + away);
    sprite->color.a = darkness * (1 - away);
}
