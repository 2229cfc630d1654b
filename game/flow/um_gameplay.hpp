#pragma once

#include <string>

#include "engine/object/object_array.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/text.hpp"
#include "game/core/generic_reference.hpp"
#include "game/core/i_generic_callback.hpp"

// Shows the in-game panel with the level label on Gameplay; hides it on every other state.
class UMGameplay : public engine::SceneComponent, public IGenericCallback {
public:
    struct Gameplay {
        std::string LevelText = "Level :";
        engine::Ref<engine::UiText> levelNumber;
        engine::Ref<engine::SceneNode> Panel;
    };

    GenericReference<int> _startLevel;
    Gameplay _gameplay;

    void OnEventRaisedCallback(engine::ObjectArray param) override;
};
