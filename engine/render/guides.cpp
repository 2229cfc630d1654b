/*
 * Gathers guide lines in a pending list and, at each Collect, walks the scene's active nodes for
 * more before publishing that list as the shown one.
 */
#include "engine/render/guides.hpp"

#include "engine/scene/guard.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

namespace {

void AskForGuides(const SceneNode& node) {
    // An inactive node ends the walk for its whole subtree.
    if (!node.activeInHierarchy()) return;
    for (const auto& component : node.components())
        if (component->isActiveAndEnabled())
            Guarded(component.get(), "OnDrawGuides", [&] { component->OnDrawGuides(); });
    for (int i = 0; i < node.childCount(); ++i)
        AskForGuides(node.GetChild(i));
}

}  // namespace

void Guides::DrawLine(Vec3 from, Vec3 to, Rgba color) {
    if (enabled_) pending_.push_back({from, to, color});
}

void Guides::Collect(const Scene* scene) {
    if (enabled_ && scene)
        for (int i = 0; i < scene->rootCount(); ++i)
            AskForGuides(scene->GetRoot(i));
    // This runs even when guides are off or the scene is null, so lines already shown never
    // linger.
    shown_.swap(pending_);
    pending_.clear();
}

void Guides::Reset() {
    enabled_ = false;
    pending_.clear();
    shown_.clear();
}

}  // namespace engine
