#pragma once

#include <span>

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "game/core/game_event.hpp"

// Announces the end of a level on the game-state event. The climb reaches it through `instance`.
class gameplay : public engine::SceneComponent {
public:
    engine::Ref<GameEvent> _gameStateEvent;

    // The most recently created one; reads empty once that one is destroyed.
    static inline engine::Ref<gameplay> instance;

    void OnCreated() override { instance = this; }

    void LevelComplete();
    void LevelFail();

    static constexpr engine::Operation kOperations[] = {
        engine::Offer<&gameplay::LevelComplete>("LevelComplete"),
        engine::Offer<&gameplay::LevelFail>("LevelFail"),
    };
    std::span<const engine::Operation> Operations() const override { return kOperations; }
};
