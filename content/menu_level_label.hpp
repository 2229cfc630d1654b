#pragma once

#include <string>

#include "engine/ui/text.hpp"
#include "game/core/generic_reference.hpp"

// Writes the level about to be played into the main menu's label.
class MenuLevelLabel : public engine::SceneComponent {
public:
    GenericReference<int> _startLevel;
    engine::Ref<engine::UiText> label;

    void OnStart() override { label->text = "Level " + std::to_string(_startLevel.Value()); }
};
