#include "engine/render/render_settings.hpp"

#include "engine/scene/scene_manager.hpp"

namespace engine {

RenderSettings RenderSettings::current_;
std::uint64_t RenderSettings::currentScene_ = 0;

RenderSettings& RenderSettings::Current() {
    const Scene* scene = SceneManager::ActiveScene();
    std::uint64_t serial = scene ? scene->serial() : 0;
    // The first use after a load (its builder's, or the first frame's) starts the new scene
    // from the defaults, so nothing a theme set leaks into the next scene.
    if (serial != currentScene_) {
        current_ = RenderSettings();
        currentScene_ = serial;
    }
    return current_;
}

void RenderSettings::Reset() {
    current_ = RenderSettings();
    currentScene_ = 0;
}

}  // namespace engine
