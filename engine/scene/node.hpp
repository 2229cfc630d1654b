#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/quat.hpp"
#include "engine/math/vec.hpp"
#include "engine/object/errors.hpp"
#include "engine/object/object.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Scene;

inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kUILayer = 5;

// A node of the scene tree: placement relative to its parent, an active flag, a tag and layer,
// children and components, all owned by the node.
class SceneNode final : public Object {
public:
    SceneNode(Scene& scene, std::string nodeName);
    ~SceneNode() override;

    std::string tag = "Untagged";
    int layer = kDefaultLayer;
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::One();

    bool CompareTag(std::string_view t) const { return tag == t; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    // The angles last given (in the read-back ranges) while the local rotation is still the one
    // they made, otherwise read from the rotation: so a read-modify-write spin goes on past 90°
    // of pitch instead of folding back there.
    Vec3 localEulerAngles() const {
        return localRotation == givenEulerFor_ ? givenEuler_ : localRotation.EulerAngles();
    }
    void SetLocalEulerAngles(Vec3 degrees) {
        localRotation = Quat::Euler(degrees);
        givenEuler_ = EulerInReadBackRange(degrees);
        givenEulerFor_ = localRotation;
    }
    Vec3 lossyScale() const;
    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Turns the node so its forward points at `worldPoint`.
    void LookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::Up());

    SceneNode* parent() const { return parent_; }
    void SetParent(SceneNode* newParent, bool keepWorldPlacement = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneNode& GetChild(int index) const;
    SceneNode& CreateChild(std::string childName);
    Scene& scene() const { return *scene_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    const std::vector<std::unique_ptr<SceneComponent>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) return t;
        return nullptr;
    }
    // This node or its descendants, depth-first; inactive nodes only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children_)
            child->GetComponentsInChildren(out, includeInactive);
    }
    // This node or its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneNode* n = this; n; n = n->parent_)
            if (T* t = n->GetComponent<T>()) return t;
        return nullptr;
    }

    // Calls the operation named `operation` on every component that answers to it; logs an
    // error when none does.
    void SendMessage(std::string_view operation);

private:
    friend class Scene;
    friend class Lifecycle;
    void Attach(std::unique_ptr<SceneComponent> component);
    std::unique_ptr<SceneNode> Detach(SceneNode& child);
    std::unique_ptr<SceneComponent> DetachComponent(SceneComponent& component);

    Scene* scene_;
    Vec3 givenEuler_;
    Quat givenEulerFor_{0, 0, 0, 0};  // no rotation: nothing given yet
    SceneNode* parent_ = nullptr;     // the owner, or null for a root owned by the scene
    bool activeSelf_ = true;
    std::vector<std::unique_ptr<SceneNode>> children_;
    std::vector<std::unique_ptr<SceneComponent>> components_;
};

}  // namespace engine
