/*
 * Sets a late render queue on the listed objects once at start, then moves its own node each frame
 * to the point that the pointer's ray hits.
 */
#include "game/gameplay/maskable.hpp"

#include "engine/input/input.hpp"
#include "engine/object/errors.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace {
constexpr int kMaskedQueue = 3002;
}

void Maskable::OnStart() {
    // An entry without a renderer throws, so the entries after it keep their old queue.
    for (const auto& masked : ObjMasked) {
        engine::MeshRenderer* renderer = masked->GetComponent<engine::MeshRenderer>();
        if (!renderer)
            throw engine::NullReferenceError("'" + masked->name + "' has no MeshRenderer");
        renderer->material().renderQueue = kMaskedQueue;
    }
}

void Maskable::OnFrame() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) throw engine::NullReferenceError("No main camera");
    engine::RaycastHit hit;
    // With no collider under the pointer the node stays at its last position.
    if (engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit))
        node().SetPosition(hit.point);
}
