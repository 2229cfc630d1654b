#pragma once

#include "engine/object/object_array.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"
#include "game/core/game_state.hpp"
#include "game/core/i_generic_callback.hpp"

// Shows the main-menu panel on MainMenu and hides it on every other state.
class UMMainMenu : public engine::SceneComponent, public IGenericCallback {
public:
    struct MainMenu {
        engine::Ref<engine::SceneNode> Panel;
    };

    MainMenu _mainMenu;

    void OnEventRaisedCallback(engine::ObjectArray param) override {
        _mainMenu.Panel->SetActive(ReadGameState(param) == GameState::MainMenu);
    }
};
