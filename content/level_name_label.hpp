#pragma once

#include <memory>
#include <string>

#include "content/level_data.hpp"
#include "engine/ui/text.hpp"
#include "game/core/generic_reference.hpp"

// Writes the name of the level on show, as the levels file gives it, into a label.
class LevelNameLabel : public engine::SceneComponent {
public:
    GenericReference<int> _currentLevel;  // the index of the active level
    std::shared_ptr<const LevelsFile> levels;
    engine::Ref<engine::UiText> label;

    void OnStart() override {
        const int index = _currentLevel.Value();
        const bool known = levels && index >= 0 && index < static_cast<int>(levels->levels.size());
        label->text = known ? levels->levels[static_cast<std::size_t>(index)].name : std::string();
    }
};
