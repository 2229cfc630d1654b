#pragma once

#include <span>
#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/core/authored_names.hpp"

// Loads a named scene when one of its controls calls it.
class LoadScene : public engine::SceneComponent {
public:
    std::string sceneName = SceneNames::GameScene;

    // Bound to a control; replaces the loaded scenes.
    void LoadGivenScene() { engine::SceneManager::LoadScene(sceneName); }

    static constexpr engine::Operation kOperations[] = {
        engine::Offer<&LoadScene::LoadGivenScene>("LoadGivenScene"),
    };
    std::span<const engine::Operation> Operations() const override { return kOperations; }
};
