#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene.hpp"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

// The registered scenes and the one that is loaded. Loads requested during a frame happen at
// the start of the next one.
class SceneManager {
public:
    // Registers a scene; build indices follow registration order, from 0.
    static int Register(std::string name, SceneBuilder builder);
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    // Applies a pending load now: the old scene is destroyed whole, then the new one is built
    // and brought to life depth-first.
    static void ApplyPendingLoad();
    // The same in two parts, for a start that spreads its work over tasks: the new scene built,
    // not yet live, and then brought to life. Nothing may run the scene in between.
    static void BuildPendingLoad();
    static void BringBuiltSceneToLife();

    static Scene* ActiveScene() { return active_.get(); }
    // A load was asked for and is applied at the start of the next frame.
    static bool loadPending() { return pending_ >= 0; }
    // The loaded scene at `index` among loaded scenes (there is one at most).
    static Scene& GetSceneAt(int index);
    static void UnloadAll();
    static void Reset();

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    static inline std::vector<Entry> registry_;
    static inline std::unique_ptr<Scene> active_;
    static inline int pending_ = -1;
};

}  // namespace engine
