/*
 * Owns the root nodes of a scene and finds nodes by index or tag. CreateNode hands the new node to
 * its parent or to the root list at once, so the returned reference does not own it. The tag
 * search goes depth-first through the roots in order.
 */
#include "engine/scene/scene.hpp"

#include <algorithm>

#include "engine/scene/lifecycle.hpp"

namespace engine {

namespace {
std::uint64_t nextSerial = 1;
}

Scene::Scene(std::string sceneName, int index)
    : name_(std::move(sceneName)), buildIndex_(index), serial_(nextSerial++) {}

Scene::~Scene() {
    // Cleared here, the nodes are destroyed while the scene's other members still exist.
    roots_.clear();
}

SceneNode& Scene::CreateNode(std::string nodeName, SceneNode* parent) {
    auto node = std::make_unique<SceneNode>(*this, std::move(nodeName));
    SceneNode& ref = *node;
    if (parent) {
        node->parent_ = parent;
        parent->children_.push_back(std::move(node));
    } else {
        roots_.push_back(std::move(node));
    }
    return ref;
}

SceneNode& Scene::GetRoot(int index) const {
    if (index < 0 || index >= rootCount())
        throw IndexError("Root index " + std::to_string(index) + " is out of range");
    return *roots_[static_cast<std::size_t>(index)];
}

namespace {
SceneNode* FindTagged(SceneNode& node, std::string_view tag) {
    // An inactive node hides its whole subtree; as the search starts at the roots, activeSelf is
    // enough here.
    if (!node.activeSelf()) return nullptr;
    if (node.CompareTag(tag)) return &node;
    for (int i = 0; i < node.childCount(); ++i)
        if (SceneNode* found = FindTagged(node.GetChild(i), tag)) return found;
    return nullptr;
}
}  // namespace

SceneNode* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& root : roots_)
        if (SceneNode* found = FindTagged(*root, tag)) return found;
    return nullptr;
}

std::unique_ptr<SceneNode> Scene::DetachRoot(SceneNode& root) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == &root; });
    if (it == roots_.end()) return nullptr;
    // Moved out first, so erasing the slot does not delete the node.
    std::unique_ptr<SceneNode> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

}  // namespace engine
