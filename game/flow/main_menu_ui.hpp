#pragma once

#include <span>

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "game/core/game_event.hpp"

// Announces the main menu when the scene is created and play when the play control is tapped.
class MainMenuUI : public engine::SceneComponent {
public:
    engine::Ref<GameEvent> _gameStateEvent;

    void OnCreated() override;
    // Bound to the main menu's play control.
    void OnTapToPlay();

    static constexpr engine::Operation kOperations[] = {
        engine::Offer<&MainMenuUI::OnTapToPlay>("OnTapToPlay"),
    };
    std::span<const engine::Operation> Operations() const override { return kOperations; }
};
