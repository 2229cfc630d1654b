/*
 * Turns typed text into the saved level. Parsing comes first, and only an accepted number reaches
 * the store, the level label and the screen's reload flag; refused text changes nothing but the
 * hint.
 */
#include "game/settings/level_number.hpp"

#include <charconv>
#include <cstdint>
#include <string>

#include "engine/scene/node.hpp"
#include "game/save/save_load.hpp"

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

void ShowHint(const engine::Ref<engine::UiText>& hint, const char* text) {
    if (engine::UiText* label = hint.get()) label->text = text;
}

}  // namespace

// " +7 " is trimmed to "+7", loses its plus and gives 7, while "+-7" keeps the plus and is
// refused.
std::optional<int> LevelNumber::Parse(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    // from_chars takes a minus but no plus.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12a" stops at the a and is refused, as is
    // 3000000000, which does not fit 32 bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void LevelNumber::ShowPlayedLevel() {
    if (engine::UiText* label = plays.get())
        label->text = "Plays level " + std::to_string(SaveLoad::Fetch(SaveKeys::_level));
}

void LevelNumber::OnEnabled() {
    ShowPlayedLevel();
}

void LevelNumber::OnStart() {
    settings = node().GetComponentInParent<Settings>();
}

void LevelNumber::OnValueChanged(const std::string& value) {
    std::optional<int> level = Parse(value);
    if (!level) {
        ShowHint(hint, kRejectHint);
        return;
    }
    ShowHint(hint, "");
    // Stored before the label is refreshed, because ShowPlayedLevel reads the level back from the
    // store.
    SaveLoad::Save(SaveKeys::_level.Key, *level);
    SaveLoad::SaveProgress();
    ShowPlayedLevel();
    // Without an enclosing screen the level is saved and takes effect at the next scene load.
    if (Settings* screen = settings.get()) screen->hasToReload = true;
}
