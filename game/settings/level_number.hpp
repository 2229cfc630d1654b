#pragma once

#include <optional>
#include <string_view>

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/text.hpp"
#include "game/settings/settings.hpp"

// The level field of the settings screen: a whole number typed there becomes the saved level,
// and the screen reloads the scene when it closes.
class LevelNumber : public engine::SceneComponent {
public:
    engine::Ref<Settings> settings;
    // Shows why typed text was refused; empty while the text is a level.
    engine::Ref<engine::UiText> hint;
    // Shows the saved level, the one closing the screen starts: each keystroke saves, so a
    // refused entry leaves the last level that was taken.
    engine::Ref<engine::UiText> plays;

    static constexpr const char* kRejectHint = "Enter a whole number";

    // Bound to the level field's value-changed notification.
    void OnValueChanged(const std::string& value);

    // Writes the saved level into `plays`.
    void ShowPlayedLevel();

    void OnEnabled() override;
    void OnStart() override;

    // `text` as a 32-bit signed decimal number, white space around it and a sign allowed.
    static std::optional<int> Parse(std::string_view text);
};
