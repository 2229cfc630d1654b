/*
 * Implements the scene tree: a node owns its children and components and stores its placement
 * relative to its parent. World values are worked out on request by walking up the parents, and
 * the setters convert back to local values, so moving a parent needs no update below it. Changes
 * of activity and new components go to Lifecycle, whose callbacks can run before the calling
 * method returns.
 */
#include "engine/scene/node.hpp"

#include <algorithm>

#include "engine/io/log.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

SceneNode::SceneNode(Scene& scene, std::string nodeName)
    : Object(std::move(nodeName)), scene_(&scene) {}

SceneNode::~SceneNode() {
    // Children and components go first, while this node still exists for them.
    children_.clear();
    components_.clear();
}

bool SceneNode::activeInHierarchy() const {
    for (const SceneNode* n = this; n; n = n->parent_)
        if (!n->activeSelf_) return false;
    return true;
}

void SceneNode::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent the subtree stays inactive whatever this flag says, so there is
    // nothing to refresh.
    if (scene_->live() && (!parent_ || parent_->activeInHierarchy())) Lifecycle::RefreshTree(*this);
}

Vec3 SceneNode::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void SceneNode::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat SceneNode::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void SceneNode::SetRotation(Quat world) {
    // World is parent times local, so the parent's inverse goes on the left; normalizing keeps
    // rounding error from building up.
    localRotation = parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world;
}

Vec3 SceneNode::lossyScale() const {
    // Scales multiply axis by axis, ignoring the rotations in between: 2 under 3 gives 6.
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale) : localScale;
}

Vec3 SceneNode::TransformPoint(Vec3 local) const {
    // Scale, then rotate, then move: with scale 2, no rotation and position x = 1, local x = 3
    // becomes 7 in the parent.
    Vec3 inParent = localRotation * Vec3::Scale(localScale, local) + localPosition;
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 SceneNode::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint from the outermost parent inwards, with the steps reversed: 7 - 1 = 6,
    // then 6 / 2 = 3.
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 unrotated = localRotation.Inverse() * (inParent - localPosition);
    // An axis scaled to zero has lost its coordinate, so 0 is returned for it instead of dividing.
    auto safeDiv = [](float v, float s) { return s == 0 ? 0 : v / s; };
    return {safeDiv(unrotated.x, localScale.x), safeDiv(unrotated.y, localScale.y),
            safeDiv(unrotated.z, localScale.z)};
}

void SceneNode::LookAt(Vec3 worldPoint, Vec3 worldUp) {
    Vec3 dir = worldPoint - position();
    if (dir.IsZero()) return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

void SceneNode::SetParent(SceneNode* newParent, bool keepWorldPlacement) {
    if (newParent == parent_) return;
    // Walks up from the new parent, where meeting this node would mean a cycle; the throw comes
    // before anything has changed. A null parent skips the loop and makes the node a root.
    for (SceneNode* n = newParent; n; n = n->parent_)
        if (n == this) throw ArgumentError("A node cannot be parented to itself", "parent");
    // World placement and activity are read before the move, since they depend on the old parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = activeInHierarchy();
    std::unique_ptr<SceneNode> self = parent_ ? parent_->Detach(*this) : scene_->DetachRoot(*this);
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    if (keepWorldPlacement) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3::One();
        // Local scale is world scale over parent scale: 6 under a parent of 2 gives 3. On a zero
        // parent axis the world value is kept.
        auto safeDiv = [](float v, float s) { return s == 0 ? v : v / s; };
        localScale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                      safeDiv(worldScale.z, parentScale.z)};
    }
    if (scene_->live() && wasActive != activeInHierarchy()) Lifecycle::RefreshTree(*this);
}

SceneNode& SceneNode::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw IndexError("Child index " + std::to_string(index) + " is out of range for '" + name +
                         "' with " + std::to_string(childCount()) + " children");
    return *children_[static_cast<std::size_t>(index)];
}

SceneNode& SceneNode::CreateChild(std::string childName) {
    return scene_->CreateNode(std::move(childName), this);
}

void SceneNode::Attach(std::unique_ptr<SceneComponent> component) {
    // Refresh reaches the node through the component, so this is set first. In a live scene
    // OnCreated and OnEnabled can run before Attach returns.
    component->node_ = this;
    SceneComponent& c = *component;
    components_.push_back(std::move(component));
    Lifecycle::Refresh(c);
}

std::unique_ptr<SceneNode> SceneNode::Detach(SceneNode& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& p) { return p.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<SceneNode> owned = std::move(*it);
    children_.erase(it);
    return owned;
}

std::unique_ptr<SceneComponent> SceneNode::DetachComponent(SceneComponent& component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& p) { return p.get() == &component; });
    if (it == components_.end()) return nullptr;
    std::unique_ptr<SceneComponent> owned = std::move(*it);
    components_.erase(it);
    return owned;
}

void SceneNode::SendMessage(std::string_view operation) {
    // The name is copied: a receiver may change what the caller's text lives in. An error in a
    // receiver ends the call, as any error does, and reaches the caller.
    const std::string op(operation);
    bool answered = false;
    // The size is read on each pass, so a component added by a receiver gets the message too.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        SceneComponent& component = *components_[i];
        for (const Operation& offered : component.Operations()) {
            if (offered.name != op) continue;
            offered.call(component);
            answered = true;
        }
    }
    if (!answered) Log::Error("SendMessage " + op + " has no receiver on '" + name + "'!");
}

}  // namespace engine
