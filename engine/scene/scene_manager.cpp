/*
 * Keeps the table of registered scenes, the one loaded scene and the index of a requested load.
 * LoadScene just records the index; ApplyPendingLoad later tears down the old scene, builds the
 * new one while it is not live, then makes it live and refreshes its tree.
 */
#include "engine/scene/scene_manager.hpp"

#include "engine/io/log.hpp"
#include "engine/scene/lifecycle.hpp"

namespace engine {

int SceneManager::Register(std::string name, SceneBuilder builder) {
    for (std::size_t i = 0; i < registry_.size(); ++i) {
        if (registry_[i].name == name) {
            // Registering a name again replaces the builder but keeps the index, so indices
            // already handed out still hold.
            registry_[i].builder = std::move(builder);
            return static_cast<int>(i);
        }
    }
    registry_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(registry_.size()) - 1;
}

void SceneManager::LoadScene(std::string_view name) {
    for (std::size_t i = 0; i < registry_.size(); ++i) {
        if (registry_[i].name == name) {
            // A later request made before the load is applied replaces this one.
            pending_ = static_cast<int>(i);
            return;
        }
    }
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(registry_.size())) {
        Log::Error("Cannot load scene: build index " + std::to_string(buildIndex) + " is invalid");
        return;
    }
    pending_ = buildIndex;
}

void SceneManager::UnloadAll() {
    if (!active_) return;
    Scene& old = *active_;
    // DestroyNow removes the root, so index 0 is the next one each time; roots added by callbacks
    // are destroyed too.
    while (old.rootCount() > 0)
        Lifecycle::DestroyNow(old.GetRoot(0));
    old.live_ = false;
    active_.reset();
}

void SceneManager::ApplyPendingLoad() {
    BuildPendingLoad();
    BringBuiltSceneToLife();
}

void SceneManager::BuildPendingLoad() {
    if (pending_ < 0) return;
    int index = pending_;
    // Cleared before teardown callbacks and the builder run, so a load they request stays pending
    // instead of being lost.
    pending_ = -1;
    UnloadAll();
    active_ = std::make_unique<Scene>(registry_[static_cast<std::size_t>(index)].name, index);
    registry_[static_cast<std::size_t>(index)].builder(*active_);
}

void SceneManager::BringBuiltSceneToLife() {
    if (!active_ || active_->live_) return;
    // Must come before the refresh, which does nothing in a scene that is not live.
    active_->live_ = true;
    Log::Info("Scene '" + active_->name() + "' loaded");
    for (std::size_t i = 0; i < active_->roots_.size(); ++i)
        Lifecycle::RefreshTree(*active_->roots_[i]);
}

Scene& SceneManager::GetSceneAt(int index) {
    if (index != 0 || !active_)
        throw ArgumentError("Index is out of range of loaded scenes", "index");
    return *active_;
}

void SceneManager::Reset() {
    UnloadAll();
    registry_.clear();
    pending_ = -1;
}

}  // namespace engine
