#pragma once

#include <string>
#include <vector>

#include "engine/ui/text.hpp"
#include "game/core/generic_reference.hpp"

// Writes the name of the level on show (from the levels file) into a label.
class LevelNameLabel : public engine::SceneComponent {
public:
    GenericReference<int> _currentLevel;  // the index of the active level
    std::vector<std::string> names;       // one per level, in the levels file's order
    engine::Ref<engine::UiText> label;

    void OnStart() override {
        const int index = _currentLevel.Value();
        label->text = index >= 0 && index < static_cast<int>(names.size())
                          ? names[static_cast<std::size_t>(index)]
                          : std::string();
    }
};
