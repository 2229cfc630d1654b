#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.hpp"

namespace engine {

// One loaded scene: its root nodes and the bookkeeping the frame loop walks.
class Scene {
public:
    Scene(std::string sceneName, int index);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // Different for every scene made in the process (never 0), so each load can be told apart.
    std::uint64_t serial() const { return serial_; }
    // Live once loading has finished: from then on, new components are created at once.
    bool live() const { return live_; }

    SceneNode& CreateNode(std::string nodeName, SceneNode* parent = nullptr);
    int rootCount() const { return static_cast<int>(roots_.size()); }
    SceneNode& GetRoot(int index) const;

    // The first component of type T on an active node, depth-first over the roots.
    template <class T>
    T* FindFirstOfType() const {
        for (const auto& root : roots_)
            if (T* t = root->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    // The first active node with `tag`, or null.
    SceneNode* FindWithTag(std::string_view tag) const;

private:
    friend class SceneNode;
    friend class Lifecycle;
    friend class FrameLoop;
    friend class SceneManager;
    std::unique_ptr<SceneNode> DetachRoot(SceneNode& root);

    std::string name_;
    int buildIndex_;
    std::uint64_t serial_;
    bool live_ = false;
    std::vector<std::unique_ptr<SceneNode>> roots_;
    // Components that receive frames, in the order they became live; null marks a slot freed
    // during the frame, compacted at its end.
    std::vector<SceneComponent*> frameList_;
    bool frameListHoles_ = false;
    std::vector<Ref<SceneComponent>> pendingStart_;
};

}  // namespace engine
