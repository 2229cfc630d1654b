#pragma once

#include <span>

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "game/settings/level_number.hpp"
#include "game/settings/settings.hpp"

// Erases all saved progress; the screen reloads the scene when it closes.
class ResetData : public engine::SceneComponent {
public:
    engine::Ref<Settings> settings;
    // Told to show the level closing starts once the progress is gone.
    engine::Ref<LevelNumber> levelField;

    // Bound to the confirmation of the reset control.
    void ResetFullGame();

    void OnStart() override;

    static constexpr engine::Operation kOperations[] = {
        engine::Offer<&ResetData::ResetFullGame>("ResetFullGame"),
    };
    std::span<const engine::Operation> Operations() const override { return kOperations; }
};
